/*
 * Finds the nearest undo history above a component, begins a transaction on it and later ends it
 * there. Open and close must come in pairs, and close first checks that the holder still exists
 * and still gives the same history.
 */
#include "editor/pattern/circles/OpenTransaction.h"

#include "foundation/undo/UndoInterface.h"

namespace TQ::GUI::Sequencer
{
OpenTransaction::~OpenTransaction()
{
    jassert(!opened); // the owner closes it under its own name
}

void OpenTransaction::open(const juce::Component& component)
{
    if (opened)
        return;
    holder = nullptr;
    history = &Undo::getDoNothingInterface();
    for (auto* c = component.getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (auto* h = dynamic_cast<Undo::Holder*>(c))
            if (auto* undo = h->getUndoInterface())
            {
                holder = c;
                history = undo;
                break;
            }
    opened = true;
    history->beginTransaction();
}

void OpenTransaction::close(const juce::String& name)
{
    if (!opened)
        return;
    // Cleared before the history is called, so a close made from within that call does nothing.
    opened = false;
    Undo::Interface* target = &Undo::getDoNothingInterface();
    // A null holder has two meanings: with the do-nothing history, none was found at open; with a
    // real one, the holder has been deleted and its history is not called.
    if (holder != nullptr)
    {
        // The same history only: the holder may have been given another.
        auto* h = dynamic_cast<Undo::Holder*>(holder.getComponent());
        if (h != nullptr && h->getUndoInterface() == history)
            target = history;
    }
    else if (history == &Undo::getDoNothingInterface())
    {
        target = history;
    }
    target->endTransaction(name);
}
} // namespace TQ::GUI::Sequencer
