/*
 * Hands the state to the keyboard handler and makes the editor accept keyboard focus.
 */
#include "editor/CommercialEditor.h"

#include "plugin/state/CommercialStateBase.h"

namespace TQ::GUI::CommercialPlugins
{
Editor::Editor(Audio::CommercialPlugins::StateBase& state) : stateBase(state), keyboard(this, state)
{
    setWantsKeyboardFocus(true);
}

Editor::~Editor() = default;
} // namespace TQ::GUI::CommercialPlugins
