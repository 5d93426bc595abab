#pragma once

// What the main window tells the X window manager, and learns from it, beyond
// what JUCE's peer does.
//
// The size limits of a resizable window (X11's WM_NORMAL_HINTS): its
// smallest and largest size, its aspect ratio, and a band of fixed height
// that the ratio leaves out. JUCE's own hints subtract the manager's frame
// from the limits, which lets a user make the window smaller than its
// minimum by the frame; these are the window's own.
//
// And the events the X server sent that wait unseen.
//
// Threads: message thread.

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Standalone
{
struct SizeHints
{
    juce::Point<int> minimum, maximum;
    // Width over height of what lies below the band; 0 for none.
    double aspect = 0.0;
    int bandHeight = 0;

    bool operator==(const SizeHints&) const = default;
};

// Writes the hints for the peer's window, with its present position and
// size (which the manager takes when it maps the window). Without X (or a
// window of its own) it does nothing.
void writeSizeHints(juce::ComponentPeer& peer, const SizeHints& hints);

// Hands the event loop the X events that wait in Xlib's own queue. A call
// that waits for the X server's answer outside the event loop's callback
// (JUCE makes some while it paints or places a window) reads the events
// that came before the answer into that queue, where the loop, which waits
// for the connection to be readable, does not see them until the server
// sends something else: a window would keep its old size and content until
// the next event.
class WaitingEventsPump : private juce::Timer
{
public:
    WaitingEventsPump();
    ~WaitingEventsPump() override;

private:
    void timerCallback() override;
};
} // namespace TQ::GUI::Standalone
