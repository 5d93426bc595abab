/*
 * Walks up the parent chain, starting at the component itself, and stops at the first one that is
 * a PopupContainer.
 */
#include "gui/popups/PopupContainer.h"

namespace TQ::GUI
{
juce::Component* PopupContainer::find(const juce::Component* component)
{
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<const PopupContainer*>(c) != nullptr)
            return const_cast<juce::Component*>(c);
    return nullptr;
}
} // namespace TQ::GUI
