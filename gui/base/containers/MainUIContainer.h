#pragma once

// Every open editor of the process can be told to rebuild itself (after a
// change of skin or layout mode): each top-level UI container listens to one
// process-wide broadcaster, and a request from any component inside a
// container posts that broadcaster's trigger.
//
// Threads: message thread.

#include "gui/base/events/GlobalBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Containers
{
class MainUIContainer
{
public:
    // Registers rebuildAllListener with the global broadcaster.
    MainUIContainer();
    virtual ~MainUIContainer() = default;

    // Rebuilds the container's content.
    virtual void rebuild() = 0;

    // When the component lies inside a container (its parent upwards; the
    // component itself is not tested), posts the global trigger; otherwise
    // nothing.
    static void triggerRebuildAll(juce::Component* component);

    Events::Listener rebuildAllListener;
};
} // namespace TQ::GUI::Containers
