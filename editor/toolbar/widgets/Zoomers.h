#pragma once

// The tablet zoom controls of a scrolled view: a bar showing one zoom value,
// dragged directly through an invisible slider, with a minus and a plus zoom
// step at its ends. No value text: the view itself shows the zoom.
//
// Threads: message thread.

#include "editor/toolbar/widgets/BarFill.h"
#include "editor/toolbar/widgets/ZoomButton.h"

#include "gui/sliders/TransparentSlider.h"

#include <memory>

namespace TQ::GUI::Plugins::Tambrix
{
class Zoomer : public Widget
{
public:
    void resized() override;
    void paint(juce::Graphics& g) override;

    Parameters::Connector connector;
    Scrolling::State& state;
    std::unique_ptr<TransparentSlider> slider;

private:
    Parameters::Listener listener;

public:
    ZoomButton minus;
    ZoomButton plus;

protected:
    Zoomer(Scrolling::State& state, bool horizontal);

private:
    bool horizontal;
};

struct HorizontalZoomer : Zoomer
{
    explicit HorizontalZoomer(Scrolling::State& s) : Zoomer(s, true) {}
};

struct VerticalZoomer : Zoomer
{
    explicit VerticalZoomer(Scrolling::State& s) : Zoomer(s, false) {}
};
} // namespace TQ::GUI::Plugins::Tambrix
