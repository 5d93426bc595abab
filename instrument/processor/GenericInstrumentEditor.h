#pragma once

// The processor's editor until the product editor exists: the generic
// parameter editor, plus the State's key bindings (the transport keys of the
// standalone program, the finger-drum keys and the default shortcuts), which
// follow the keys pressed while the editor has the keyboard focus.
//
// Threads: message thread.

#include "plugin/editor/DefaultKeyboardHandler.h"
#include "plugin/generic/GenericEditor.h"
#include "plugin/state/CommercialStateBase.h"

namespace TQ::Audio::Plugins::Tambrix
{
class GenericInstrumentEditor final : public GUI::GenericEditor::Editor
{
public:
    GenericInstrumentEditor(ProcessorBase& processor, CommercialPlugins::StateBase& state);

    // Takes the keyboard focus once on screen, so that the keys work at once.
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    void takeFocus();

    GUI::CommercialPlugins::DefaultKeyboardHandler keys;
};
} // namespace TQ::Audio::Plugins::Tambrix
