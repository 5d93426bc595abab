// First: the X headers come with JUCE's own window system only this way.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/XQueue.h"

namespace TQ::Test
{
int resizeLeavingTheEventQueued(juce::Component& window, juce::Rectangle<int> bounds)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    auto* x = juce::X11Symbols::getInstance();
    const auto handle = (::Window) (juce::pointer_sized_int) window.getWindowHandle();
    // A window that is not on the desktop has no handle: nothing is sent and the count is 0.
    if (display == nullptr || handle == 0)
        return 0;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    x->xMoveResizeWindow(display, handle, bounds.getX(), bounds.getY(), (unsigned) bounds.getWidth(),
                         (unsigned) bounds.getHeight());
    // False keeps the queued events; True would discard the very ones to be counted.
    x->xSync(display, False);
    // QueuedAlready counts without reading the connection, so only events already fetched are
    // included.
    return x->xEventsQueued(display, QueuedAlready);
}
} // namespace TQ::Test
