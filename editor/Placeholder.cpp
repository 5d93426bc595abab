/*
 * Draws a rounded panel in the given skin colour with the entry's name centred on it, and takes no
 * clicks itself.
 */
#include "editor/Placeholder.h"

#include "gui/base/layout/Layout.h"
#include "gui/images/ImageMaps.h"

namespace TQ::GUI::Plugins::Tambrix
{
Placeholder::Placeholder(const juce::String& name, const std::string& colour) : entryName(name), colourId(colour)
{
    setInterceptsMouseClicks(false, true);
}

void Placeholder::paint(juce::Graphics& g)
{
    // The 1.5 wide stroke reaches 0.75 beyond its path, so an inset of 1 keeps it inside the
    // bounds.
    const auto area = getLocalBounds().toFloat().reduced(1.0f);
    g.setColour(scheme.colour(colourId));
    g.fillRoundedRectangle(area, 4.0f);
    g.setColour(scheme.colour("PanelStroke"));
    g.drawRoundedRectangle(area, 4.0f, 1.5f);
    g.setColour(scheme.colour("Text").withMultipliedAlpha(0.55f));
    g.setFont(Binaries::StaticFontMap::getTypeface("Montserrat-SemiBold.ttf"));
    Utils::drawTextRelative(g, entryName, *this, juce::Justification::centred, 0.022f);
}
} // namespace TQ::GUI::Plugins::Tambrix
