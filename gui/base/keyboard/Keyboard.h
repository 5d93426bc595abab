#pragma once

// Key bindings that follow a key for as long as it is physically down,
// wherever the keyboard focus is. One key table, owned by the instrument
// state, holds a KeyState per tracked key; owners subscribe to a key's press
// and release through a Map over that table, and each owner keeps its own Map
// so that its bindings end with it. A key state changes when refresh finds
// the key down or up (the editor's keyboard handler refreshes on its key
// events), and then runs the bindings of that key at once.
//
// Threads: message thread only.

#include "gui/base/keyboard/KeySource.h"

#include "foundation/events/Broadcaster.h"
#include "foundation/threads/CallbackFunc.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace TQ::GUI::Keyboard
{
class KeyState
{
public:
    explicit KeyState(const juce::KeyPress& k) : key(k) {}

    // Down when the key is held and the shift, ctrl and alt keys are exactly
    // the key's own (a key bound without modifiers is up while shift is
    // held). A change triggers the broadcaster. True when it changed.
    bool refresh(const KeySource& source = getKeySource());

    Events::Broadcaster broadcaster;
    bool isDown = false;
    const juce::KeyPress key;
};

struct KeyEntry
{
    juce::KeyPress key;
    std::unique_ptr<KeyState> state;
};

using KeyTable = std::vector<KeyEntry>;

// Refreshes every key of the table, in order; true when any changed.
bool refreshAll(KeyTable& table, const KeySource& source = getKeySource());

// One binding: onPress when its key goes down, onRelease when it goes up.
class Listener
{
public:
    Listener(KeyState& state, const CallbackFunc& onPress, const CallbackFunc& onRelease);

    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    KeyState* state;
    CallbackFunc onPress;
    CallbackFunc onRelease;
    Events::Listener listener;
};

// An owner's bindings over a shared key table (not owned).
class Map
{
public:
    explicit Map(KeyTable& table) : keys(&table) {}

    // The state of the first entry matching the key (JUCE's KeyPress
    // equality: codes below 256 compare without case), added when none does.
    KeyState& findOrAddKey(const juce::KeyPress& key);

    // Binds the key with no modifiers and no text character.
    void addKeyListener(int keyCode, const CallbackFunc& onPress, const CallbackFunc& onRelease);
    void addKeyListener(const juce::KeyPress& key, const CallbackFunc& onPress, const CallbackFunc& onRelease);

    KeyTable& getKeys() const { return *keys; }

    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

private:
    KeyTable* keys;
    std::vector<std::unique_ptr<Listener>> listeners;
};
} // namespace TQ::GUI::Keyboard
