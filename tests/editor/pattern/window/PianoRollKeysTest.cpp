// The piano roll's keys in a real window: they act only while the roll is
// on screen and no text field has the keyboard focus. Runs alone, since
// another window on the display would take the focus.

#include "editor/pattern/RollFixture.h"

using namespace CirclesTest;

TEST_F(Roll, KeysActOnlyWhileShownAndNoTextHasTheFocus)
{
    if (!TQ::Test::GUI::InputDriver::hasDisplay())
        GTEST_SKIP() << "needs a display";
    TQ::GUI::Keyboard::ManualKeySource keys;
    TQ::GUI::Keyboard::setKeySource(&keys);
    add(0, 0.0, 1.0);
    add(1, 1.0, 1.0);
    const auto hit = [&](int key) {
        keys.press(key);
        TQ::GUI::Keyboard::refreshAll(table, keys);
        keys.release(key);
        TQ::GUI::Keyboard::refreshAll(table, keys);
    };
    hit('a');
    EXPECT_FALSE(events.events[0]->selected) << "not on screen: the keys do nothing";

    juce::TextEditor text;
    root.addAndMakeVisible(text);
    text.setBounds(0, 0, 100, 20);
    {
        TQ::Test::GUI::InputDriver window(root);
        hit('a');
        EXPECT_TRUE(events.events[0]->selected && events.events[1]->selected);
        text.grabKeyboardFocus();
        ASSERT_TRUE(TQ::Test::pumpUntil([&] { return text.hasKeyboardFocus(true); }));
        hit(juce::KeyPress::deleteKey);
        EXPECT_EQ(events.events.size(), 2u) << "typing in a text field deletes nothing";
        text.giveAwayKeyboardFocus();
        hit(juce::KeyPress::backspaceKey);
        EXPECT_TRUE(events.events.empty());
        EXPECT_EQ(editor.rowGrid.lines.size(), 10u);
    }
    TQ::GUI::Keyboard::setKeySource(nullptr);
}

