/*
 * Wraps value controls in pictures, captions and meters, and provides a text box edited in place.
 * The slider widgets share one pattern: a connector feeds the control and its picture, and
 * children are added from back to front. TextEntryBox swaps a label and an editor in one holder;
 * its edits end through posted calls that carry an edit number, so late or repeated endings are
 * dropped.
 */
#include "editor/toolbar/widgets/Sliders.h"
#include "editor/toolbar/widgets/ValueBars.h"

#include "foundation/files/DevFolder.h"
#include "foundation/threads/Threads.h"
#include "gui/base/layout/Layout.h"
#include "gui/base/undo/UndoLookup.h"
#include "gui/images/ImageMaps.h"
#include "gui/labels/TextEditors.h"
#include "gui/skins/Skins.h"

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
void placeIn(juce::Component& c, juce::Component& parent, float x, float y, float w, float h)
{
    Utils::placeWithin(c, {0, 0}, {(float) parent.getWidth(), (float) parent.getHeight()}, {x, y}, {w, h},
                       Utils::stretchToFit, 1.0);
}

Binaries::Resource image(const char* name)
{
    return {name, "BinaryData"};
}

// The widgets below ask this in their constructors, so one already built keeps the pictures of the
// skin it started with.
bool dark()
{
    return Skins::isDarkMode();
}
} // namespace

MeasureSlider::MeasureSlider(const Parameters::Connector& c)
    : connector(c), slider(connector), label(connector), listener(connector, [this] {
          // A change can arrive while the widget has no parent, when there is no container above
          // it to find.
          if (getParentComponent() != nullptr)
              if (auto* container = findUpdateContainer(this))
                  container->update();
      })
{
    addAndMakeVisible(slider);
    addAndMakeVisible(label);
    label.relativeHeight = 0.028f;
    label.repaint();
}

void MeasureSlider::resized()
{
    slider.setBounds(getLocalBounds());
    label.setBounds(getLocalBounds());
}

VertSlider::VertSlider(const Parameters::Connector& c)
    : connector(c), handle(connector, image("SliderHandle.svg")), slider(connector), fill("SliderBox")
{
    slider.setSliderStyle(juce::Slider::LinearBarVertical);
    // A press does not jump the value: drags are relative, so Shift is finer.
    slider.setSliderSnapsToMousePosition(false);
    background.setImage(dark() ? "DarkModeVertSliderBack.svg" : "SliderBack.svg");
    background.setInterceptsMouseClicks(false, false);
    fill.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(fill);
    addAndMakeVisible(background);
    addAndMakeVisible(handle);
    // Topmost and as large as the widget, so a drag can start anywhere on it, not just on the
    // handle's picture.
    addAndMakeVisible(slider);
}

void VertSlider::resized()
{
    placeIn(background, *this, 0.29f, 0.0f, 0.5f, 1.0f);
    placeIn(handle, *this, 0.11f, 0.0f, 0.8f, 1.0f);
    slider.setBounds(getLocalBounds());
    // The well lies under the rail: over the whole widget it showed as a
    // box twice the rail's width wherever the panel behind has another colour.
    fill.setBounds(background.getBounds());
}

MiniSlider::MiniSlider(const Parameters::Connector& c) : connector(c), slider(connector)
{
    addAndMakeVisible(slider);
}

void MiniSlider::resized()
{
    slider.setBounds(getLocalBounds());
}

MiniVertSlider::MiniVertSlider(const Parameters::Connector& c) : connector(c)
{
    holder.setVerticalSlider(connector, image(dark() ? "DarkModeVertSliderBack.svg" : "MiniSliderBack.svg"),
                             image("MiniSliderHandle.svg"));
    addAndMakeVisible(holder);
}

void MiniVertSlider::resized()
{
    holder.setBounds(getLocalBounds());
}

MiniHorizSlider::MiniHorizSlider(const Parameters::Connector& c) : connector(c)
{
    holder.setHorizontalSlider(connector,
                               image(dark() ? "DarkModeMiniSliderBack.svg" : "MiniSliderBackHoriz.svg"),
                               image("MiniSliderHandle.svg"));
    addAndMakeVisible(holder);
}

void MiniHorizSlider::resized()
{
    holder.setBounds(getLocalBounds());
}

Panner::Panner(const Parameters::Connector& c) : connector(c)
{
    // Both branches drive the same parameter; only the control shown differs.
    if (DevFolder::isMobileForced())
        holder.setComp(std::make_unique<BipolarHorizontalPowerBar>(connector));
    else
        holder.setHorizontalSlider(connector,
                                   image(dark() ? "DarkModeMiniSliderBackHoriz.svg" : "MiniSliderBackHoriz.svg"),
                                   image("MiniSliderHandle.svg"));
    addAndMakeVisible(holder);
}

void Panner::resized()
{
    place(holder, "Panner");
}

KnobLabel2::KnobLabel2(const Parameters::Connector& c, const juce::String& t) : connector(c), text(t), label(text)
{
    const auto knob = image(dark() ? "DarkModeKnobHandle.svg" : "SampleKnobHandle.svg");
    const auto back = image(dark() ? "DarkModeKnobBack.svg" : "SampleKnobBack.svg");
    // The two angles are the ends of the knob's turn, 270 degrees in all and symmetric about zero.
    holder.setComp(std::make_unique<KnobWithBackground>(connector, back, knob, -135.0f, 135.0f));
    addAndMakeVisible(holder);
    addAndMakeVisible(label);
}

void KnobLabel2::resized()
{
    place(label, "KnobText");
    place(holder, "KnobSize");
}

SliderMeter::SliderMeter(const Parameters::Connector& volume, Audio::LevelMeterSource& source)
    : connector(volume), level(source), handle(connector, image("SliderHandle.svg")), slider(connector),
      meter(level)
{
    background.setImage(dark() ? "DarkModeVertSliderBack.svg" : "SliderBack.svg");
    background.setInterceptsMouseClicks(false, false);
    meter.setInterceptsMouseClicks(false, false);
    // Back to front: the meter is drawn over the rail, the handle over the meter, and the slider
    // on top takes the mouse.
    addAndMakeVisible(background);
    addAndMakeVisible(meter);
    addAndMakeVisible(handle);
    addAndMakeVisible(slider);
}

void SliderMeter::resized()
{
    place(meter, "VolumeMeter");
    background.setBounds(getLocalBounds());
    slider.setBounds(getLocalBounds());
    handle.setBounds(getLocalBounds());
}

MidiPad::MidiPad(const Parameters::Connector& c) : connector(c), label(connector), slider(connector)
{
    label.colour = juce::Colour(0xffd7dbf6);
    label.relativeHeight = 0.03f;
    background.setImage(dark() ? "DarkModeMidiPadBack.svg" : "MidiPadBack.svg");
    background.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(background);
    addAndMakeVisible(label);
    addAndMakeVisible(slider);
    // The slider covers the pad: its double clicks must reach the pad too.
    slider.addMouseListener(this, false);
}

MidiPad::~MidiPad()
{
    // The slider is a member and outlives this body, so it must not keep the pad as a listener
    // while the rest is torn down.
    slider.removeMouseListener(this);
}

void MidiPad::mouseDoubleClick(const juce::MouseEvent&)
{
    // A double click during an edit leaves the open editor and its text as they are.
    if (!label.isEditing())
        label.showTextEditor();
}

void MidiPad::resized()
{
    place(label, "MidiNote");
    place(background, "MidiPadBack");
    slider.setBounds(getLocalBounds());
}

// Keeps a pointer to the caller's string, not a copy, so the string must outlive the box.
TextEntryBox::TextEntryBox(juce::String& text) : edited(&text)
{
    listener = std::make_unique<Events::ValueListenerDetails::Listener<juce::String>>(
        *edited, [this] { textChanged(); }, true);
    addAndMakeVisible(holder);
}

TextEntryBox::~TextEntryBox()
{
    // The desktop holds a bare pointer to clickWatcher, so it has to be taken off before the
    // member goes.
    stopWatchingClicks();
    // The editor may lose its focus as it goes: nothing may answer that.
    if (auto* editor = getEditor())
    {
        editor->onReturnKey = nullptr;
        editor->onEscapeKey = nullptr;
        editor->onFocusLost = nullptr;
    }
}

void TextEntryBox::textChanged()
{
    // A rename made elsewhere while the user types waits for the edit's end.
    if (editing)
        return;
    // Setting the label also removes whatever the holder had, which is how finishEditing gets rid
    // of the editor.
    auto label = std::make_unique<HeaderLabel>(*edited);
    setControlFont(*label);
    holder.setComp(std::move(label));
}

void TextEntryBox::startEditing()
{
    if (editing)
        return;
    // Typing goes to this copy; the real string stays untouched until a commit, so Escape has
    // nothing to undo.
    working = *edited;
    auto editor = std::make_unique<StringEditor>();
    editor->setTextRef(working);
    editor->setMultiLine(false);
    editor->setSelectAllWhenFocused(true);
    // Measured once, when the edit starts: a box 100 high gives 30-high text, and a later resize
    // does not change it.
    editor->setFont(getControlTypeface().withHeight(0.3f * (float) getHeight()));
    editor->textColour = juce::Colour(0xffd7dbf6);
    editor->applyColourToAllText(editor->textColour);
    editor->setColour(juce::TextEditor::textColourId, editor->textColour);
    // Over the panel, outlined faintly in the text colour.
    editor->setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor->setColour(juce::TextEditor::outlineColourId, editor->textColour.withAlpha(0.4f));
    editor->setColour(juce::TextEditor::focusedOutlineColourId, editor->textColour.withAlpha(0.7f));
    editor->setColour(juce::TextEditor::highlightColourId, editor->textColour.withAlpha(0.25f));

    // Identifies this edit in the calls posted below. If Return and focus loss both post for edit
    // 1 and edit 2 begins before the second call runs, 1 no longer matches and the new edit goes
    // on.
    const int edit = ++editNumber;
    SafePointer<TextEntryBox> self(this);
    // Builds a callback that only posts the ending. finishEditing destroys the editor, which must
    // not happen inside the editor's own callback; the SafePointer covers the box going first.
    const auto post = [self, edit](bool commit) {
        return [self, edit, commit] {
            Threads::callAsync([self, edit, commit] {
                if (self != nullptr)
                    self->finishEditing(edit, commit);
            });
        };
    };
    editor->onReturnKey = post(true);
    editor->onEscapeKey = post(false);
    editor->onFocusLost = post(true);
    commitOnClick = post(true);

    // Taken before the move below empties the unique_ptr.
    auto* shown = editor.get();
    // Set before the editor goes in, so that a text change from elsewhere cannot replace it with a
    // label.
    editing = true;
    // From the next event on, so the press that may have started the edit
    // does not end it.
    Threads::callAsync([self, edit] {
        // By the time this runs the edit may be over, or another one begun; registering then would
        // leave a watcher with no edit to end it.
        if (self == nullptr || !self->editing || self->editNumber != edit || self->watchingClicks)
            return;
        juce::Desktop::getInstance().addGlobalMouseListener(&self->clickWatcher);
        self->watchingClicks = true;
    });
    holder.setComp(std::move(editor));
    // JUCE expects a component to be on screen when it asks for keyboard focus.
    if (isShowing())
        shown->grabKeyboardFocus();
}

void TextEntryBox::finishEditing(int edit, bool commit)
{
    // Return then focus loss, or Escape then focus loss, end one edit once.
    if (!editing || edit != editNumber)
        return;
    stopWatchingClicks();
    auto* editor = getEditor();
    if (editor != nullptr)
    {
        working = editor->getText();
        // Detached before textChanged() destroys the editor, whose loss of focus would otherwise
        // post another ending.
        editor->onReturnKey = nullptr;
        editor->onEscapeKey = nullptr;
        editor->onFocusLost = nullptr;
    }
    // Cleared before the string is written, because textChanged returns early while it is set and
    // the label would not come back.
    editing = false;
    if (commit)
        *edited = working;
    working.clear();
    // Called directly because after Escape the string has not changed, so no notification would
    // bring the label back.
    textChanged();
}

void TextEntryBox::resized()
{
    holder.setBounds(getLocalBounds());
}

// Ends the edit on presses that leave the focus where it is, such as one on a component that does
// not take keyboard focus. Presses in the editor or its children are part of the edit and ignored.
void TextEntryBox::pressedAnywhere(const juce::MouseEvent& e)
{
    auto* editor = getEditor();
    if (!editing || editor == nullptr || e.eventComponent == nullptr)
        return;
    if (e.eventComponent == editor || editor->isParentOf(e.eventComponent))
        return;
    if (commitOnClick)
        commitOnClick();
}

void TextEntryBox::stopWatchingClicks()
{
    // Makes a second call harmless: both finishEditing and the destructor come here, and an edit
    // may end before the watcher was ever registered.
    if (!watchingClicks)
        return;
    watchingClicks = false;
    juce::Desktop::getInstance().removeGlobalMouseListener(&clickWatcher);
}
} // namespace TQ::GUI::Plugins::Tambrix
