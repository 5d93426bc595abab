#pragma once

// Clicks where a musician clicks: a press and release at a point of the
// top component, delivered to whatever its hit test finds there (so a
// caption that lets clicks through is tested as such).

#include "gui/ControlsSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::Test::Toolbar
{
// The component that got the click (perhaps deleted by it); null when
// nothing was hit.
inline juce::Component* clickAt(juce::Component& top, juce::Point<int> p)
{
    top.setVisible(true); // hit tests see only what is showing
    auto* target = top.getComponentAt(p);
    if (target == nullptr)
        return nullptr;
    const auto local = target->getLocalPoint(&top, p).toFloat();
    // A press may delete what it hit (a popup's click catcher): then no release.
    juce::Component::SafePointer<juce::Component> alive(target);
    target->mouseDown(TQ::Test::mouseAt(*target, local.x, local.y, TQ::Test::left()));
    if (alive != nullptr)
        target->mouseUp(TQ::Test::mouseAt(*target, local.x, local.y));
    return target;
}

inline juce::Component* clickCentre(juce::Component& top, juce::Component& c)
{
    return clickAt(top, top.getLocalPoint(&c, c.getLocalBounds().getCentre()));
}
} // namespace TQ::Test::Toolbar
