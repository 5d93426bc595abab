/*
 * Adjusts JUCE's stock popup drawing: applySkin() stores colours that the base class reads when it
 * paints, and the overrides add an outline, a highlight and a font. Callers of get() share one
 * object, so a skin change reaches each menu that uses it.
 */
#include "editor/PopupLnf.h"

#include "editor/EditorLooks.h"

#include "foundation/files/DevFolder.h"
#include "foundation/singletons/Singleton.h"
#include "gui/images/ImageMaps.h"

namespace TQ::GUI::Plugins::Tambrix
{
PopupLnf& PopupLnf::get()
{
    static Singleton::Holder<PopupLnf> holder;
    return *holder.get();
}

void PopupLnf::applySkin(bool darkMode)
{
    const auto colours = getPopupColours(darkMode);
    setColour(juce::PopupMenu::backgroundColourId, colours.background);
    setColour(juce::PopupMenu::highlightedTextColourId, colours.highlightedText);
}

void PopupLnf::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    // The base drawing fills the menu, so the outline has to come after it.
    juce::LookAndFeel_V3::drawPopupMenuBackground(g, width, height);
    g.setColour(juce::Colours::white);
    // Inset by half the stroke, so that all three pixels show inside the menu.
    g.drawRoundedRectangle(juce::Rectangle<float>(0.0f, 0.0f, float(width), float(height)).reduced(1.5f), 2.0f, 3.0f);
}

void PopupLnf::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                 bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                 const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                 const juce::Colour* textColour)
{
    if (!isSeparator && isActive && isHighlighted)
    {
        g.setColour(popupHighlight);
        g.fillRect(getPopupHighlightArea(area));
    }
    // The base class is told false for the highlight, or it would paint its own bar over the one
    // above and switch the text colour.
    juce::LookAndFeel_V4::drawPopupMenuItem(g, area, isSeparator, isActive, false, isTicked, hasSubMenu, text,
                                            shortcutKeyText, icon, textColour);
}

juce::Font PopupLnf::getPopupMenuFont()
{
    auto font = Binaries::StaticFontMap::getTypeface("Montserrat-SemiBold.ttf");
    // withHeight() returns a copy, so the font taken from the map keeps its own height.
    return font.withHeight(getPopupFontHeight(DevFolder::isMobileForced()));
}
} // namespace TQ::GUI::Plugins::Tambrix
