/*
 * Compares the modifier keys with the last set seen on each shared timer tick and triggers one
 * broadcast when they differ. Subscribers can read the new state from the public flags. Key
 * bindings pass straight through to the caller's Map.
 */
#include "gui/base/keyboard/ModManager.h"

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
    // The system's answer hands on the events its wait read (SystemPointer).
    const auto m = getKeySource().getModifiers();
    const bool nowAlt = m.isAltDown();
    const bool nowCtrl = m.isCtrlDown();
    // On Windows and Linux JUCE treats command as ctrl, so there the two flags move together.
    const bool nowCommand = m.isCommandDown();
    const bool nowShift = m.isShiftDown();
    if (nowAlt == alt && nowCtrl == ctrl && nowCommand == command && nowShift == shift)
        return;
    // All four are stored before the trigger, so a callback reads one consistent new set.
    alt = nowAlt;
    ctrl = nowCtrl;
    command = nowCommand;
    shift = nowShift;
    broadcaster.trigger();
}
} // namespace TQ::GUI::Keyboard
