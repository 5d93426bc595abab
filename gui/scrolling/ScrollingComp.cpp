/*
 * Lays the content out from the State's zoom and scroll, on each State change the listener reports
 * as well as on a resize.
 */
#include "gui/scrolling/ScrollingComp.h"

#include "gui/base/layout/Layout.h"

namespace TQ::GUI::Scrolling
{
Comp::Comp(juce::Component& c, State& s) : content(c), state(s)
{
    listener = std::make_unique<Events::ValueListenerDetails::Listener<State>>(state, [this] { resized(); }, true);
    addAndMakeVisible(content);
    setInterceptsMouseClicks(false, true);
}

// The listener's callback captures this, so it goes first.
Comp::~Comp() { listener.reset(); }

void Comp::resized()
{
    auto* parent = content.getParentComponent();
    if (parent == nullptr)
        return;
    const float zx = state.zoomX.getFloat(), zy = state.zoomY.getFloat();
    // At zoom 4 and scroll 0.5 the position is -1.5 and the size 4; at scroll 1 it is -3, which
    // puts the far edges together.
    juce::Point<float> position((1.0f - zx) * state.scrollX.getEffective(), (1.0f - zy) * state.scrollY.getEffective());
    juce::Point<float> size(zx, zy);
    if (!horizontal)
        position.x = 0.0f, size.x = 1.0f;
    if (!vertical)
        position.y = 0.0f, size.y = 1.0f;
    Utils::placeWithin(content, {0.0f, 0.0f}, {(float) parent->getWidth(), (float) parent->getHeight()}, position,
                       size, Utils::stretchToFit, 1.0);
}
} // namespace TQ::GUI::Scrolling
