#pragma once

// The toolkit's text entry widgets. DefaultLabel is a juce::Label whose font
// follows its own height. StringEditor is a single-line editor in the shared
// look (a white caret) that can be bound to a juce::String: typing writes the
// string at once and a change of the string elsewhere shows within one tick
// of the shared timer. StringEditorOwner is bound to a string of its own.
// TextEditor follows a string of its own; TextDisplay is a read-only text.
//
// Threads: message thread.

#include "foundation/events/ValueListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace TQ::GUI
{
class DefaultLabel : public juce::Label
{
public:
    using juce::Label::Label;

    void resized() override;

    float fontHeightFactor = 0.6f;
};

// One process-wide look of the text editors: JUCE's caret, in white.
class StringEditorLnF : public juce::LookAndFeel_V4
{
public:
    static StringEditorLnF& getInstance();

    juce::CaretComponent* createCaretComponent(juce::Component* keyFocusOwner) override;
};

class StringEditor : public juce::TextEditor
{
public:
    StringEditor();
    ~StringEditor() override;

    // Binds the editor to the string (replacing an earlier binding); the
    // editor shows it at once.
    void setTextRef(juce::String& ref);

    virtual juce::Colour getTextColour() { return textColour; }

    void visibilityChanged() override;
    // Pasted text comes from the clipboard's bytes: made valid text first.
    void insertTextAtCaret(const juce::String& newText) override;

    juce::Colour textColour{0xffffffff};

private:
    void applyTextColour();

    juce::String* textRef = nullptr;
    std::unique_ptr<Events::ValueListenerDetails::Listener<juce::String>> textListener;
};

class StringEditorOwner : public StringEditor
{
public:
    StringEditorOwner() { setTextRef(text); }

    juce::String text;
};

class TextEditor : public juce::TextEditor
{
public:
    TextEditor();
    // Pasted text comes from the clipboard's bytes: made valid text first.
    void insertTextAtCaret(const juce::String& newText) override;

    juce::String text;
    juce::Colour textColour{0xffffffff};

private:
    Events::ValueListenerDetails::Listener<juce::String> textListener;
};

// A read-only display of a text it owns.
class TextDisplay : public juce::TextEditor
{
public:
    TextDisplay();

    void setOwnedText(const juce::String& newText);

    juce::String text;
};
} // namespace TQ::GUI
