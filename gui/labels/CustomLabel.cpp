/*
 * Draws text at a relative font height and, for parameters, swaps in an inline editor. text holds
 * the raw string and shownText what textFunc made of it, which is what gets painted. An edit goes
 * from showTextEditor through a posted commitEditor to the connector, and a change reported to the
 * parameter listener refreshes the label through updateText.
 */
#include "gui/labels/CustomLabel.h"

#include "gui/base/layout/Layout.h"
#include "gui/images/ImageMaps.h"
#include "gui/sliders/TransparentSlider.h"

#include "foundation/threads/Threads.h"

namespace TQ::GUI
{
// textFunc is declared before shownText, so its default is in place when the first text is
// converted.
CustomLabel::CustomLabel(const juce::String& t) : text(t), shownText(textFunc(t))
{
    setPaintingIsUnclipped(true);
}

std::function<juce::String(const juce::String&)> CustomLabel::getDefaultTextFunc()
{
    return [](const juce::String& t) { return t; };
}

void CustomLabel::setText(const juce::String& newText)
{
    text = newText;
    shownText = textFunc(text);
    repaint();
}

void CustomLabel::paint(juce::Graphics& g)
{
    g.setColour(colour);
    g.setFont(font);
    Utils::drawTextRelative(g, shownText, *this, justification, relativeHeight);
}

// The address of the string is kept, so the string must outlive the label.
DynamicLabel::DynamicLabel(const juce::String& watched)
    : CustomLabel(watched), textRef(&watched), textListener(watched, [this] { setText(*textRef); }, false)
{
}

namespace Labels
{
ParamValue::ParamValue(const Parameters::Connector& c)
    : connector(c), listener(c, [this] { updateText(); })
{
    // Set before updateText runs below, since calling an empty std::function throws. The float is
    // ignored here; the connector does the formatting.
    getTextFunc = [this](float) { return connector.getCurrentValueAsText(); };
    setInterceptsMouseClicks(false, false);
    addAndMakeVisible(editorHost);
    const auto typeface = Binaries::StaticFontMap::getTypeface("Montserrat-Regular.ttf");
    font = typeface;
    relativeHeight = 0.019f;
    colour = juce::Colour(0xffd7dbf6);
    updateText();
}

ParamValue::~ParamValue()
{
    // An editor losing its focus while it goes must not commit into a label
    // that is half destroyed.
    if (auto* editor = getEditor())
    {
        editor->onFocusLost = nullptr;
        editor->onReturnKey = nullptr;
        editor->onEscapeKey = nullptr;
    }
    editorHost.clearComp();
}

void ParamValue::updateText()
{
    text = getTextFunc(connector.getValue());
    shownText = textFunc(text);
    repaint();
}

juce::TextEditor* ParamValue::createEditor()
{
    auto* editor = new StringEditor();
    editor->setFont(font);
    return editor;
}

void ParamValue::showTextEditor()
{
    setInterceptsMouseClicks(false, true);
    // A replacement createEditorFunc must return a non-null editor, since it is dereferenced at
    // once.
    auto* editor = createEditorFunc();
    // Posted: the editor's key handler is still running when these are
    // called, and the commit deletes the editor with its callbacks.
    SafePointer<ParamValue> self(this);
    const auto commit = [self] {
        Threads::callAsync([self] {
            if (self != nullptr)
                self->commitEditor();
        });
    };
    editor->onReturnKey = commit;
    editor->onEscapeKey = commit;
    editor->onFocusLost = commit;
    editor->setText(getTextFunc(connector.getValue()), true);
    editor->setHighlightedRegion({0, editor->getTotalNumChars()});
    // The editor joins the component tree first, because JUCE gives keyboard focus to a component
    // that is showing.
    editorHost.setComp(editor);
    editor->grabKeyboardFocus();
    const auto start = onEditStart;
    start();
}

void ParamValue::commitEditor()
{
    auto* editor = getEditor();
    // Return, escape and focus loss may all arrive for one edit: commit once.
    if (editor == nullptr || committing)
        return;
    // Stays set while the new value is applied, so a nested commit returns early.
    committing = true;
    editor->onFocusLost = nullptr;
    // Code reacting to the new value may delete this label; the members below are then left alone.
    SafePointer<ParamValue> self(this);
    const auto typed = editor->getText();
    ParamEdits::setAsOneStep(connector, this, [this, typed] { connector.setValueFromText(typed); });
    if (self == nullptr)
        return;
    committing = false;
    // Once the editor is gone, a commit posted earlier for the same edit finds none and does
    // nothing.
    editorHost.clearComp();
    repaint();
    setInterceptsMouseClicks(false, false);
    const auto end = onEditEnd;
    end();
}

void ParamValue::paint(juce::Graphics& g)
{
    // Keeps the old value from showing behind the editor.
    if (isEditing())
        return;
    CustomLabel::paint(g);
}

void ParamValue::resized()
{
    Utils::placeWithin(editorHost, {0, 0}, {(float) getWidth(), (float) getHeight()}, {0, 0}, {1, 1},
                       Utils::stretchToFit, 1.0);
}
} // namespace Labels
} // namespace TQ::GUI
