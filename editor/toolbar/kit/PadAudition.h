#pragma once

// What makes a drum pad playable: DrumMousePlayer plays the pad's note while
// the mouse is held on a component and selects the pad; initFileDrag makes a
// component a drop target that loads a dropped audio file into one pad as an
// undoable step; PadMeter lights its bounds in the drum's colour with the
// pad's output level.
//
// Threads: message thread. Notes reach the audio thread through the kit's
// note queue; levels come back through the pad's meter atomics.

#include "gui/meters/MeterReader.h"
#include "gui/widgets/Widget.h"

#include "foundation/events/Broadcaster.h"

#include <string>

namespace TQ::Audio::DrumSampler
{
class Pad;
class Pads;
}

namespace TQ::Midi
{
class NoteQueue;
}

namespace TQ::Sequencer::UIState
{
class State;
}

namespace TQ::GUI::Plugins::Tambrix
{
// The drum type of an index 0 to 15 ("Kick" … "FX2"), and the names built
// from it: the colour id ("KickColor"), the icon ("KickIcon.svg") and the
// kit layout's pad entry ("KickPad"). Other indices give empty names.
juce::String getDrumTypeName(int index);
juce::String getDrumColourName(int index);
juce::String getDrumIconName(int index);
juce::String getDrumPadEntryName(int index);

// The outline of a pad's face in its bounds (the pad pictures' rounded
// rectangle), so that what lies over the face keeps its corners.
void fillPadShape(juce::Graphics& g, juce::Rectangle<int> bounds);

class DrumMousePlayer : public juce::MouseListener
{
public:
    // Listens to the component (which must outlive this player) from now on.
    DrumMousePlayer(Audio::DrumSampler::Pads& pads, int drumIndex, Midi::NoteQueue& queue, juce::Component& component,
                    Sequencer::UIState::State& uiState);
    ~DrumMousePlayer() override;

    // A press plays the note (at the editing state's velocity) and selects
    // the pad; Shift or a pad without a note does neither. The release ends
    // the note it started, at the pad's note as it is then.
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    // The pad's note now, or -1 when it has none.
    int getNote() const;
    bool isPlaying() const { return playing; }

    DrumMousePlayer(const DrumMousePlayer&) = delete;
    DrumMousePlayer& operator=(const DrumMousePlayer&) = delete;

private:
    Audio::DrumSampler::Pads& pads;
    const int drumIndex;
    Midi::NoteQueue& queue;
    juce::Component& component;
    Sequencer::UIState::State& uiState;
    bool playing = false;
};

namespace Helpers
{
// The component (a FileDragger, or nothing happens) repaints while a file
// hovers, and a drop loads the first dropped file into the pad in the
// background (CustomSampleLoad.h): a load that worked is one undo step,
// "Load Custom Sample"; a failed one changes nothing and says why.
void initFileDrag(juce::Component& component, Audio::DrumSampler::Pad& pad);

// The drop that initFileDrag installs, for a list of dropped paths: true
// when the first one's load has started. A path that is not absolute is
// refused with a warning; an empty list does nothing.
bool loadDroppedFile(juce::Component& component, Audio::DrumSampler::Pad& pad, const juce::StringArray& files);
} // namespace Helpers

// Fills its bounds with the drum's colour at an alpha that follows the level:
// none while silent, opaque from full scale, and already clearly lit by quiet
// hits (the shown level is skewed so that half of it is 90 %). Takes no clicks.
class PadMeter : public Widget
{
public:
    PadMeter(Audio::LevelMeterSource& source, int drumIndex);
    ~PadMeter() override;

    void paint(juce::Graphics& g) override;

    // The alpha 0…255 a reader value gives.
    static int alphaFor(float readerValue);
    // A change of the drawn alpha repaints when it is at least 1/alphaShare
    // of the brighter of the two alphas (0 and 255 are always drawn).
    static constexpr int alphaShare = 24;

    const std::string colourId;
    Visualizers::MeterReader reader;

    // The alpha painted now (the last level change that altered it).
    int getShownAlpha() const { return shownAlpha; }

private:
    // A level change repaints the pad only when it changes what is drawn.
    void levelChanged();

    int shownAlpha = 0;
    Events::Listener repaintListener;
};
} // namespace TQ::GUI::Plugins::Tambrix
