/*
 * Checks how the editing brush, the two screens and the panel on top act on each other, and which
 * changes reach the overlays' broadcaster. The rig builds an editing state with test-driven keys
 * and puts the flags on top of it. The mode and pattern parameters act at once, so their effects
 * are checked directly. Brush changes, held keys and watched values are noticed by polling, so
 * those tests pump the event loop before they look.
 */
#include "UIFlagsRig.h"

#include "instrument/state/UIFlags.h"
#include "instrument/state/OverlaysState.h"

#include "sampler/kit/SamplerState.h"
#include "sequencer/playback/LiveSlots.h"

#include "gui/base/keyboard/KeySource.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace TQ::Audio::Plugins::Tambrix;
using namespace TQ::Sequencer::UIState;
using namespace TQ::GUI::Keyboard;

namespace
{
struct Flags : TQ::Test::UIFlagsRig
{
    // The brush listener polls on the shared 10 ms timer.
    void selectBrush(int b)
    {
        BrushParam(*editing).setInt(b);
        // 40 ms covers several polls, so one late timer tick does not fail the test.
        TQ::Test::pumpFor(40);
    }
};
} // namespace

TEST_F(Flags, StartOnTheSequencerScreenWithNoPanel)
{
    EXPECT_TRUE(flags->sequencerScreen);
    EXPECT_EQ(flags->topView, noTopView);
    EXPECT_TRUE(flags->getModeParam().getBool());
    EXPECT_FALSE(flags->getPatternParam().getBool());
}

TEST_F(Flags, SoundsScreenPutsTheDrumBrushBackAndHidesThePanel)
{
    BrushParam(*editing).setInt(slice);
    flags->topView = patternMenuView;
    // False selects the sounds screen. Both directions close the panel, but only this one resets
    // the brush.
    flags->getModeParam().setBool(false);
    EXPECT_FALSE(flags->sequencerScreen);
    EXPECT_EQ(flags->topView, noTopView);
    EXPECT_EQ(editing->getBrush(), drum);
    // The current mode can differ from the chosen brush while a key is held, so both are checked.
    EXPECT_EQ(editing->getCurrentMode(), drum);

    BrushParam(*editing).setInt(velocity);
    flags->topView = patternMenuView;
    flags->getModeParam().setBool(true);
    EXPECT_TRUE(flags->sequencerScreen);
    EXPECT_EQ(flags->topView, noTopView);
    EXPECT_EQ(editing->getBrush(), velocity) << "the sequencer screen keeps the brush";
}

TEST_F(Flags, PatternButtonToggles)
{
    flags->topView = randomizerView;
    auto pattern = flags->getPatternParam();
    pattern.setBool(true);
    EXPECT_EQ(flags->topView, patternMenuView);
    EXPECT_TRUE(pattern.getBool());
    // The value passed is ignored and each call flips the view: from the randomizer the first call
    // opens the pattern menu, the second closes it although it also passes true, and the third
    // opens it again with false.
    pattern.setBool(true);
    EXPECT_EQ(flags->topView, noTopView);
    pattern.setBool(false);
    EXPECT_EQ(flags->topView, patternMenuView) << "any value toggles";
}

TEST_F(Flags, RandomizeBrushShowsTheRandomizerPanel)
{
    selectBrush(randomize);
    EXPECT_EQ(flags->topView, randomizerView);
    // Leaving the randomize brush closes only the panel that this brush opened, which is why the
    // pattern menu set below stays open.
    selectBrush(velocity);
    EXPECT_EQ(flags->topView, noTopView);

    flags->topView = patternMenuView;
    selectBrush(copy);
    EXPECT_EQ(flags->topView, patternMenuView) << "another brush leaves the pattern menu alone";
}

TEST_F(Flags, HoldingTheRandomizeKeyShowsThePanelWhileHeld)
{
    // Only the key changes here, not the chosen brush, so the panel has to follow the mode in
    // force while the key is down.
    keys.press(getHoldKey().getKeyCode());
    TQ::Test::pumpFor(40);
    EXPECT_EQ(flags->topView, randomizerView);
    keys.release(getHoldKey().getKeyCode());
    TQ::Test::pumpFor(40);
    EXPECT_EQ(flags->topView, noTopView);
}

namespace
{
struct Overlays : Flags
{
    TQ::Sequencer::LiveSlots live;
    TQ::Audio::DrumSampler::LiveEnable stages;
    std::unique_ptr<OverlaysState> overlays;
    int changes = 0;
    TQ::Events::Listener counter;

    void SetUp() override
    {
        // The base goes first, because the overlays are built on the editing state it creates.
        Flags::SetUp();
        overlays = std::make_unique<OverlaysState>(live, stages, *editing);
        overlays->broadcaster.add(counter);
        counter.callback = [this] { ++changes; };
    }
    void TearDown() override
    {
        // The overlays watch the editing state, so they must be gone before the base destroys it.
        overlays.reset();
        Flags::TearDown();
    }

    // The watchers poll on the shared 10 ms timer.
    int changesAfter(const std::function<void()>& edit)
    {
        // Cleared before each edit, so the result counts the calls caused by that edit alone.
        changes = 0;
        edit();
        TQ::Test::pumpFor(40);
        return changes;
    }
};
} // namespace

TEST_F(Overlays, EveryWatchedValueTriggersTheBroadcaster)
{
    // Without an edit there must be no call, so the watchers take the starting values as known and
    // do not report them as changes.
    EXPECT_EQ(changesAfter([] {}), 0);
    // Several polls run within the wait, yet the count is 1: a watcher reports a change once, not
    // for as long as the value differs. The later lines build on the values left by the earlier
    // ones.
    EXPECT_EQ(changesAfter([this] { stages.master = false; }), 1);
    EXPECT_EQ(changesAfter([this] { stages.master = true; }), 1);
    EXPECT_EQ(changesAfter([this] { stages.sampler = false; }), 1);
    EXPECT_EQ(changesAfter([this] { stages.aux = false; }), 1);
    EXPECT_EQ(changesAfter([this] { live.enable = 0; }), 1);
    EXPECT_EQ(changesAfter([this] { BrushParam(*editing).setInt(randomize); }), 1);
}
