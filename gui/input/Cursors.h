#pragma once

// Cursors that follow the tool in use: set on a component and every
// component inside it (the refresh of every mouse source is in gui/base).
//
// Threads: message thread.

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Mouse
{
// The component first, then its children in index order, recursively.
void setCursorRecursive(juce::Component* component, const juce::MouseCursor& cursor);
} // namespace TQ::GUI::Mouse
