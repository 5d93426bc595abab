// The tablet main view on its own over the tablet layout files: which screen
// its two fading slots show for the screen flag, what a flag change does to a
// living view, where the toolbar ends, the About popup and the pattern
// module that the sequence screen rebuilds.

#include "editor/About.h"
#include "editor/EditorRules.h"
#include "editor/mobile/MobileMain.h"
#include "editor/mobile/MobileScreens.h"
#include "editor/pattern/PatternModule.h"

#include "instrument/state/State.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;
using TQ::GUI::Animated::FadeInOut;
using SafeComp = juce::Component::SafePointer<juce::Component>;

// The alpha the slot gives its screen (the slot fades its inner holder).
float alphaOf(const FadeInOut& slot)
{
    return slot.getComp()->getParentComponent()->getAlpha();
}

// Steps the slot's fade to its end; the number of 16 ms ticks it took.
int finishFade(FadeInOut& slot)
{
    int ticks = 0;
    while (slot.advance() && ticks < 100)
        ++ticks;
    return ticks;
}

class TabletMainView : public ::testing::Test
{
protected:
    void build(bool sequenceScreen)
    {
        state.uiFlags.sequencerScreen = sequenceScreen;
        root.load(getLayoutFiles(true, sequenceScreen));
        main = std::make_unique<MobileMain>(state);
        root.addAndMakeVisible(*main);
        main->setBounds(root.getLocalBounds());
    }
    void TearDown() override { main.reset(); }

    // Flips the flag and waits for the view's poll to act on it.
    void switchTo(bool sequenceScreen)
    {
        state.uiFlags.sequencerScreen = sequenceScreen;
        auto& leaving = sequenceScreen ? main->soundsSlot : main->seqSlot;
        ASSERT_TRUE(TQ::Test::pumpUntil([&] { return leaving.isHiding() || leaving.getComp() == nullptr; }));
    }

    TQ::Test::TemporaryHome home;
    TQ::Test::GUI::NameRecorder names;
    TQ::Audio::Plugins::Tambrix::State state;
    TQ::Test::GUI::TestRoot root{TQ::Test::GUI::defaultAssetFiles()};
    std::unique_ptr<MobileMain> main;
};

TEST_F(TabletMainView, ABuiltViewFadesInTheScreenOfTheFlagAndLeavesTheOtherSlotEmpty)
{
    for (const bool sequenceScreen : {true, false})
    {
        SCOPED_TRACE(sequenceScreen ? "sequence screen" : "sounds screen");
        build(sequenceScreen);
        auto& shown = sequenceScreen ? main->seqSlot : main->soundsSlot;
        auto& empty = sequenceScreen ? main->soundsSlot : main->seqSlot;
        if (sequenceScreen)
            EXPECT_NE(dynamic_cast<MobileSeqView*>(shown.getComp()), nullptr);
        else
            EXPECT_NE(dynamic_cast<MobileSoundsModule*>(shown.getComp()), nullptr);
        EXPECT_EQ(empty.getComp(), nullptr);
        EXPECT_TRUE(shown.isAnimating());
        EXPECT_FLOAT_EQ(alphaOf(shown), 0.0f);

        // About 0.2 s of 16 ms ticks, rising all the way.
        float last = 0.0f;
        int ticks = 0;
        while (shown.advance() && ticks < 100)
        {
            ++ticks;
            EXPECT_GE(alphaOf(shown), last);
            last = alphaOf(shown);
        }
        EXPECT_NEAR(ticks * TQ::GUI::Animated::tickMs, 200, 32);
        EXPECT_FLOAT_EQ(alphaOf(shown), 1.0f);
        EXPECT_FALSE(shown.isHiding());
        EXPECT_TRUE(names.empty()) << names.describe();
        main.reset();
    }
}

TEST_F(TabletMainView, AFlagChangeFadesTheOldScreenOutAndASwitchBackKeepsIt)
{
    build(true);
    finishFade(main->seqSlot);
    SafeComp seqView(main->seqSlot.getComp());

    switchTo(false);
    EXPECT_NE(dynamic_cast<MobileSoundsModule*>(main->soundsSlot.getComp()), nullptr);
    EXPECT_TRUE(main->soundsSlot.isAnimating());
    ASSERT_TRUE(main->seqSlot.isHiding());
    EXPECT_EQ(main->seqSlot.getComp(), seqView.getComponent()); // still fading out

    // Back before the fade-out ends: the same screen fades in again, the new
    // sounds screen goes.
    main->seqSlot.advance();
    SafeComp soundsView(main->soundsSlot.getComp());
    switchTo(true);
    EXPECT_EQ(main->seqSlot.getComp(), seqView.getComponent());
    EXPECT_FALSE(main->seqSlot.isHiding());
    EXPECT_TRUE(main->seqSlot.isAnimating());
    EXPECT_TRUE(main->soundsSlot.isHiding());

    // Sent away for good: deleted when its fade-out ends, about 0.2 s on,
    // and the mark is cleared.
    finishFade(main->soundsSlot);
    EXPECT_EQ(soundsView, nullptr);
    EXPECT_FALSE(main->soundsSlot.isHiding());
    finishFade(main->seqSlot);
    switchTo(false);
    EXPECT_NEAR(finishFade(main->seqSlot) * TQ::GUI::Animated::tickMs, 200, 32);
    EXPECT_EQ(seqView, nullptr);
    EXPECT_EQ(main->seqSlot.getComp(), nullptr);
    EXPECT_FALSE(main->seqSlot.isHiding());

    // Shown again after that: a new screen.
    switchTo(true);
    EXPECT_NE(dynamic_cast<MobileSeqView*>(main->seqSlot.getComp()), nullptr);
}

TEST_F(TabletMainView, TheToolbarEndsAtThePlacerAndTheSequenceScreenTakesTheRest)
{
    build(true);
    const int placer = main->toolbarPlacer.getY();
    EXPECT_EQ(main->toolbar.getY(), 8); // rows 15 to 85 of 1080
    EXPECT_EQ(main->toolbar.getBottom(), placer);
    EXPECT_EQ(main->seqSlot.getBounds(), juce::Rectangle<int>(0, placer, 960, 540 - placer));
    EXPECT_EQ(main->menusHost.getBounds(), main->getLocalBounds());

    // A placer above the toolbar's entry: the toolbar shrinks to nothing at
    // the placer's top, and the screen starts there.
    root.base.dims.table.load(nlohmann::json::parse(
        R"({"ToolbarPlacer": {"parent": "Plugin", "x": 0, "y": 4, "width": 1920, "height": 20}})"));
    root.base.dims.table.resolveAll();
    main->resized();
    EXPECT_EQ(main->toolbar.getY(), 2);
    EXPECT_EQ(main->toolbar.getHeight(), 0);
    EXPECT_EQ(main->seqSlot.getY(), 2);
    EXPECT_TRUE(names.empty()) << names.describe();
}

TEST_F(TabletMainView, TheAboutFlagOpensThePanelAndATouchOutsideClosesItAndClearsTheFlag)
{
    if (!TQ::Test::GUI::InputDriver::hasDisplay())
        GTEST_SKIP() << "needs a display";
    auto& flag = state.params.getDisplayFlag(1);
    build(true);
    // Empty, the full-view add-on host and the About host let a touch
    // through to the screen.
    auto* hit = main->getComponentAt(main->aboutPopup.getBounds().getCentre());
    EXPECT_TRUE(hit != nullptr && main->seqSlot.isParentOf(hit));
    // Clearing a flag that is clear changes nothing.
    flag.setValueNotifyingHost(0.0f);
    TQ::Test::GUI::pumpTicks(3);
    EXPECT_EQ(main->aboutPopup.getComp(), nullptr);

    flag.setValueNotifyingHost(1.0f);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return dynamic_cast<About*>(main->aboutPopup.getComp()) != nullptr; }));
    // "AboutWindow": 1300 x 850 at 350, 130 of the root.
    EXPECT_EQ(main->aboutPopup.getBounds(), juce::Rectangle<int>(175, 65, 650, 425));

    TQ::Test::GUI::InputDriver driver(root);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return main->aboutPopup.getClickCatcher() != nullptr; }));
    driver.touchDown({60.0f, 500.0f});
    driver.touchUp({60.0f, 500.0f});
    EXPECT_FALSE(flag.getBool());
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return main->aboutPopup.getComp() == nullptr; }));
    EXPECT_TRUE(names.empty()) << names.describe();
}

TEST_F(TabletMainView, APatternTriggerReplacesTheModuleOnlyWhileASequenceScreenExists)
{
    build(true);
    auto* seq = dynamic_cast<MobileSeqView*>(main->seqSlot.getComp());
    ASSERT_NE(seq, nullptr);
    auto& holder = seq->patternHolder;
    EXPECT_EQ(holder.modulesBuilt, 1);
    SafeComp module(holder.getModule());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->getBounds(), holder.getLocalBounds());

    state.sequencer.patterns.broadcaster.trigger();
    EXPECT_EQ(module, nullptr);
    ASSERT_NE(holder.getModule(), nullptr);
    EXPECT_EQ(holder.getModule()->getBounds(), holder.getLocalBounds());
    EXPECT_EQ(holder.modulesBuilt, 2);

    // A screen fading out still follows the list; once it is gone nothing
    // is built and nothing is left listening.
    switchTo(false);
    state.sequencer.patterns.broadcaster.trigger();
    EXPECT_EQ(holder.modulesBuilt, 3);
    SafeComp sounds(main->soundsSlot.getComp());
    finishFade(main->seqSlot);
    ASSERT_EQ(main->seqSlot.getComp(), nullptr);
    state.sequencer.patterns.broadcaster.trigger();
    EXPECT_EQ(main->seqSlot.getComp(), nullptr);
    EXPECT_EQ(main->soundsSlot.getComp(), sounds.getComponent());
}
} // namespace
