#include "gui/base/keyboard/Handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TQ::GUI::Keyboard;

namespace
{
// An editor-like component with the handler on its key events and a log of
// the bindings that ran.
struct HandlerKeys : ::testing::Test
{
    ManualKeySource source;
    KeyTable table;
    juce::Component editor;
    Handler handler{editor, table, &source};
    Map map{table};
    std::vector<std::string> log;

    void bind(int code, const std::string& name)
    {
        map.addKeyListener(code, [this, name] { log.push_back(name + " down"); },
                           [this, name] { log.push_back(name + " up"); });
    }
};
} // namespace

TEST_F(HandlerKeys, ThePressedKeyIsRefreshedAndReportedAsUsed)
{
    bind('c', "c");
    EXPECT_TRUE(editor.getWantsKeyboardFocus());

    struct Case
    {
        juce::KeyPress pressed;
        int held; // the physical key
        int modifiers;
        bool used;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {juce::KeyPress('C'), 'c', 0, true, {"c down"}},
        // shift+C differs in its modifier flags: not this binding's key.
        {juce::KeyPress('C', juce::ModifierKeys::shiftModifier, 0), 'c', juce::ModifierKeys::shiftModifier, false, {}},
        // No entry matches: JUCE offers the key to the others.
        {juce::KeyPress('x'), 'x', 0, false, {}},
    };
    for (const auto& c : cases)
    {
        log.clear();
        source.down.clear();
        source.press(c.held);
        source.modifiers = juce::ModifierKeys(c.modifiers);
        EXPECT_EQ(handler.keyPressed(c.pressed, &editor), c.used) << c.pressed.getTextDescription();
        EXPECT_EQ(log, c.log) << c.pressed.getTextDescription();
        source.down.clear();
        source.modifiers = {};
        handler.keyStateChanged(false, &editor);
    }
}

TEST_F(HandlerKeys, ShiftWhileThreeIsHeldReleasesIt)
{
    bind('3', "3");
    source.press('3');
    EXPECT_TRUE(handler.keyPressed(juce::KeyPress('3'), &editor));
    source.modifiers = juce::ModifierKeys(juce::ModifierKeys::shiftModifier);
    EXPECT_TRUE(handler.keyStateChanged(true, &editor));
    EXPECT_FALSE(handler.keyStateChanged(true, &editor));
    EXPECT_EQ(log, (std::vector<std::string>{"3 down", "3 up"}));
}

TEST_F(HandlerKeys, AReleaseWithoutFocusIsSeenAtTheNextEventOrFocusChange)
{
    bind(juce::KeyPress::leftKey, "left");
    bind(juce::KeyPress::F1Key, "F1");
    source.press(juce::KeyPress::leftKey);
    source.press(juce::KeyPress::F1Key);
    handler.keyStateChanged(true, &editor);
    // Both let go elsewhere; the focus moving refreshes the table.
    source.down.clear();
    handler.globalFocusChanged(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"left down", "F1 down", "left up", "F1 up"}));
}
