#pragma once

// Value tooltips: while a control is pressed, a small label with its
// parameter's value pops up just above it (there is no hover delay). A mouse
// double-click or a touch long press opens the label's text entry; a touch
// double tap resets the parameter to its default (one gesture, one undo
// step). Which label is made, and where it goes, is the nearest Holder's
// choice (the editor). The label listens to the control and to everything
// inside it (a knob's inner slider takes the mouse), except its own popup.
//
// Threads: message thread.

#include "gui/labels/CustomLabel.h"
#include "gui/popups/PopupComp.h"
#include "gui/widgets/Widget.h"

namespace TQ::GUI
{
class DynamicImage;
}

namespace TQ::GUI::ToolTips
{
class ValueLabel : public Widget
{
public:
    explicit ValueLabel(const Parameters::Connector& connector);

    void resized() override;

    Labels::ParamValue value;
};

class DummyValueLabel : public ValueLabel
{
public:
    using ValueLabel::ValueLabel;
    void paint(juce::Graphics& g) override;
};

class ValueLabelWithBackground : public ValueLabel
{
public:
    ValueLabelWithBackground(const Parameters::Connector& connector, const juce::String& imageName,
                             const juce::String& fontName);
    ~ValueLabelWithBackground() override;

    std::unique_ptr<DynamicImage> background;
};

class Holder
{
public:
    virtual ~Holder() = default;
    // A new value label (the caller owns it).
    virtual ValueLabel* createValueLabel(Parameters::Connector& connector)
    {
        return new DummyValueLabel(connector);
    }
    // x, y offset and size as shares of the holder's size.
    virtual juce::Rectangle<float> getValueLabelRect() { return {0.0f, -0.08f, 0.06f, 0.06f}; }
};

class Label : public juce::MouseListener
{
public:
    Label(juce::Component& control, const Parameters::Connector& connector);
    ~Label() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;

    void showValueLabel();
    void showTextEditor();

    ValueLabel* getValueLabel() const { return dynamic_cast<ValueLabel*>(popup.getComp()); }
    PopupComp& getPopup() { return popup; }

    bool placedByParent = false;
    juce::Rectangle<float> relativeRect;

private:
    bool isFromPopup(const juce::MouseEvent& e) const;
    Holder* findHolder() const;
    juce::Component* findHolderComponent() const;

    juce::Component& control;
    Parameters::Connector connector;
    PopupComp popup;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
} // namespace TQ::GUI::ToolTips
