#pragma once

// Rectangles filled with a named colour of the asset scheme, optionally
// outlined: the backgrounds of panels. They take no clicks (clicks fall
// through to what lies below) and look the colour up on every paint, so a
// reloaded colour file shows at the next repaint.
//
// Threads: message thread.

#include "gui/assets/AssetScheme.h"
#include "gui/base/components/TreePainter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace TQ::GUI::Generic
{
// The pixels of g.drawRect(bounds, thickness) in the current colour, given
// to the renderer only where they lie within the clip's bounds.
void drawOutlineWithinClip(juce::Graphics& g, juce::Rectangle<float> bounds, float thickness);

class SolidFill : public juce::Component, public Cover
{
public:
    // An empty name paints `colour` instead.
    explicit SolidFill(const std::string& colourName);
    ~SolidFill() override;

    void paint(juce::Graphics& g) override;
    bool coversItsBounds() override;

    juce::Colour colour{0x00000000};
    std::string colourId;
    AssetScheme::Scheme scheme;
};

class SolidFillStroke : public juce::Component
{
public:
    explicit SolidFillStroke(const std::string& colourName);
    ~SolidFillStroke() override;

    // Fills with the named colour, then outlines the bounds in strokeColour,
    // thickness 2.
    void paint(juce::Graphics& g) override;

    // Set it directly, then repaint.
    juce::Colour strokeColour{0xff323262};
    std::string colourId;
    AssetScheme::Scheme scheme;
};
} // namespace TQ::GUI::Generic

namespace TQ::GUI::Plugins::Tambrix
{
// The product's outlined panel: the outline goes dark grey in the dark skin.
class TXSolidFillStroke : public Generic::SolidFillStroke
{
public:
    explicit TXSolidFillStroke(const std::string& colourName);
};
} // namespace TQ::GUI::Plugins::Tambrix
