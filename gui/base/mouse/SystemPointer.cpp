// Answers where the pointer is and what is held from one kept answer, and queries the X server
// only when that answer no longer serves. getSystemPointer compares the shared timer's tick, then
// the clock, before it calls ask on the system in effect; the other getters go through it when
// they need the window system. The define must come before the JUCE include, because it makes that
// header bring in the X11 types used here.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "gui/base/mouse/SystemPointer.h"

#include "gui/base/events/WaitingXEvents.h"

#include "foundation/events/SharedTimer.h"

#include <cstdint>
#include <optional>

namespace TQ::GUI::Mouse
{
namespace
{
// Not owned; null means the default system below.
PointerSystem* installed = nullptr;

PointerSystem& getSystem()
{
    static PointerSystem windowSystem;
    return installed != nullptr ? *installed : windowSystem;
}

struct Kept
{
    PointerAnswer answer;
    double atMs = 0.0;
    std::uint64_t tick = 0;
};
// Empty until the first question and again after each change of system.
std::optional<Kept> kept;

::Display* displayOf()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    return system != nullptr ? system->getDisplay() : nullptr;
}

// One XQueryPointer for the position and the buttons (the toolkit asks it
// once for each).
std::optional<PointerAnswer> askX(::Display* display)
{
    ::Window root, child;
    int x = 0, y = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        auto* x11 = juce::X11Symbols::getInstance();
        if (x11->xQueryPointer(display, x11->xRootWindow(display, x11->xDefaultScreen(display)), &root, &child, &x, &y,
                               &windowX, &windowY, &mask) == False)
            return std::nullopt;
    }
    int buttons = 0;
    // X numbers the middle button 2 and the right button 3.
    if ((mask & Button1Mask) != 0)
        buttons |= juce::ModifierKeys::leftButtonModifier;
    if ((mask & Button2Mask) != 0)
        buttons |= juce::ModifierKeys::middleButtonModifier;
    if ((mask & Button3Mask) != 0)
        buttons |= juce::ModifierKeys::rightButtonModifier;
    auto& desktop = juce::Desktop::getInstance();
    // X reports physical pixels. With a global scale factor of 2, a logical x of 300 ends up as
    // 150.
    auto position = desktop.getDisplays().physicalToLogical(juce::Point<float>(float(x), float(y)));
    if (const float scale = desktop.getGlobalScaleFactor(); scale != 1.0f)
        position /= scale;
    // Button flags in the toolkit's record are dropped in favour of those just read; only its
    // modifier keys are kept.
    return PointerAnswer{position, juce::ModifierKeys::currentModifiers.withoutMouseButtons().withFlags(buttons)};
}
} // namespace

PointerAnswer PointerSystem::ask() const
{
    if (auto* display = displayOf())
    {
        const auto answer = askX(display);
        // Waiting for the answer reads the events before it into a queue
        // the event loop does not watch: handed on, or a drag in progress
        // stops following the pointer.
        Events::handOverWaitingXEventsSoon();
        if (answer.has_value())
            return *answer;
        // The pointer on another screen: as the toolkit has it.
        return {{-1.0f, -1.0f}, juce::ModifierKeys::currentModifiers};
    }
    return {juce::Desktop::getInstance().getMainMouseSource().getScreenPosition(),
            juce::ModifierKeys::getCurrentModifiersRealtime()};
}

double PointerSystem::nowMs() const
{
    return juce::Time::getMillisecondCounterHiRes();
}

bool PointerSystem::knowsModifiers() const
{
    return juce::ComponentPeer::getNumPeers() > 0;
}

PointerAnswer getSystemPointer()
{
    auto& system = getSystem();
    const auto tick = Events::SharedTimer::currentTick();
    // Tick 0 never matches, so calls outside a tick are left to the clock test.
    if (kept.has_value() && tick != 0 && kept->tick == tick)
        return kept->answer;
    const double now = system.nowMs();
    // An answer from 100.0 ms serves at 103.9 but not at 104.0. A clock that reads earlier than
    // the kept time also leads to a new question.
    if (kept.has_value() && now >= kept->atMs && now - kept->atMs < PointerSystem::reuseMs)
        return kept->answer;
    // The time was read before asking, so the wait for the answer counts towards its age.
    kept = Kept{system.ask(), now, tick};
    return kept->answer;
}

juce::ModifierKeys getSystemModifiers()
{
    if (!getSystem().knowsModifiers())
        return juce::ModifierKeys::currentModifiers;
    return getSystemPointer().modifiers;
}

juce::Point<float> getScreenPosition(const juce::MouseInputSource& source)
{
    if (source.isMouse() && !source.isUnboundedMouseMovementEnabled())
        return getSystemPointer().screenPosition;
    return source.getScreenPosition();
}

void setPointerSystem(PointerSystem* system)
{
    installed = system;
    // Otherwise an answer from the former system could still be served.
    kept.reset();
}
} // namespace TQ::GUI::Mouse
