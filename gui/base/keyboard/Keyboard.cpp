/*
 * Turns polled key states into callbacks. Each KeyState compares the source with its stored flag,
 * and a change triggers its broadcaster, where a Listener runs its press or release callback. A
 * Map finds or adds states in the shared table, which must outlive it because Listeners hold plain
 * pointers to those states.
 */
#include "gui/base/keyboard/Keyboard.h"

namespace TQ::GUI::Keyboard
{
bool KeyState::refresh(const KeySource& source)
{
    const bool down = source.isKeyDown(key.getKeyCode())
                      && shiftCtrlAlt(source.getModifiers()) == shiftCtrlAlt(key.getModifiers());
    if (down == isDown)
        return false;
    // Stored before the trigger, since a Listener reads isDown to choose its callback.
    isDown = down;
    broadcaster.trigger();
    return true;
}

bool refreshAll(KeyTable& table, const KeySource& source)
{
    bool changed = false;
    // refresh stands left of the ||, so later keys are still refreshed after one has changed.
    for (auto& entry : table)
        if (entry.state != nullptr)
            changed = entry.state->refresh(source) || changed;
    return changed;
}

Listener::Listener(KeyState& s, const CallbackFunc& press, const CallbackFunc& release)
    : state(&s), onPress(press), onRelease(release), listener(s.broadcaster, [this] {
          if (state->isDown)
              onPress();
          else
              onRelease();
      })
{
}

KeyState& Map::findOrAddKey(const juce::KeyPress& key)
{
    for (auto& entry : *keys)
    {
        if (entry.key == key)
        {
            if (entry.state == nullptr)
                entry.state = std::make_unique<KeyState>(entry.key);
            return *entry.state;
        }
    }
    // The state lives on the heap, so Listener pointers survive growth of the table.
    keys->push_back({key, std::make_unique<KeyState>(key)});
    return *keys->back().state;
}

void Map::addKeyListener(int keyCode, const CallbackFunc& onPress, const CallbackFunc& onRelease)
{
    addKeyListener(juce::KeyPress(keyCode), onPress, onRelease);
}

void Map::addKeyListener(const juce::KeyPress& key, const CallbackFunc& onPress, const CallbackFunc& onRelease)
{
    listeners.push_back(std::make_unique<Listener>(findOrAddKey(key), onPress, onRelease));
}
} // namespace TQ::GUI::Keyboard
