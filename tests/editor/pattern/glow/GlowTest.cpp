// The play-head light follows the audio: the real processor renders 10 ms
// blocks under a host's play head (120 BPM, no swing), and after each block
// one tick of the shared timer runs. Every lit step must be the step that
// holds its beat's play position, and its note-on must already be in the
// MIDI output; stopping clears the light within a tick.

#include "editor/pattern/circles/SeqsDisplay.h"

#include "foundation/events/SharedTimer.h"
#include "instrument/processor/Processor.h"
#include "support/HostPlayHead.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
using namespace TQ;
using TQ::GUI::Sequencer::BeatSlice;
using TQ::GUI::Sequencer::SeqsDisplay;

constexpr double rate = 48000.0;
constexpr int block = 480;

struct Case
{
    const char* name;
    Sequencer::Modifiers::Bar bar;
    int laneBeats; // beats of lane 1; fewer than the bar's make a lane shorter than its pattern
};

// The note of lane l, beat b, step s: unique per step, so a note-on names it;
// above the pads' notes, which the output maps to the kit's own.
int noteOf(int lane, int beat, int step)
{
    return 60 + lane * 30 + beat * 6 + step;
}
} // namespace

class Glow : public ::testing::TestWithParam<Case>
{
};

TEST_P(Glow, LitStepsHoldThePlayPositionAndNeverLeadTheirNotes)
{
    const auto c = GetParam();
    TQ::Test::TemporaryHome home;
    Audio::Plugins::Tambrix::Processor processor(false);
    TQ::Test::HostPlayHead head;
    head.sampleRate = rate;
    processor.setPlayHead(&head);
    processor.getSampler().getStreamingThread().stop();
    processor.setRateAndBufferSizeDetails(rate, block);
    processor.prepareToPlay(rate, block);
    auto& state = processor.getState();
    state.sequencer.live.transport.swing->setValueNotifyingHost(0.5f); // no swing
    auto& container = state.sequencer.patterns.patterns[0]->container;
    container.time.bars = {c.bar};
    while (container.lanes.size() > 2)
        container.lanes.erase(container.lanes.end() - 1);
    const int stepCounts[] = {4, 3, 2, 5, 1, 4};
    for (int l = 0; l < 2; ++l)
    {
        auto& lane = *container.lanes[std::size_t(l)];
        lane.setPulses(container.time.bars);
        if (l == 1)
            while (lane.pulses.count() > c.laneBeats)
                lane.pulses.pop_back();
        for (int b = 0; b < lane.pulses.count(); ++b)
        {
            auto& beat = *lane.pulses[std::size_t(b)];
            beat.setNumSteps(stepCounts[(b + l) % 6]);
            for (int s = 0; s < int(beat.steps.size()); ++s)
            {
                beat.steps[std::size_t(s)].enabled = true;
                beat.steps[std::size_t(s)].event.noteNum = noteOf(l, b, s);
            }
        }
    }
    container.broadcaster.trigger();
    state.requestRender();
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !state.patternListener.getCurrent()->hasPendingRequest(); }));

    TQ::Test::GUI::TestRoot root;
    SeqsDisplay display(container, state.uiState);
    root.addAndMakeVisible(display);
    display.setBounds(root.getLocalBounds());

    std::set<int> sounded; // notes whose note-on has come out
    juce::AudioBuffer<float> buffer(juce::jmax(2, processor.getTotalNumOutputChannels()), block);
    juce::MidiBuffer midi;
    auto* timer = Events::SharedTimer::getInstance();
    head.playing = true;
    int litSeen = 0;
    for (int b = 0; b < 300; ++b)
    {
        midi.clear();
        processor.processBlock(buffer, midi);
        for (const auto meta : midi)
            if (meta.getMessage().isNoteOn())
                sounded.insert(meta.getMessage().getNoteNumber());
        head.samplePosition += block;
        timer->broadcaster.trigger();

        for (int l = 0; l < 2; ++l)
        {
            auto& lane = display.rows[std::size_t(l)]->content.display;
            for (std::size_t p = 0; p < lane.pizzas.size(); ++p)
            {
                auto& pizza = lane.pizzas[p]->pizza;
                const auto& playHead = *pizza.sequence.playHead;
                const bool playing = playHead.state.load() != Sequencer::NoteState::off;
                const double pos = playHead.position.load();
                for (std::size_t s = 0; s < pizza.slices.size(); ++s)
                {
                    const auto& slice = static_cast<BeatSlice&>(*pizza.slices[s]);
                    const auto& step = pizza.sequence.steps[s];
                    const bool holds = playing && step.time.start < pos && pos <= step.time.start + step.time.length;
                    ASSERT_EQ(slice.playHeadListener.lit, holds)
                        << c.name << ": block " << b << ", lane " << l << ", beat " << p << ", step " << s;
                    if (holds)
                    {
                        ++litSeen;
                        EXPECT_TRUE(sounded.count(step.event.noteNum) == 1)
                            << c.name << ": step lit before its note-on, block " << b << ", note "
                            << step.event.noteNum;
                    }
                }
            }
        }
        if (b % 50 == 49)
            sounded.clear(); // a new loop must sound its notes again
    }
    EXPECT_GT(litSeen, 100) << "the light moves";

    head.playing = false;
    midi.clear();
    processor.processBlock(buffer, midi);
    timer->broadcaster.trigger();
    for (auto& row : display.rows)
        for (auto& pizza : row->content.display.pizzas)
            for (auto& slice : pizza->pizza.slices)
                EXPECT_FALSE(static_cast<BeatSlice&>(*slice).playHeadListener.lit) << "a stop clears the light";
}

INSTANTIATE_TEST_SUITE_P(Bars, Glow,
                         ::testing::Values(Case{"4/4", {4, 4}, 4}, Case{"6/8", {6, 8}, 6},
                                           Case{"a lane shorter than its pattern", {4, 4}, 3}));
