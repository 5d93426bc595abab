#pragma once

// Labels whose font height is a share of the editor's reference height, so
// text scales with the window whatever the label's own height (text taller
// than the label is still drawn, centred on it). DynamicLabel follows a
// string owned elsewhere. ParamValue shows a parameter's value and lets the
// user type a new one into an inline editor: return, escape and focus loss
// all commit (once), as one host gesture and one undo step named after the
// parameter.
//
// Threads: message thread.

#include "gui/base/components/OptionalComp.h"
#include "gui/labels/TextEditors.h"

#include "foundation/events/ValueListener.h"
#include "plugin/parameters/ParamListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace TQ::GUI
{
class CustomLabel : public juce::Component
{
public:
    explicit CustomLabel(const juce::String& text = {});

    static std::function<juce::String(const juce::String&)> getDefaultTextFunc();

    void setText(const juce::String& newText);
    const juce::String& getText() const { return text; }
    const juce::String& getShownText() const { return shownText; }

    void paint(juce::Graphics& g) override;

    juce::Colour colour{0xffffffff};
    juce::Font font{14.0f};
    juce::Justification justification{juce::Justification::centred};
    float relativeHeight = 0.03f;
    std::function<juce::String(const juce::String&)> textFunc = getDefaultTextFunc();

protected:
    juce::String text;
    juce::String shownText;
};

class DynamicLabel : public CustomLabel
{
public:
    explicit DynamicLabel(const juce::String& watched);

private:
    const juce::String* textRef;
    Events::ValueListenerDetails::Listener<juce::String> textListener;
};

namespace Labels
{
class ParamValue : public CustomLabel
{
public:
    explicit ParamValue(const Parameters::Connector& connector);
    ~ParamValue() override;

    void updateText();
    juce::TextEditor* createEditor();
    void showTextEditor();
    void commitEditor();
    bool isEditing() const { return editorHost.getComp() != nullptr; }
    juce::TextEditor* getEditor() const { return dynamic_cast<juce::TextEditor*>(editorHost.getComp()); }

    void paint(juce::Graphics& g) override;
    void resized() override;

    std::function<juce::TextEditor*()> createEditorFunc = [this] { return createEditor(); };
    CallbackFunc onEditEnd;
    CallbackFunc onEditStart;
    std::function<juce::String(float)> getTextFunc;

    Parameters::Connector& getConnector() { return connector; }

private:
    OptionalComp editorHost;
    Parameters::Connector connector;
    Parameters::Listener listener;
    bool committing = false;
};

// The tempo display: the same label, written as a whole number.
class Bpm : public ParamValue
{
public:
    using ParamValue::ParamValue;
};
} // namespace Labels
} // namespace TQ::GUI
