#pragma once

// What kind of pointer a mouse event comes from: a finger (and which one) or
// a mouse or pen. Touch-only behaviour asks here rather than the event's
// source, so that a test bench on a platform without touch input (JUCE makes
// no touch sources on Linux) can say which of its mouse events are fingers.
//
// Threads: message thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace TQ::GUI::Pointer
{
// The finger's index (0 and up) of a touch event; nothing for a mouse or pen.
std::optional<int> getTouchIndex(const juce::MouseEvent& e);
bool isTouch(const juce::MouseEvent& e);

// Replaces the platform's answer process-wide; an empty query restores it.
// Returns the query it replaced.
using Query = std::function<std::optional<int>(const juce::MouseEvent&)>;
Query setQuery(Query query);

// The platform's answer, for a replacement that only overrides some events.
std::optional<int> getPlatformTouchIndex(const juce::MouseEvent& e);
} // namespace TQ::GUI::Pointer
