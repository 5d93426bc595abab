/*
 * Defers an edit to a later message, then records its result as one undo step under the given
 * name.
 */
#include "editor/toolbar/actions/PostedEdit.h"

#include "foundation/threads/Threads.h"
#include "gui/base/undo/UndoLookup.h"

namespace TQ::GUI::Plugins::Tambrix::Actions
{
void postEdit(juce::Component* component, const juce::String& name, std::function<void()> edit)
{
    juce::Component::SafePointer<juce::Component> view(component);
    Threads::callAsync([view, name, edit = std::move(edit)] {
        if (view == nullptr)
            return;
        edit();
        // The edit itself may delete the view, so it is tested again before its history is looked
        // up.
        if (view == nullptr)
            return;
        auto& undo = Undo::getInterface(view.getComponent());
        undo.beginTransaction();
        undo.markChanged();
        undo.endTransaction(name);
    });
}
} // namespace TQ::GUI::Plugins::Tambrix::Actions
