#pragma once

// The drawn value bars: a fill showing one parameter's normalised value
// (BarFill), its value text on top and an invisible slider over the whole bar
// taking every drag. The look follows the parameter through a listener, so a
// change made elsewhere (host, undo) shows within a tick.
//
// Threads: message thread.

#include "editor/toolbar/widgets/BarFill.h"

#include "gui/labels/CustomLabel.h"
#include "gui/sliders/TransparentSlider.h"
#include "gui/widgets/Widget.h"

#include <memory>

namespace TQ::GUI::Plugins::Tambrix
{
// The invisible slider of a bar: horizontal or vertical drag.
std::unique_ptr<TransparentSlider> makeBarSlider(const Parameters::Connector& connector, bool horizontal);

class ValueBar : public Widget
{
public:
    void resized() override;
    void paint(juce::Graphics& g) override;

    BarFill::Kind getKind() const { return kind; }

    Parameters::Connector connector;
    Labels::ParamValue label;
    // Vertical drag for the vertical bars, horizontal for the others.
    std::unique_ptr<TransparentSlider> slider;

protected:
    ValueBar(const Parameters::Connector& connector, BarFill::Kind kind, float desktopTextHeight,
             float tabletTextHeight);

private:
    BarFill::Kind kind;
    Parameters::Listener listener;
};

struct KnobishSlider : ValueBar
{
    explicit KnobishSlider(const Parameters::Connector& c) : ValueBar(c, BarFill::Kind::knobish, 0.013f, 0.013f) {}
};

struct PowerBar : ValueBar
{
    explicit PowerBar(const Parameters::Connector& c) : ValueBar(c, BarFill::Kind::vertical, 0.018f, 0.018f) {}
};

struct BipolarPowerBar : ValueBar
{
    explicit BipolarPowerBar(const Parameters::Connector& c)
        : ValueBar(c, BarFill::Kind::bipolarVertical, 0.013f, 0.018f)
    {
    }
};

struct HorizontalPowerBar : ValueBar
{
    explicit HorizontalPowerBar(const Parameters::Connector& c)
        : ValueBar(c, BarFill::Kind::horizontal, 0.013f, 0.013f)
    {
    }
};

struct BipolarHorizontalPowerBar : ValueBar
{
    explicit BipolarHorizontalPowerBar(const Parameters::Connector& c)
        : ValueBar(c, BarFill::Kind::bipolarHorizontal, 0.013f, 0.018f)
    {
    }
};

// The tablet swing bar: the panner's bar with a white outline.
struct BipolarHorizontalWhiteBar : ValueBar
{
    explicit BipolarHorizontalWhiteBar(const Parameters::Connector& c)
        : ValueBar(c, BarFill::Kind::bipolarHorizontalWhite, 0.013f, 0.018f)
    {
    }
};
} // namespace TQ::GUI::Plugins::Tambrix
