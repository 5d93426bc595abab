#pragma once

// Hover as the lane backgrounds and list-item outlines see it: polled on the
// shared timer from JUCE's mouse sources rather than taken from enter and exit
// events, so that hovering a child (a button on a lane row) still counts and
// a widget that takes no mouse events can still light up. The decisions are
// plain functions of what lies under the pointer, tested without a display.
//
// A source's screen position is a round trip to the window system, and many
// widgets poll on every tick: the component rule never asks for it, and one
// answer serves every widget for a few milliseconds (less than a tick); the
// mouse's is the answer every pointer poll of the tick shares (SystemPointer).
//
// Threads: message thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace TQ::GUI::Plugins::Tambrix::Hover
{
// The component under the first mouse source that has one, and that
// source's position on the screen.
struct Pointer
{
    juce::Component* under = nullptr;
    juce::Point<float> screenPosition;
};
std::optional<Pointer> findPointer();
// The component under the first mouse source that has one, without its
// position (for Rule::component).
std::optional<Pointer> findUnder();

// Where a poll reads the mouse sources: JUCE's desktop by default, or a
// source that tests install (null goes back to the desktop's).
class Sources
{
public:
    virtual ~Sources() = default;
    // The component under each source, in the desktop's order.
    virtual std::vector<juce::Component*> under() const;
    // The screen position of the source at that index.
    virtual juce::Point<float> position(int index) const;
    virtual double nowMs() const;

    // How long one position answer is reused.
    static constexpr double reuseMs = 4.0;
};
void setSources(Sources* sources);
// The same over a list of sources (in the desktop's order): the first whose
// component is set.
std::optional<Pointer> firstOver(const std::vector<Pointer>& sources);

// Whether the component under the pointer is the widget or lies inside it.
bool isOverOrInside(const juce::Component& widget, const juce::Component* under);

// Whether the pointer's screen position lies inside the widget's bounds (for
// widgets that take no mouse events themselves).
bool containsScreenPoint(const juce::Component& widget, juce::Point<float> screenPosition);

// The whole decision for one poll: not hovered without a pointer; else by
// the component under it (the lane backgrounds) or by its position (the
// list-item outline, which takes no mouse events).
enum class Rule
{
    component,
    position
};
bool isHovered(const juce::Component& widget, const std::optional<Pointer>& pointer, Rule rule);

// One poll of a widget's hover flag: decides from the mouse sources, and
// stores the flag and repaints the widget when it changed (returning true).
bool follow(juce::Component& widget, bool& hovered, Rule rule);
} // namespace TQ::GUI::Plugins::Tambrix::Hover
