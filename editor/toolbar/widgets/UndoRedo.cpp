/*
 * Places two history buttons built over one undo interface, and decides by a probe whether that
 * interface can serve them.
 */
#include "editor/toolbar/widgets/UndoRedo.h"

#include "foundation/files/DevFolder.h"
#include "plugin/parameters/Connector.h"

namespace TQ::GUI
{
template <> bool canBuildOver<Plugins::Tambrix::UndoRedoWidget>(Undo::Interface& undo)
{
    // Owned here and deleted on return: only whether a parameter was made counts.
    std::unique_ptr<Parameters::Parameter> probe(undo.createUndoParam());
    return probe != nullptr;
}
} // namespace TQ::GUI

namespace TQ::GUI::Plugins::Tambrix
{
UndoRedoWidget::UndoRedoWidget(Undo::Interface& u)
    : undo(u), undoButton(u), redoButton(u)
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
