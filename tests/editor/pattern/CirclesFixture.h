#pragma once

// An instrument state with its undo history, and the lanes area of its first
// pattern inside a test root that carries the history: what the step views'
// tests drive. Mouse events are made here and handed to the lanes area as
// JUCE would (it alone takes the mouse); held keys come from a manual key
// source.

#include "editor/pattern/circles/SeqsDisplay.h"
#include "editor/pattern/circles/StepHelpers.h"

#include "gui/base/keyboard/KeySource.h"
#include "instrument/state/State.h"
#include "plugin/undo/UndoManager.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include "foundation/threads/Threads.h"

#include <gtest/gtest.h>

#include <memory>

namespace CirclesTest
{
using namespace TQ::GUI::Sequencer;
using TQ::Audio::Plugins::Tambrix::State;
using TQ::Sequencer::Modifiers::EventsContainer;
using TQ::Sequencer::Modifiers::StepPulseSequencer;

// Lets everything posted so far run (posts run in order).
inline void settle()
{
    bool done = false;
    TQ::Threads::callAsync([&done] { done = true; });
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return done; }));
}

inline juce::MouseEvent makeEvent(juce::Component& target, juce::Point<float> p, juce::Point<float> down,
                                  juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), p, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                            &target, &target, juce::Time::getCurrentTime(), down, juce::Time::getCurrentTime(), 1,
                            p != down);
}

// A state whose first pattern shows in a 800 x 300 lanes area.
struct Circles : ::testing::Test
{
    Circles()
    {
        TQ::GUI::Keyboard::setKeySource(&keys);
        root.undo = &undo;
        root.setSize(800, 300);
        root.addAndMakeVisible(*display);
        display->setBounds(0, 0, 800, 300);
    }
    ~Circles() override { TQ::GUI::Keyboard::setKeySource(nullptr); }

    EventsContainer& container() { return state.sequencer.patterns.patterns[0]->container; }
    StepPulseSequencer& beat(int lane, int index) { return *container().lanes[std::size_t(lane)]->pulses[std::size_t(index)]; }
    TQ::Sequencer::UIState::State& ui() { return state.uiState; }

    // The centre of beat `index` of lane `lane`, and a point in its step `step`
    // of n, in the display's coordinates.
    juce::Point<float> centreOf(int lane, int index)
    {
        auto& scaled = *display->rows[std::size_t(lane)]->content.display.pizzas[std::size_t(index)];
        return display->getLocalPoint(&scaled.pizza, scaled.pizza.getLocalBounds().getCentre()).toFloat();
    }
    juce::Point<float> stepPoint(int lane, int index, int step)
    {
        auto& scaled = *display->rows[std::size_t(lane)]->content.display.pizzas[std::size_t(index)];
        const auto n = float(scaled.pizza.slices.size());
        const float r = float(std::min(scaled.pizza.getWidth(), scaled.pizza.getHeight())) * 0.35f;
        // Sectors start at six o'clock and run clockwise.
        const float angle = (0.5f + (float(step) + 0.5f) / n) * juce::MathConstants<float>::twoPi;
        return centreOf(lane, index) + juce::Point<float>(r * std::sin(angle), -r * std::cos(angle));
    }

    void press(juce::Point<float> p, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        downAt = p;
        display->mouseDown(makeEvent(*display, p, p, mods));
    }
    void drag(juce::Point<float> p, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        display->mouseDrag(makeEvent(*display, p, downAt, mods));
    }
    void release(juce::Point<float> p, juce::ModifierKeys mods = {})
    {
        display->mouseUp(makeEvent(*display, p, downAt, mods));
    }
    void click(juce::Point<float> p, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        press(p, mods);
        release(p);
    }

    nlohmann::json json()
    {
        auto document = state.toJson(TQ::ReflectorOptions::undoSnapshot());
        document["Seq"]["Seq"].erase("Slots");
        return document;
    }
    int steps() { return undo.getIndex() + 1; }
    juce::String lastStep() { return undo.getHistory()[std::size_t(undo.getIndex())].name; }

    TQ::Test::TemporaryHome home;
    TQ::GUI::Keyboard::ManualKeySource keys;
    State state;
    TQ::Undo::Manager undo{state};
    TQ::Test::GUI::TestRoot root;
    std::unique_ptr<SeqsDisplay> display = std::make_unique<SeqsDisplay>(container(), state.uiState);
    juce::Point<float> downAt;
};
} // namespace CirclesTest
