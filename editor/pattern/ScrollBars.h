#pragma once

// The grid's scroll bars: an invisible slider over the axis's scroll
// position with a thumb picture on top, as long as the share of the content
// in view and placed where the view is. They follow the zoom and scroll
// state on the shared timer, whoever changed it. They live with the product
// views: a GUI namespace named like the model's would hide the model from
// every view below it.
//
// Threads: message thread.

#include "gui/base/components/OptionalComp.h"
#include "gui/sliders/TransparentSlider.h"
#include "plugin/sequencer/ScrollingState.h"

#include "foundation/events/ValueListener.h"

#include <memory>

namespace TQ::GUI::Plugins::Tambrix
{
class ScrollBar : public juce::Component
{
public:
    ScrollBar(Scrolling::State& state, bool horizontal);
    ~ScrollBar() override;
    void resized() override;

    Scrolling::State& state;
    const bool horizontal;
    // The transparent bar: the slider, and the thumb over it.
    juce::Component bar;
    OptionalComp thumb;
    std::unique_ptr<TransparentSlider> slider;

private:
    std::unique_ptr<Events::ValueListenerDetails::Listener<Scrolling::State>> listener;
};

struct HorizontalScrollBar : ScrollBar
{
    explicit HorizontalScrollBar(Scrolling::State& s) : ScrollBar(s, true) {}
};
struct VerticalScrollBar : ScrollBar
{
    explicit VerticalScrollBar(Scrolling::State& s) : ScrollBar(s, false) {}
};
} // namespace TQ::GUI::Plugins::Tambrix
