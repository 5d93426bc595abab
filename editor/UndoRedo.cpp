/*
 * Builds the undo and redo buttons around parameters made by the undo interface, and lets a caller
 * ask beforehand whether that interface offers undo at all.
 */
#include "editor/UndoRedo.h"

#include "plugin/parameters/Connector.h"
#include "plugin/parameters/Kinds.h"

namespace TQ::GUI
{
template <> bool canBuildOver<Plugins::Tambrix::UndoRedoWidget>(Undo::Interface& undo)
{
    // The probe parameter is owned here and deleted on return. Only undo is probed; a null redo
    // parameter is covered by orDoNothing.
    std::unique_ptr<Parameters::Parameter> probe(undo.createUndoParam());
    return probe != nullptr;
}
} // namespace TQ::GUI

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
Parameters::Connector orDoNothing(Parameters::Parameter* parameter)
{
    // A null parameter is replaced, so the button's connector has one to work with.
    return Parameters::Connector(parameter != nullptr ? parameter : new Parameters::Default);
}
} // namespace

UndoRedoButton::UndoRedoButton(const char* className, Parameters::Parameter* parameter)
    : ImageButton(className, orDoNothing(parameter))
{
}

UndoRedoWidget::UndoRedoWidget(Undo::Interface& u)
    : undo(u), undoButton("UndoButton", u.createUndoParam()), redoButton("RedoButton", u.createRedoParam())
{
    addAndMakeVisible(undoButton);
    addAndMakeVisible(redoButton);
}

UndoRedoWidget::~UndoRedoWidget() = default;

void UndoRedoWidget::resized()
{
    place(undoButton, "Undo");
    place(redoButton, "Redo");
}
} // namespace TQ::GUI::Plugins::Tambrix
