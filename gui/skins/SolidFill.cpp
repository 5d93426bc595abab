#include "gui/skins/SolidFill.h"

#include "gui/skins/Skins.h"

namespace TQ::GUI::Generic
{
SolidFill::SolidFill(const std::string& colourName) : colourId(colourName), scheme(*this)
{
    setInterceptsMouseClicks(false, false);
    setPaintingIsUnclipped(true);
}

SolidFill::~SolidFill() = default;

void SolidFill::paint(juce::Graphics& g)
{
    g.setColour(colourId.empty() ? colour : scheme.colour(colourId));
    g.fillRect(getLocalBounds().toFloat());
}

SolidFillStroke::SolidFillStroke(const std::string& colourName) : colourId(colourName), scheme(*this)
{
    setInterceptsMouseClicks(false, false);
    setPaintingIsUnclipped(true);
}

SolidFillStroke::~SolidFillStroke() = default;

void SolidFillStroke::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(scheme.colour(colourId));
    g.fillRect(bounds);
    g.setColour(strokeColour);
    g.drawRect(bounds, 2.0f);
}
} // namespace TQ::GUI::Generic

namespace TQ::GUI::Plugins::Tambrix
{
TXSolidFillStroke::TXSolidFillStroke(const std::string& colourName) : SolidFillStroke(colourName)
{
    if (Skins::isDarkMode())
    {
        strokeColour = juce::Colour(0xff232323);
        repaint();
    }
}
} // namespace TQ::GUI::Plugins::Tambrix
