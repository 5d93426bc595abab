#pragma once

// The product's continuous controls: drawn parts (handles, backgrounds,
// value labels, knobs) over invisible sliders bound to one parameter each,
// and the editable name box of the pattern list.
//
// Threads: message thread.

#include "editor/toolbar/widgets/Captions.h"

#include "gui/base/components/OptionalComp.h"
#include "gui/labels/CustomLabel.h"
#include "gui/meters/MeterBar.h"
#include "gui/skins/SolidFill.h"
#include "gui/sliders/Knobs.h"
#include "gui/widgets/Widget.h"

#include <functional>
#include <memory>

namespace TQ::GUI::Plugins::Tambrix
{
// A bar length: the value written over an invisible slider; every change
// asks the nearest update container to update.
class MeasureSlider : public Widget
{
public:
    explicit MeasureSlider(const Parameters::Connector& connector);
    void resized() override;

    Parameters::Connector connector;
    TransparentSlider slider;
    Labels::ParamValue label;

private:
    Parameters::Listener listener;
};

class VertSlider : public Widget
{
public:
    explicit VertSlider(const Parameters::Connector& connector);
    void resized() override;

    Parameters::Connector connector;
    OptionalComp background;
    VerticalSliderHandle handle;
    TransparentSlider slider;
    Generic::SolidFill fill;
};

class MiniSlider : public Widget
{
public:
    explicit MiniSlider(const Parameters::Connector& connector);
    void resized() override;

    Parameters::Connector connector;
    VertSlider slider;
};

class MiniVertSlider : public Widget
{
public:
    explicit MiniVertSlider(const Parameters::Connector& connector);
    void resized() override;

    Parameters::Connector connector;
    OptionalComp holder;
};

class MiniHorizSlider : public Widget
{
public:
    explicit MiniHorizSlider(const Parameters::Connector& connector);
    void resized() override;

    Parameters::Connector connector;
    OptionalComp holder;
};

// The pan control, placed by "Panner": a mini horizontal slider on the
// desktop, a bipolar bar with its value on the tablet.
class Panner : public Widget
{
public:
    explicit Panner(const Parameters::Connector& connector);
    void resized() override;

    Parameters::Connector connector;
    OptionalComp holder;
};

// A knob over its background with a caption ("KnobText", "KnobSize").
class KnobLabel2 : public Widget
{
public:
    KnobLabel2(const Parameters::Connector& connector, const juce::String& text);
    void resized() override;

    Parameters::Connector connector;
    juce::String text;
    OptionalComp holder;
    ControlLabel label;
};

// The volume slider with the pad's level meter beside it ("VolumeMeter").
class SliderMeter : public Widget
{
public:
    SliderMeter(const Parameters::Connector& volume, Audio::LevelMeterSource& level);
    void resized() override;

    Parameters::Connector connector;
    Audio::LevelMeterSource& level;
    VerticalSliderHandle handle;
    TransparentSlider slider;
    OptionalComp background;
    Visualizers::MeterBar meter;
};

// A pad's MIDI note while mapping is on: the note over a background, dragged
// through an invisible slider or typed after a double click anywhere on it
// (a note name or a number, clamped by the parameter to 0..127).
class MidiPad : public Widget
{
public:
    explicit MidiPad(const Parameters::Connector& connector);
    ~MidiPad() override;

    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void resized() override;

    Parameters::Connector connector;
    Labels::ParamValue label;
    TransparentSlider slider;
    OptionalComp background;
};

// An editable one-line name. Showing: a caption of the edited string, which
// follows changes made elsewhere within a tick. Editing: a text editor over
// a working copy. Return and focus loss commit, Escape restores; the switch
// back is posted (the editor's own key or focus handler is still running)
// and happens once per edit, whichever of them arrive.
// A press anywhere outside the editor ends an edit as its focus loss
// would: a click on a component that takes no keyboard focus leaves the
// focus where it was.
class TextEntryBox : public Widget
{
public:
    explicit TextEntryBox(juce::String& text);
    ~TextEntryBox() override;

    void startEditing();
    void textChanged();
    void resized() override;

    bool isEditing() const { return editing; }
    juce::TextEditor* getEditor() const { return dynamic_cast<juce::TextEditor*>(holder.getComp()); }
    CustomLabel* getLabel() const { return dynamic_cast<CustomLabel*>(holder.getComp()); }

private:
    void finishEditing(int edit, bool commit);
    void pressedAnywhere(const juce::MouseEvent& e);
    void stopWatchingClicks();

    struct ClickWatcher : juce::MouseListener
    {
        explicit ClickWatcher(TextEntryBox& b) : box(b) {}
        void mouseDown(const juce::MouseEvent& e) override { box.pressedAnywhere(e); }
        TextEntryBox& box;
    };

    juce::String* edited;
    juce::String working;
    OptionalComp holder;
    std::unique_ptr<Events::ValueListenerDetails::Listener<juce::String>> listener;
    bool editing = false;
    bool watchingClicks = false;
    int editNumber = 0;
    std::function<void()> commitOnClick;
    ClickWatcher clickWatcher{*this};
};
} // namespace TQ::GUI::Plugins::Tambrix
