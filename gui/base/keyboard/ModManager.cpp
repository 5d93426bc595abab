#include "gui/base/keyboard/ModManager.h"

#include "gui/base/events/WaitingXEvents.h"

#include "foundation/events/SharedTimer.h"
#include "foundation/singletons/Singleton.h"

namespace TQ::GUI::Keyboard
{
ModManager::ModManager() : tick(*Events::SharedTimer::getInstance(), [this] { poll(); })
{
}

ModManager* ModManager::getInstance()
{
    static Singleton::Holder<ModManager> holder;
    return holder.get();
}

void ModManager::addKeyListener(Map& map, int keyCode, const CallbackFunc& onPress, const CallbackFunc& onRelease)
{
    map.addKeyListener(keyCode, onPress, onRelease);
}

void ModManager::addKeyListener(Map& map, const juce::KeyPress& key, const CallbackFunc& onPress,
                                const CallbackFunc& onRelease)
{
    map.addKeyListener(key, onPress, onRelease);
}

void ModManager::poll()
{
    const auto m = getKeySource().getModifiers();
    // Asking the system for the keys waits for its answer, which reads the
    // pointer's events before it into a queue the event loop does not watch:
    // handed on, or a drag in progress stops following the pointer. Not from
    // inside the tick, whose walk of listeners the handlers could change.
    Events::handOverWaitingXEventsSoon();
    const bool nowAlt = m.isAltDown();
    const bool nowCtrl = m.isCtrlDown();
    const bool nowCommand = m.isCommandDown();
    const bool nowShift = m.isShiftDown();
    if (nowAlt == alt && nowCtrl == ctrl && nowCommand == command && nowShift == shift)
        return;
    alt = nowAlt;
    ctrl = nowCtrl;
    command = nowCommand;
    shift = nowShift;
    broadcaster.trigger();
}
} // namespace TQ::GUI::Keyboard
