#pragma once

// Fixed looks of the editor that do not come from the colour files: the
// popup-menu colours and font size, the highlight of a menu item, and the
// picture sets of the undo and redo buttons.
//
// Threads: any; pure functions.

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace TQ::GUI::Plugins::Tambrix
{
struct PopupColours
{
    juce::Colour background;
    juce::Colour highlightedText;
};
// 0xff191919 / 0xff232323 in dark mode, 0xff282858 / 0xff141428 otherwise.
PopupColours getPopupColours(bool darkMode);
// The fill behind a highlighted item, in both skins.
inline const juce::Colour popupHighlight{0xff141428};
// The item area less 2 pixels on every side, never of negative size.
juce::Rectangle<int> getPopupHighlightArea(juce::Rectangle<int> item);
// 24 in the tablet layout, 18 on the desktop.
float getPopupFontHeight(bool tablet);

// The six pictures of a two-state button in the order on, off, on-hover,
// off-hover, on-pressed, off-pressed; an empty name takes the fallback.
using PictureNames = std::array<const char*, 6>;
PictureNames getUndoPictures(bool tablet);
PictureNames getRedoPictures(bool tablet);
} // namespace TQ::GUI::Plugins::Tambrix
