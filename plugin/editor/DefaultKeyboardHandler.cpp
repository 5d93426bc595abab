/*
 * Binds F1, F2 and F3 through the state's key table to the manual, a size reset and an update
 * check. A handler on the editor, or a direct call of refresh, rereads the held keys and so runs
 * the bindings.
 */
#include "plugin/editor/DefaultKeyboardHandler.h"

#include "foundation/update/UpdateCheck.h"
#include "gui/base/keyboard/ModManager.h"
#include "plugin/state/CommercialStateBase.h"

namespace TQ::GUI::CommercialPlugins
{
DefaultKeyboardHandler::DefaultKeyboardHandler(Ref<juce::Component> e, Audio::CommercialPlugins::StateBase& s,
                                               std::function<void()> checkForUpdates)
    : state(s), keys(s.keys)
{
    // A CallbackFunc is never empty, so "none given" is told by the
    // std::function.
    if (!checkForUpdates)
        checkForUpdates = [] { Versions::checkForUpdates(); };

    using Keyboard::ModManager;
    ModManager::addKeyListener(keys, juce::KeyPress::F1Key,
                               [this]
                               {
                                   // The links are looked up at each press, so the key does
                                   // nothing while the state has none.
                                   if (auto* links = state.getLinks())
                                       links->openManual();
                               },
                               {});
    ModManager::addKeyListener(keys, juce::KeyPress::F2Key,
                               [this]
                               {
                                   // Only the screen record is written; the editor resizes because
                                   // its size listener watches that value.
                                   if (auto& screen = state.screen)
                                       screen->dimensions = screen->getDefaultSize();
                               },
                               {});
    ModManager::addKeyListener(keys, juce::KeyPress::F3Key, checkForUpdates, {});

    // Without an editor no handler is made, and running the bindings is left to callers of
    // refresh.
    if (e)
        handler = std::make_unique<Keyboard::Handler>(*e, state.keys);
}

DefaultKeyboardHandler::~DefaultKeyboardHandler() = default;

void DefaultKeyboardHandler::refresh()
{
    Keyboard::refreshAll(state.keys);
}
} // namespace TQ::GUI::CommercialPlugins
