// When Xlib's queue already holds events, runs the event loop's callback for the X connection as
// if its descriptor had become readable. The deferred form posts one message that checks the queue
// afresh.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "gui/base/events/WaitingXEvents.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace TQ::Events
{
namespace
{
::Display* displayOf()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    return system != nullptr ? system->getDisplay() : nullptr;
}

bool eventsWaiting(::Display* display)
{
    juce::XWindowSystemUtilities::ScopedXLock lock;
    // QueuedAlready counts what Xlib has read so far, without flushing or reading the connection.
    return juce::X11Symbols::getInstance()->xEventsQueued(display, QueuedAlready) > 0;
}
} // namespace

void handOverWaitingXEvents()
{
    auto* display = displayOf();
    if (display != nullptr && eventsWaiting(display))
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(
            juce::X11Symbols::getInstance()->xConnectionNumber(display));
}

void handOverWaitingXEventsSoon()
{
    // One message at a time: the poll may ask again before it has run.
    static bool posted = false;
    auto* display = displayOf();
    if (posted || display == nullptr || !eventsWaiting(display))
        return;
    posted = true;
    juce::MessageManager::callAsync(
        []
        {
            // Cleared before the events are handled, so a handler that asks again can post the
            // next message.
            posted = false;
            handOverWaitingXEvents();
        });
}
} // namespace TQ::Events
