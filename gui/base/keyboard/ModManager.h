#pragma once

// The process-wide watcher of the modifier keys: on every tick of the shared
// 10 ms timer it reads shift, ctrl, alt and command and triggers its
// broadcaster when any of them changed (the mouse cursor follows the brush
// the modifiers select). Key bindings are made through it on the caller's own
// Map.
//
// Threads: message thread (timer ticks, callbacks); getInstance from any.

#include "gui/base/keyboard/Keyboard.h"

#include "foundation/events/Broadcaster.h"

namespace TQ::GUI::Keyboard
{
class ModManager : public Events::HasBroadcaster
{
public:
    ModManager();

    static ModManager* getInstance();

    // Has the key tracked in the map's key table and keeps the new binding in
    // the map, which ends it when it goes.
    static void addKeyListener(Map& map, int keyCode, const CallbackFunc& onPress, const CallbackFunc& onRelease);
    static void addKeyListener(Map& map, const juce::KeyPress& key, const CallbackFunc& onPress,
                               const CallbackFunc& onRelease);

    // One tick: reads the modifiers, triggers when any changed.
    void poll();

    bool alt = false;
    bool ctrl = false;
    bool command = false;
    bool shift = false;

private:
    Events::Listener tick;
};
} // namespace TQ::GUI::Keyboard
