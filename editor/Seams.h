#pragma once

// Stand-ins for product widgets whose own classes are still being built
// with the widget kit: a caption in the control-label style, a captioned
// rectangle button and a picture toggle showing one of six pictures per
// state. Each is replaced by the kit's class once that lands; they keep the
// kit's constructor shapes so that the swap touches only this file.
//
// Threads: message thread.

#include "gui/buttons/ParamToggle.h"
#include "gui/buttons/TransparentToggle.h"
#include "gui/images/Images.h"

#include "editor/EditorLooks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace TQ::GUI::Plugins::Tambrix
{
// Text in "Montserrat-SemiBold.ttf", colour 0xffd7dbf6, at a height relative
// to the editor's (0.025 on the desktop, 0.028 in the tablet layout), centred.
class CaptionLabel : public juce::Component
{
public:
    explicit CaptionLabel(const juce::String& text);
    void paint(juce::Graphics& g) override;

    juce::String text;
    float relativeHeight;
    juce::Colour colour{0xffd7dbf6};
    juce::String fontName = "Montserrat-SemiBold.ttf";
    juce::Justification justification = juce::Justification::centred;
};

// A caption over a rounded face with its own hover and pressed looks; a click
// runs the callback (which may delete the button).
class CaptionButton : public juce::Component
{
public:
    CaptionButton(const juce::String& caption, const CallbackFunc& onClick);
    void resized() override;
    void paint(juce::Graphics& g) override;

    Buttons::TransparentToggle toggle;
    CaptionLabel label;

private:
    Events::Listener stateListener;
};

// An invisible toggle under one of six pictures (on, off, on-hover,
// off-hover, on-pressed, off-pressed; an empty name falls back to the
// normal picture of the same value, then to the other value's).
class PictureToggle : public juce::Component
{
public:
    explicit PictureToggle(const CallbackFunc& onClick);
    ~PictureToggle() override;

    void setImages(const PictureNames& names);
    // Binds the toggle to a boolean parameter: one gesture and undo step per
    // click for an undoable one; the picture follows the parameter.
    void bind(const Parameters::Connector& connector);
    void resized() override;
    // The picture name shown now.
    juce::String getShownName() const { return shown; }
    void refresh();

    Buttons::TransparentToggle toggle;

private:
    std::array<juce::String, 6> names;
    juce::String shown;
    std::unique_ptr<SVGImage> picture;
    std::unique_ptr<Buttons::ParamToggleConnector> connector;
    Events::Listener stateListener;
};
} // namespace TQ::GUI::Plugins::Tambrix
