#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "ProgramEvents.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace TQ::Test::Xdnd
{
void handleProgramEvents()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = system != nullptr ? system->getDisplay() : nullptr;
    if (display == nullptr)
        return;
    auto* x = juce::X11Symbols::getInstance();
    int waiting = 0;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        // The answer comes after every event sent before it.
        x->xSync(display, False);
        waiting = x->xEventsQueued(display, QueuedAlready);
    }
    if (waiting > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(x->xConnectionNumber(display));
}
} // namespace TQ::Test::Xdnd
