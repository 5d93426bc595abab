#pragma once

// A piano roll of 9 rows over 8 beats on an 800 x 450 editor in a test root,
// with its own key table, and the events the tests add to it.

#include "CirclesFixture.h"

#include "editor/pattern/pianoroll/PianoRollEditor.h"

namespace PR = TQ::GUI::Sequencer::PianoRoll;
using TQ::Sequencer::PianoRoll::Event;

namespace CirclesTest
{
struct Roll : ::testing::Test
{
    Roll()
    {
        events.numRows = 9;
        events.length = 8.0;
        root.setSize(800, 450);
        root.addAndMakeVisible(editor);
        editor.setBounds(0, 0, 800, 450);
    }
    Event& add(int row, double start, double length)
    {
        auto e = std::make_unique<Event>();
        e->grid = {row, {start, length}};
        events.events.push_back(std::move(e));
        controller.eventsChanged.trigger();
        return *events.events.back();
    }
    juce::Rectangle<int> boundsOf(int i) { return editor.getLocalArea(&editor.eventsList, editor.eventsList.holders[std::size_t(i)]->getBounds()); }
    void down(juce::Point<float> p, juce::ModifierKeys m = juce::ModifierKeys::leftButtonModifier)
    {
        at = p;
        editor.mouseDown(makeEvent(editor, p, p, m));
    }
    void drag(juce::Point<float> p) { editor.mouseDrag(makeEvent(editor, p, at)); }
    void up(juce::Point<float> p) { editor.mouseUp(makeEvent(editor, p, at, {})); }

    TQ::Test::GUI::TestRoot root;
    TQ::GUI::Keyboard::KeyTable table;
    TQ::GUI::Keyboard::Map keyboard{table};
    TQ::Sequencer::PianoRoll::TimedEvents events;
    PR::Controller controller{events};
    PR::Editor editor{controller, keyboard};
    juce::Point<float> at;
};
} // namespace CirclesTest
