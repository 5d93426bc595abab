/*
 * Builds and paints a bar whose kind fixes both its fill and its drag direction. The listener only
 * asks for a repaint; paint then reads the parameter afresh, so no copy of the value is kept here.
 */
#include "editor/toolbar/widgets/ValueBars.h"

#include "foundation/files/DevFolder.h"
#include "gui/skins/Skins.h"

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
// The knobish kind is not listed, so it gets the same slider as the vertical ones.
bool isHorizontal(BarFill::Kind kind)
{
    return kind == BarFill::Kind::horizontal || kind == BarFill::Kind::bipolarHorizontal
           || kind == BarFill::Kind::bipolarHorizontalWhite;
}

} // namespace

std::unique_ptr<TransparentSlider> makeBarSlider(const Parameters::Connector& c, bool horizontal)
{
    if (horizontal)
        return std::make_unique<TransparentSliderHorizontal>(c);
    return std::make_unique<TransparentSlider>(c);
}

// The slider is made from k because kind is declared after it and is not yet set.
ValueBar::ValueBar(const Parameters::Connector& c, BarFill::Kind k, float desktopTextHeight, float tabletTextHeight)
    : connector(c), label(connector), slider(makeBarSlider(connector, isHorizontal(k))), kind(k), listener(connector, [this] { repaint(); }, true)
{
    label.relativeHeight = DevFolder::isMobileForced() ? tabletTextHeight : desktopTextHeight;
    label.repaint();
    label.colour = juce::Colour(0xffd7dbf6);
    label.repaint();
    // All mouse input goes to the slider.
    label.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(label);
    // Added after the label, so it lies above the text.
    addAndMakeVisible(*slider);
}

void ValueBar::resized()
{
    label.setBounds(getLocalBounds());
    slider->setBounds(getLocalBounds());
}

void ValueBar::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    // The skin is asked for only by the knobish kind.
    const bool darkSkin = kind == BarFill::Kind::knobish && Skins::isDarkMode();
    BarFill::paint(g, BarFill::compute(kind, connector.getValue(), bounds.getWidth(), bounds.getHeight(), darkSkin),
                   bounds);
}
} // namespace TQ::GUI::Plugins::Tambrix
