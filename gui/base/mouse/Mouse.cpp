/*
 * Walks the desktop's mouse sources and forces a cursor update on each one.
 */
#include "gui/base/mouse/Mouse.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Mouse
{
void refreshAllCursors()
{
    for (auto source : juce::Desktop::getInstance().getMouseSources())
        source.forceMouseCursorUpdate();
}
} // namespace TQ::GUI::Mouse
