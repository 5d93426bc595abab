#pragma once

// X events that wait in Xlib's queue, unseen by the event loop.

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::Test
{
// Gives the window new bounds through JUCE's own X connection, then waits for
// the server's answer there, as a call outside the event loop's callback
// does: the window's event comes before the answer and lands in the queue.
// Returns the number of events waiting there.
int resizeLeavingTheEventQueued(juce::Component& window, juce::Rectangle<int> bounds);
} // namespace TQ::Test
