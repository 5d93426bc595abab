#pragma once

// The clip view: the multi-sequence form of the pattern module's grid. Every
// pattern of the list is one clip on a time line, back to back in list order,
// drawn as a miniature of its lanes under its name; the clips are the events
// of a piano roll and are selected, moved, stretched and deleted there. The
// clip list belongs to the view: made from the pattern list when the view is
// built, never saved, never written back.
//
// A clip's offset is the beat of its pattern shown at its left edge: 0 when
// the view is built, moved along when the clip's left edge is dragged.
//
// Threads: message thread only.

#include "editor/pattern/circles/SeqsDisplay.h"
#include "editor/pattern/pianoroll/PianoRollEditor.h"

#include "gui/labels/TextEditors.h"
#include "instrument/state/State.h"
#include "sequencer/lanes/LoopFitter.h"

#include <memory>

namespace TQ::GUI::Plugins::Tambrix
{
using TQ::Sequencer::Modifiers::LoopFitter;

// A pattern's miniature: its name above its lanes.
class PianoRollEventContainer : public Widget
{
public:
    PianoRollEventContainer(LoopFitter& pattern, TQ::Sequencer::UIState::State& uiState);
    ~PianoRollEventContainer() override;
    void resized() override;

    Sequencer::SeqsDisplay lanes;
    TextDisplay name;
};

// One clip's window onto its pattern: the pattern drawn at the clip's scale
// and shifted by the clip's offset; the rest is clipped away.
class ScrolledContainer : public Widget
{
public:
    ScrolledContainer(TQ::Sequencer::PianoRoll::Event& event, LoopFitter& pattern,
                      TQ::Sequencer::UIState::State& uiState);
    ~ScrolledContainer() override;
    void resized() override;

    TQ::Sequencer::PianoRoll::Event& event;
    LoopFitter& pattern;
    PianoRollEventContainer content;

private:
    std::unique_ptr<Events::ValueListenerDetails::Listener<Ranges::Span<double>>> spanListener;
};

class MultiSeqController : public Sequencer::PianoRoll::Controller
{
public:
    MultiSeqController(TQ::Sequencer::PianoRoll::TimedEvents& events, TQ::Sequencer::UIState::State& uiState);
    std::unique_ptr<juce::Component> createComponent(int index) override;

    TQ::Sequencer::UIState::State& uiState;
};

class MultiSeq : public Widget
{
public:
    explicit MultiSeq(Audio::Plugins::Tambrix::State& state);
    ~MultiSeq() override;
    void resized() override;

    Sequencer::PianoRoll::Editor& getEditor() const;

    Audio::Plugins::Tambrix::State& state;
    TQ::Sequencer::PianoRoll::TimedEvents events;
    MultiSeqController controller;
    OptionalComp editorHolder;
};
} // namespace TQ::GUI::Plugins::Tambrix
