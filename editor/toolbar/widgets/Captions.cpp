/*
 * Gives labels one typeface, colour and relative size, and stacks such a label over an image
 * button with the same bounds. The style is set while a control is being built, so a constructor
 * that wants another look writes the caption's fields after the base or delegated constructor has
 * run.
 */
#include "editor/toolbar/widgets/Captions.h"

#include "foundation/files/DevFolder.h"
#include "gui/images/ImageMaps.h"

namespace TQ::GUI::Plugins::Tambrix
{
void setControlFont(CustomLabel& label)
{
    label.setInterceptsMouseClicks(false, false);
    label.font = getControlTypeface();
    label.colour = juce::Colour(0xffd7dbf6);
    label.relativeHeight = DevFolder::isMobileForced() ? 0.028f : 0.025f;
    label.repaint();
}

juce::Font getControlTypeface()
{
    return Binaries::StaticFontMap::getTypeface("Montserrat-SemiBold.ttf", "BinaryData");
}

HeaderLabel::HeaderLabel(const juce::String& text) : CustomLabel(text)
{
    setControlFont(*this);
}

ControlLabel::ControlLabel(const juce::String& text) : CustomLabel(text)
{
    setInterceptsMouseClicks(false, false);
    font = getControlTypeface();
    relativeHeight = DevFolder::isMobileForced() ? 0.02f : 0.017f;
    colour = juce::Colour(0xffd7dbf6);
}

RectangleButton::RectangleButton(const juce::String& text, const CallbackFunc& onClick)
    : RectangleButton("RectangleButton", text, onClick)
{
    // Runs after the delegated constructor has styled the caption, so these values replace the
    // SemiBold style; SmallRectangleButton enters through the other constructor and keeps that
    // typeface.
    caption.font = Binaries::StaticFontMap::getTypeface("Montserrat-Bold.ttf", "BinaryData");
    caption.colour = juce::Colours::white;
    caption.relativeHeight = 0.025f;
}

RectangleButton::RectangleButton(const char* className, const juce::String& text, const CallbackFunc& onClick)
    : caption(text), button(className, onClick)
{
    // The caption is added second so that it is painted over the picture; in the other order the
    // button would cover it.
    addAndMakeVisible(button);
    addAndMakeVisible(caption);
}

RectangleButton::~RectangleButton() = default;

void RectangleButton::resized()
{
    button.setBounds(getLocalBounds());
    caption.setBounds(getLocalBounds());
}

SmallRectangleButton::SmallRectangleButton(const juce::String& text, const CallbackFunc& onClick)
    : RectangleButton("SmallRectangleButton", text, onClick)
{
    getCaption().relativeHeight = 0.015f;
}
} // namespace TQ::GUI::Plugins::Tambrix
