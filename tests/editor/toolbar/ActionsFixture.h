#pragma once

// An instrument state with its undo history, a root component that carries
// the history and a view inside it that the actions are called from; helpers
// that let posted actions run and read the state as the history sees it.

#include "editor/toolbar/actions/BarHelpers.h"
#include "editor/toolbar/actions/LaneHelpers.h"
#include "editor/toolbar/actions/PatternHelpers.h"

#include "instrument/state/State.h"
#include "plugin/undo/UndoManager.h"
#include "sequencer/edits/BarClipboard.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include "foundation/threads/Threads.h"

#include <gtest/gtest.h>

namespace ActionsTest
{
using namespace TQ::GUI::Plugins::Tambrix;
using namespace TQ::Sequencer::Modifiers;
using TQ::Audio::Plugins::Tambrix::Patterns;
using TQ::Audio::Plugins::Tambrix::State;

// One editor over one state: the test root carries its history and counts
// its updates.
struct Editor
{
    Editor()
    {
        root.undo = &undo;
        root.addAndMakeVisible(*view);
    }
    State state;
    TQ::Undo::Manager undo{state};
    TQ::Test::GUI::TestRoot root;
    std::unique_ptr<juce::Component> view = std::make_unique<juce::Component>();

    Patterns& patterns() { return state.sequencer.patterns; }
    EventsContainer& container(int pattern = 0) { return patterns().patterns[std::size_t(pattern)]->container; }
    PatternRef ref(int pattern = 0) { return {patterns(), pattern}; }
    LaneRef lane(int laneIndex, int pattern = 0) { return {ref(pattern), laneIndex}; }
    // The state as the history keeps it, less the rendered playback slots,
    // which follow the patterns on the render timer.
    nlohmann::json json()
    {
        auto document = state.toJson(TQ::ReflectorOptions::undoSnapshot());
        document["Seq"]["Seq"].erase("Slots");
        return document;
    }
    // Steps up to the current one, and its name.
    int steps() { return undo.getIndex() + 1; }
    juce::String lastStep() { return undo.getHistory()[std::size_t(undo.getIndex())].name; }
};

// Lets everything posted so far run (posts run in order).
inline void settle()
{
    bool done = false;
    TQ::Threads::callAsync([&done] { done = true; });
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return done; }));
}

// Gives pattern 0 the bars and fits every lane's beats to them; beat i of
// lane l is marked by the note of its first step, 50 + 20 × l + i.
inline void shape(EventsContainer& c, Bars bars)
{
    c.time.bars = bars;
    for (std::size_t l = 0; l < c.lanes.size(); ++l)
    {
        c.lanes[l]->setPulses(bars);
        for (int i = 0; i < c.lanes[l]->pulses.count(); ++i)
            c.lanes[l]->pulses[std::size_t(i)]->steps[0].event.noteNum = 50 + 20 * int(l) + i;
    }
}

// Equal documents, or the patch between them as the failure message.
inline ::testing::AssertionResult sameJson(const nlohmann::json& a, const nlohmann::json& b)
{
    if (a == b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << nlohmann::json::diff(a, b).dump();
}

inline std::vector<int> marks(const TimedSteps& lane)
{
    std::vector<int> result;
    for (const auto& beat : lane.pulses)
        result.push_back(beat->steps.empty() ? -1 : beat->steps[0].event.noteNum);
    return result;
}

inline std::vector<double> lengths(const TimedSteps& lane)
{
    std::vector<double> result;
    for (const auto& beat : lane.pulses)
        result.push_back(beat->duration.getLength());
    return result;
}
} // namespace ActionsTest
