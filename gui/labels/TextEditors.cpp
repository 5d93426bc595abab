/*
 * Ties text editors to strings held by the program and passes text through Files::repairText
 * before JUCE gets it. StringEditor can be bound both ways: typing writes the bound string, and a
 * change of that string refreshes the editor. TextEditor follows its own text member, and
 * TextDisplay is a read-only view filled through setOwnedText.
 */
#include "gui/labels/TextEditors.h"

#include "foundation/files/OutsideText.h"
#include "foundation/singletons/Singleton.h"

namespace TQ::GUI
{
void DefaultLabel::resized()
{
    // The font height follows the label height, and the comparison below skips the font change and
    // repaint when nothing differs.
    const auto font = getFont().withHeight((float) getHeight() * fontHeightFactor);
    if (font != getFont())
    {
        setFont(font);
        repaint();
    }
    if (auto* editor = getCurrentTextEditor())
        editor->setBounds(0, 0, getWidth(), getHeight());
}

StringEditorLnF& StringEditorLnF::getInstance()
{
    static Singleton::Holder<StringEditorLnF> holder;
    return *holder.get();
}

juce::CaretComponent* StringEditorLnF::createCaretComponent(juce::Component* keyFocusOwner)
{
    auto* caret = juce::LookAndFeel_V4::createCaretComponent(keyFocusOwner);
    caret->setColour(juce::CaretComponent::caretColourId, juce::Colours::white);
    return caret;
}

StringEditor::StringEditor()
{
    setLookAndFeel(&StringEditorLnF::getInstance());
    // textRef is null until setTextRef binds a string; what is typed before that stays in the
    // editor alone.
    onTextChange = [this] {
        if (textRef != nullptr)
            *textRef = getText();
    };
    if (getJustificationType() != juce::Justification::centred)
    {
        setJustification(juce::Justification::centred);
        resized();
        repaint();
    }
}

StringEditor::~StringEditor()
{
    // Goes first, so a change to the bound string can't call into an editor that is being taken
    // apart.
    textListener.reset();
    setLookAndFeel(nullptr);
}

void StringEditor::applyTextColour()
{
    const auto colour = getTextColour();
    // JUCE keeps a colour with each stretch of text, so text already present has to be recoloured
    // explicitly.
    applyColourToAllText(colour, true);
    setColour(juce::TextEditor::textColourId, colour);
}

void StringEditor::setTextRef(juce::String& ref)
{
    // The string is kept by address and must outlive the binding; a second call replaces the
    // listener of the first.
    textRef = &ref;
    textListener = std::make_unique<Events::ValueListenerDetails::Listener<juce::String>>(
        ref,
        [this] {
            if (textRef == nullptr)
                return;
            // The bound string may come from a file's bytes; JUCE reads
            // text that is not UTF-8 past its end.
            const auto wanted = Files::repairText(*textRef);
            // The bound string already holds what was typed: nothing to do.
            if (getText() != wanted)
                setText(wanted, true);
            applyTextColour();
        },
        true);
}

// JUCE routes both typing and pasting through this method, so the repair covers the two of them.
void StringEditor::insertTextAtCaret(const juce::String& newText)
{
    juce::TextEditor::insertTextAtCaret(Files::repairText(newText));
}

void TextEditor::insertTextAtCaret(const juce::String& newText)
{
    juce::TextEditor::insertTextAtCaret(Files::repairText(newText));
}

void StringEditor::visibilityChanged()
{
    applyTextColour();
}

TextEditor::TextEditor()
    : textListener(
          text,
          [this] {
              setText(Files::repairText(text), false);
              // JUCE limits the position to the text length, so this puts the caret at the end.
              setCaretPosition(0x7fffffff);
          },
          true)
{
    setMultiLine(false);
    applyColourToAllText(textColour, true);
    setColour(juce::TextEditor::textColourId, textColour);
}

TextDisplay::TextDisplay()
{
    setMultiLine(true);
    setReadOnly(true);
    setPopupMenuEnabled(false);
}

void TextDisplay::setOwnedText(const juce::String& newText)
{
    // text keeps the string as given while the display gets the repaired form, so the two may
    // differ.
    text = newText;
    setText(Files::repairText(text), false);
}
} // namespace TQ::GUI
