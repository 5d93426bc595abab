/*
 * Picks fixed looks from the skin or layout flag passed in, reading no shared state.
 */
#include "editor/EditorLooks.h"

namespace TQ::GUI::Plugins::Tambrix
{
PopupColours getPopupColours(bool darkMode)
{
    if (darkMode)
        return {juce::Colour(0xff191919), juce::Colour(0xff232323)};
    return {juce::Colour(0xff282858), juce::Colour(0xff141428)};
}

juce::Rectangle<int> getPopupHighlightArea(juce::Rectangle<int> item)
{
    // An item of 100 by 20 at (0, 0) gives 96 by 16 at (2, 2); a width of 3 gives 0, not -1.
    return {item.getX() + 2, item.getY() + 2, juce::jmax(0, item.getWidth() - 4), juce::jmax(0, item.getHeight() - 4)};
}

float getPopupFontHeight(bool tablet)
{
    return tablet ? 24.0f : 18.0f;
}

PictureNames getUndoPictures(bool tablet)
{
    // Places in the array carry the meaning: the pressed picture must stay fifth, the on-pressed
    // place.
    if (tablet)
        return {"MobileUndoOn.svg", "MobileUndoOff.svg", "", "", "MobileUndoPressed.svg", ""};
    return {"UndoOn.svg", "UndoOff.svg", "", "", "UndoPressed.svg", ""};
}

PictureNames getRedoPictures(bool tablet)
{
    if (tablet)
        return {"MobileRedoOn.svg", "MobileRedoOff.svg", "", "", "MobileRedoPressed.svg", ""};
    return {"RedoOn.svg", "RedoOff.svg", "", "", "RedoPressed.svg", ""};
}
} // namespace TQ::GUI::Plugins::Tambrix
