#pragma once

// The three shortcuts every editor has, for as long as it exists: F1 opens the
// help document of the state's links provider in the system browser, F2 puts
// the editor back to its default size (through the state's screen record,
// which the editor follows) and F3 asks the update service again.
//
// The bindings follow the state's key table; the keyboard handler refreshes
// that table whenever a key goes down or up in the editor or the focus moves.
//
// Threads: message thread.

#include "foundation/threads/CallbackFunc.h"
#include "foundation/types/Ref.h"
#include "gui/base/keyboard/Handler.h"
#include "gui/base/keyboard/Keyboard.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace TQ::Audio::CommercialPlugins
{
class StateBase;
}

namespace TQ::GUI::CommercialPlugins
{
class DefaultKeyboardHandler
{
public:
    // checkForUpdates is what F3 runs (the update check when none is given).
    DefaultKeyboardHandler(Ref<juce::Component> editor, Audio::CommercialPlugins::StateBase& state,
                           std::function<void()> checkForUpdates = {});
    ~DefaultKeyboardHandler();

    // Reads the held keys again and runs the bindings of those that changed.
    void refresh();

    DefaultKeyboardHandler(const DefaultKeyboardHandler&) = delete;
    DefaultKeyboardHandler& operator=(const DefaultKeyboardHandler&) = delete;

    // The handler on the editor's key events; null without an editor.
    Keyboard::Handler* getHandler() const { return handler.get(); }

private:
    Audio::CommercialPlugins::StateBase& state;
    std::unique_ptr<Keyboard::Handler> handler;
    Keyboard::Map keys;
};
} // namespace TQ::GUI::CommercialPlugins
