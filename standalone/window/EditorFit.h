#pragma once

// Where the editor goes inside the area its window has: the largest size its
// rules allow that fits the area (centred), or its own size when it cannot be
// resized. The window manager decides the window's size; the editor follows
// it without asking for another one back, since such a request could arrive
// after the manager's next size and undo it.
//
// Threads: message thread.

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Standalone
{
// The size the editor's rules give for the area: within their limits, on
// their aspect ratio, and (rounding aside) a size the rules keep as it is.
// Larger than the area only where the rules' minimum is.
juce::Point<int> fitEditorSize(juce::ComponentBoundsConstrainer& rules, juce::Point<int> area);

// The editor's bounds for the area: centred, and from the area's top-left
// corner where the editor is larger.
juce::Rectangle<int> centreIn(juce::Rectangle<int> area, juce::Point<int> size);
} // namespace TQ::GUI::Standalone
