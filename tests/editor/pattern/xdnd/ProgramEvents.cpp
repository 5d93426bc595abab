// Syncs the program's own X connection under a lock, then, with the lock released, hands over the
// events that sync read in; without a window system or a display it does nothing.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "ProgramEvents.h"

#include "gui/base/events/WaitingXEvents.h"

namespace TQ::Test::Xdnd
{
void handleProgramEvents()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = system != nullptr ? system->getDisplay() : nullptr;
    if (display == nullptr)
        return;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        // The answer comes after every event sent before it.
        juce::X11Symbols::getInstance()->xSync(display, False);
    }
    TQ::Events::handOverWaitingXEvents();
}
} // namespace TQ::Test::Xdnd
