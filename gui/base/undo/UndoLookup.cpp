#include "gui/base/undo/UndoLookup.h"

namespace TQ::Undo
{
Interface& getInterface(const juce::Component* component)
{
    for (auto* c = component != nullptr ? component->getParentComponent() : nullptr; c != nullptr;
         c = c->getParentComponent())
        if (auto* holder = dynamic_cast<Holder*>(c))
            if (auto* undo = holder->getUndoInterface())
                return *undo;
    return getDoNothingInterface();
}
} // namespace TQ::Undo
