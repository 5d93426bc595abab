/*
 * Gives a whole component tree one mouse cursor, parent before children; a null root is skipped.
 */
#include "gui/input/Cursors.h"

namespace TQ::GUI::Mouse
{
void setCursorRecursive(juce::Component* component, const juce::MouseCursor& cursor)
{
    if (component == nullptr)
        return;
    component->setMouseCursor(cursor);
    for (auto* child : component->getChildren())
        setCursorRecursive(child, cursor);
}
} // namespace TQ::GUI::Mouse
