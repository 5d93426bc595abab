/*
 * Hands the State's keys to the handler and takes the focus from both callbacks, as either may be
 * the one that brings the editor on screen.
 */
#include "instrument/processor/GenericInstrumentEditor.h"

namespace TQ::Audio::Plugins::Tambrix
{
GenericInstrumentEditor::GenericInstrumentEditor(ProcessorBase& processor, CommercialPlugins::StateBase& state)
    : GUI::GenericEditor::Editor(processor), keys(this, state)
{
    setWantsKeyboardFocus(true);
}

void GenericInstrumentEditor::visibilityChanged()
{
    takeFocus();
}

void GenericInstrumentEditor::parentHierarchyChanged()
{
    takeFocus();
}

void GenericInstrumentEditor::takeFocus()
{
    // A focused child counts too and keeps its focus.
    if (isShowing() && !hasKeyboardFocus(true))
        grabKeyboardFocus();
}
} // namespace TQ::Audio::Plugins::Tambrix
