/*
 * Links a rebuild request made inside a container to the rebuild of every living container,
 * through the shared broadcaster.
 */
#include "gui/base/containers/MainUIContainer.h"

namespace TQ::GUI::Containers
{
MainUIContainer::MainUIContainer() : rebuildAllListener(Events::getGlobalBroadcaster(), [this] { rebuild(); }) {}

void MainUIContainer::triggerRebuildAll(juce::Component* component)
{
    for (auto* c = component != nullptr ? component->getParentComponent() : nullptr; c != nullptr;
         c = c->getParentComponent())
        if (dynamic_cast<MainUIContainer*>(c) != nullptr)
        {
            // The walk ends at the nearest container, so nested ones post once.
            Events::getGlobalBroadcaster().triggerAsync();
            return;
        }
}
} // namespace TQ::GUI::Containers
