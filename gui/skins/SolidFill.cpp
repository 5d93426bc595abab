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
    // The renderer blends even a clear colour into every pixel it covers.
    const auto c = colourId.empty() ? colour : scheme.colour(colourId);
    if (c.isTransparent())
        return;
    g.setColour(c);
    g.fillRect(getLocalBounds().toFloat());
}

bool SolidFill::coversItsBounds()
{
    return (colourId.empty() ? colour : scheme.colour(colourId)).isOpaque();
}

SolidFillStroke::SolidFillStroke(const std::string& colourName) : colourId(colourName), scheme(*this)
{
    setInterceptsMouseClicks(false, false);
    setPaintingIsUnclipped(true);
}

SolidFillStroke::~SolidFillStroke() = default;

void drawOutlineWithinClip(juce::Graphics& g, juce::Rectangle<float> bounds, float thickness)
{
    // The outline's four bars (as drawRect lays them) are filled as one
    // shape, which the renderer builds over all their height and cuts by
    // every rectangle of the window's clip: only their parts within the
    // clip's bounds are given, which draws the same pixels.
    const auto visible = g.getClipBounds().toFloat();
    juce::RectangleList<float> outline;
    for (const auto& bar : {bounds.removeFromTop(thickness), bounds.removeFromBottom(thickness),
                            bounds.removeFromLeft(thickness), bounds.removeFromRight(thickness)})
        if (const auto part = bar.getIntersection(visible); !part.isEmpty())
            outline.addWithoutMerging(part);
    if (!outline.isEmpty())
        g.fillRectList(outline);
}

void SolidFillStroke::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    // A clear fill (a frame that only outlines) changes no pixel, but the
    // renderer would still blend it into all of them.
    if (const auto fill = scheme.colour(colourId); !fill.isTransparent())
    {
        g.setColour(fill);
        g.fillRect(bounds);
    }
    g.setColour(strokeColour);
    drawOutlineWithinClip(g, bounds, 2.0f);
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
