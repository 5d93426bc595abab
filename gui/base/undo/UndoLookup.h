#pragma once

// Edits find the undo history of the editor they belong to: the nearest
// ancestor component that carries one.

#include "foundation/undo/UndoInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::Undo
{
// From the component's parent upwards (the component itself is not tested),
// the first Undo::Holder's interface; the do-nothing interface when there is
// none.
Interface& getInterface(const juce::Component* component);
} // namespace TQ::Undo
