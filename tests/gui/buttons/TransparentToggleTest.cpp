/*
 * Drives the mouse handlers of toggles and buttons by hand and compares what they log with the
 * expected order of calls. The plain toggle is pressed through a small wrapper whose callbacks
 * write to a log. The parameter toggle sits under a test root, and its log is shared by the
 * parameter and the undo recorder, so one list shows how gesture, transaction and value change
 * interleave. Changes made outside a toggle are awaited by pumping the message loop. Several tests
 * delete the toggle in the middle of an event, so the order of calls after a callback matters as
 * much as the calls themselves.
 */
#include "gui/buttons/AtomicToggleButton.h"
#include "gui/buttons/ParamToggle.h"
#include "gui/buttons/TransparentToggle.h"

#include "../ControlsSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace TQ;
using TQ::Test::Log;
using TQ::Test::mouseAt;

namespace
{
// A toggle whose callbacks log, pressed and released by hand.
struct Toggle
{
    // Declared before the toggle so that it is destroyed after it: the toggle's callbacks write
    // here.
    Log log;
    std::unique_ptr<GUI::Buttons::TransparentToggle> toggle;
    // The mouseState read at each broadcast, so a broadcast without a change would show up as a
    // repeated number.
    std::vector<int> states;
    Events::Listener stateListener;

    // The callbacks capture this, so the struct has to stay at the address where it was built.
    Toggle()
    {
        toggle = std::make_unique<GUI::Buttons::TransparentToggle>([this] { log.push_back("click"); });
        toggle->onTouch = [this] { log.push_back("touch"); };
        toggle->onRelease = [this] { log.push_back("release"); };
        toggle->setSize(40, 20);
        stateListener.callback = [this] { states.push_back(toggle->mouseState); };
        toggle->broadcaster.add(stateListener);
    }

    // These helpers dereference the toggle without a check, so a test whose callback deletes it
    // must look before the next call. The toggle is 40 wide and 20 high, and y stays at 10, so x
    // alone decides between inside and outside.
    void press(float x, juce::ModifierKeys m = TQ::Test::left()) { toggle->mouseDown(mouseAt(*toggle, x, 10, m)); }
    void drag(float x, juce::ModifierKeys m = TQ::Test::left()) { toggle->mouseDrag(mouseAt(*toggle, x, 10, m)); }
    void up(float x, juce::ModifierKeys m = TQ::Test::left()) { toggle->mouseUp(mouseAt(*toggle, x, 10, m)); }
};
} // namespace

// Each row presses at x = 10, drags through its points and releases at the last one. Where the
// pointer was in between does not count: 50, 60, 20 ends inside the width of 40 and still clicks.
TEST(TransparentToggle, InputTable)
{
    struct Case
    {
        const char* name;
        bool clickOnDown;
        std::vector<float> drags; // x of each drag; the release is at the last one
        Log log;
        // In these rows 1 is left after a release inside and 0 after one outside; 2 is the pressed
        // state checked right after the press.
        int finalState;
    };
    // The log is the same with and without clickOnDown, because the click falls between touch and
    // release either way. The last row pins the boundary: with a width of 40 the last x inside is
    // 39.
    const std::vector<Case> cases = {
        {"click", false, {10}, {"touch", "click", "release"}, 1},
        {"drag out and release", false, {50}, {"touch", "release"}, 0},
        {"out and back in", false, {50, 60, 20}, {"touch", "click", "release"}, 1},
        {"click on down", true, {10}, {"touch", "click", "release"}, 1},
        {"edge is outside", false, {40}, {"touch", "release"}, 0},
    };
    for (const auto& c : cases)
    {
        Toggle t;
        t.toggle->clickOnDown = c.clickOnDown;
        t.press(10);
        EXPECT_EQ(t.toggle->mouseState, 2) << c.name;
        for (float x : c.drags)
            t.drag(x);
        // Reads the last drag, so a row needs at least one.
        t.up(c.drags.back());
        EXPECT_EQ(t.log, c.log) << c.name;
        EXPECT_EQ(t.toggle->mouseState, c.finalState) << c.name;
    }
}

// No callback is set for the right button, so its presses have to reach onTouch, onClick and
// onRelease. The second round would still log "click" if those had been copied at construction.
TEST(TransparentToggle, RightButtonFollowsTheLeftMembersByDefault)
{
    Toggle t;
    t.press(10, TQ::Test::right());
    t.up(10, TQ::Test::right());
    // A member replaced later is what the right button then reaches.
    t.toggle->onClick = [&] { t.log.push_back("new click"); };
    t.press(10, TQ::Test::right());
    t.up(10, TQ::Test::right());
    EXPECT_EQ(t.log, (Log{"touch", "click", "release", "touch", "new click", "release"}));
}

// Traced: the first enter gives 1 and the second changes nothing, the press gives 2, the drag
// inside changes nothing, the release inside gives 1 and the exit 0. Six events thus leave four
// entries.
TEST(TransparentToggle, EachStateChangeTriggersOnce)
{
    Toggle t;
    t.toggle->mouseEnter(mouseAt(*t.toggle, 1, 1));
    t.toggle->mouseEnter(mouseAt(*t.toggle, 1, 1));
    t.press(10);
    t.drag(11);
    t.up(10);
    t.toggle->mouseExit(mouseAt(*t.toggle, 50, 1));
    EXPECT_EQ(t.states, (std::vector<int>{1, 2, 1, 0}));
}

// Run under AddressSanitizer: a callback that deletes its own toggle.
TEST(TransparentToggle, ACallbackMayDeleteTheToggle)
{
    // The four rounds delete the toggle in onTouch during the press, in onClick during the
    // release, in onClick during the press, and in onRelease during the release. After each
    // callback the handler may not read a member again.
    for (int which = 0; which < 4; ++which)
    {
        Toggle t;
        auto kill = [&t] { t.toggle.reset(); };
        switch (which)
        {
        case 0: t.toggle->onTouch = kill; break;
        case 1: t.toggle->onClick = kill; break;
        case 2: t.toggle->onClick = kill; t.toggle->clickOnDown = true; break;
        default: t.toggle->onRelease = kill; break;
        }
        t.press(10);
        // Rounds 0 and 2 have already deleted the toggle in the press, and up would dereference
        // null.
        if (t.toggle != nullptr)
            t.up(10);
        EXPECT_EQ(t.toggle, nullptr) << which;
    }
}

TEST(TransparentButtons, TransparentAndTextButtonClickOnlyInside)
{
    Log log;
    GUI::Buttons::Transparent area;
    area.setSize(30, 30);
    area.onTouch = [&] { log.push_back("touch"); };
    area.onClick = [&] { log.push_back("click"); };
    area.mouseDown(mouseAt(area, 5, 5));
    area.mouseUp(mouseAt(area, 5, 5));
    area.mouseDown(mouseAt(area, 5, 5));
    area.mouseUp(mouseAt(area, 35, 5));
    EXPECT_EQ(log, (Log{"touch", "click", "touch"}));
    EXPECT_EQ(area.mouseState, 0);

    // The text button gets releases with no press before them, so the position of the release
    // alone decides: 70 is past its width of 60, 10 is inside.
    log.clear();
    GUI::TextButton button("License", [&] { log.push_back("open"); });
    button.setSize(60, 20);
    button.mouseUp(mouseAt(button, 70, 5));
    button.mouseUp(mouseAt(button, 10, 5));
    EXPECT_EQ(log, (Log{"open"}));
}

namespace
{
// A bool over the logging parameter: on above 0.5.
struct ParamToggleFixture : ::testing::Test
{
    // The order of the members matters: log and undo refer into root, and param writes to log. The
    // toggle comes last, so it is destroyed while all it uses still exists.
    TQ::Test::GUI::TestRoot root;
    Log& log = root.recorder.calls;
    TQ::Test::GUI::RecordingUndo& undo = root.recorder;
    TQ::Test::LoggingParam param{log, "Mute"};

    std::unique_ptr<GUI::Buttons::ParamTransparentToggle> toggle =
        std::make_unique<GUI::Buttons::ParamTransparentToggle>(Parameters::Connector(param));

    void SetUp() override
    {
        root.addAndMakeVisible(*toggle);
        toggle->setBounds(0, 0, 40, 20);
    }
};
} // namespace

// The rows share one toggle and their order counts. The first sets the value to 1, the release
// outside leaves it there, and so the third flips it to 0 and logs "set 0.000".
TEST_F(ParamToggleFixture, CallSequences)
{
    struct Case
    {
        const char* name;
        bool clickOnDown;
        float releaseX;
        Log log;
    };
    const std::vector<Case> cases = {
        {"click", false, 10, {"beginGesture", "begin", "set 1.000", "mark", "endGesture", "end Mute"}},
        {"released outside", false, 60, {"beginGesture", "begin", "endGesture", "end Mute"}},
        {"click on down", true, 10, {"beginGesture", "begin", "set 0.000", "mark", "endGesture", "end Mute"}},
    };
    for (const auto& c : cases)
    {
        log.clear();
        toggle->clickOnDown = c.clickOnDown;
        toggle->mouseDown(mouseAt(*toggle, 10, 10, TQ::Test::left()));
        toggle->mouseDrag(mouseAt(*toggle, c.releaseX, 10, TQ::Test::left()));
        toggle->mouseUp(mouseAt(*toggle, c.releaseX, 10, TQ::Test::left()));
        EXPECT_EQ(log, c.log) << c.name;
        EXPECT_EQ(undo.openTransactions, 0) << c.name;
    }
    // Three transactions were opened but two steps remain: the one released outside was closed
    // without a "mark".
    EXPECT_EQ(undo.steps, (std::vector<std::string>{"Mute", "Mute"}));
}

TEST_F(ParamToggleFixture, ANonUndoableBoolOnlyFlips)
{
    // Cleared before a second toggle is built, so the result does not depend on whether the toggle
    // reads it at construction or at the press.
    param.undoable = false;
    GUI::Buttons::ParamTransparentToggle plain{Parameters::Connector(param)};
    root.addAndMakeVisible(plain);
    plain.setBounds(0, 0, 40, 20);
    log.clear();
    plain.mouseDown(mouseAt(plain, 10, 10, TQ::Test::left()));
    plain.mouseUp(mouseAt(plain, 10, 10, TQ::Test::left()));
    EXPECT_EQ(log, (Log{"set 1.000"}));
}

// With no release coming, the destructor has to end both the gesture and the transaction. No "set"
// or "mark" appears, so the unfinished press changes nothing.
TEST_F(ParamToggleFixture, DestroyedBetweenPressAndReleaseClosesTheGesture)
{
    toggle->mouseDown(mouseAt(*toggle, 10, 10, TQ::Test::left()));
    toggle.reset();
    EXPECT_EQ(log, (Log{"beginGesture", "begin", "endGesture", "end Mute"}));
    EXPECT_FALSE(param.gesture);
}

// Run under AddressSanitizer: the flip rebuilds the panel, deleting the toggle.
TEST_F(ParamToggleFixture, AFlipThatDeletesTheToggleLeavesNoOpenStep)
{
    struct Deleting : TQ::Test::LoggingParam
    {
        using LoggingParam::LoggingParam;
        std::function<void()> onSet;
        // The base runs first so that "set 1.000" is logged before onSet deletes the toggle that
        // is making this call.
        void setValueNotifyingHost(float v) override
        {
            LoggingParam::setValueNotifyingHost(v);
            onSet();
        }
    } deleting{log, "Solo"};
    // The raw pointer is kept because owned becomes null inside the release. Nothing may use t
    // after that mouseUp.
    auto* t = new GUI::Buttons::ParamTransparentToggle(Parameters::Connector(deleting));
    std::unique_ptr<GUI::Buttons::ParamTransparentToggle> owned(t);
    root.addAndMakeVisible(*t);
    t->setBounds(0, 0, 40, 20);
    deleting.onSet = [&] { owned.reset(); };
    log.clear();
    t->mouseDown(mouseAt(*t, 10, 10, TQ::Test::left()));
    // The release sets the value, onSet destroys the toggle, and control then returns into its
    // handler. "mark" is absent from the log because the toggle was gone before it got that far.
    t->mouseUp(mouseAt(*t, 10, 10, TQ::Test::left()));
    // The destructor closed what the press opened.
    EXPECT_EQ(log, (Log{"beginGesture", "begin", "set 1.000", "endGesture", "end Solo"}));
    EXPECT_EQ(undo.openTransactions, 0);
}

TEST_F(ParamToggleFixture, ThePictureFollowsOutsideChangesWithinATick)
{
    int triggers = 0;
    Events::Listener l(toggle->broadcaster, [&] { ++triggers; });
    // Written straight to the field, past setValueNotifyingHost, so the toggle has to notice the
    // change by itself.
    param.value = 1.0f;
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return triggers > 0; }, 1000));
    EXPECT_TRUE(toggle->getValue());
}

TEST(AtomicToggleButton, FollowsTheFlagWithoutClicking)
{
    Atomic<bool> flag{true};
    GUI::AtomicToggleButton button("Mute audio input", flag);
    int clicks = 0;
    EXPECT_TRUE(button.getToggleState());
    // Counts notifications, which must stay at zero while the button merely catches up with the
    // flag.
    button.onStateChange = [&] { ++clicks; };
    flag = false;
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return !button.getToggleState(); }, 1000));
    EXPECT_EQ(clicks, 0);
    // JUCE delivers triggerClick through the message queue, so the flag can turn only once the
    // loop has been pumped.
    button.triggerClick();
    TQ::Test::pumpUntil([&] { return flag.load(); }, 1000);
    EXPECT_TRUE(flag.load());
}
