// The top toolbar as the tablet main view builds it: what each slot holds,
// the children its layout puts out of sight, the screen switch that hides
// the pattern list and puts the drum brush back, and the pattern flag.

#include "../EditorSupport.h"

#include "editor/mobile/MobileMain.h"
#include "editor/toolbar/brushes/BrushesArea.h"
#include "editor/toolbar/support/Clicks.h"

#include "foundation/files/DevFolder.h"
#include "gui/skins/SolidFill.h"
#include "plugin/sequencer/UIState.h"

#include <gtest/gtest.h>

using namespace TQ::GUI::Plugins::Tambrix;
using namespace TQ::Test::EditorSupport;
using TQ::Audio::Plugins::Tambrix::MobileTopViews;
using TQ::Test::Toolbar::clickCentre;

namespace
{
class TabletToolbar : public EditorFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TQ::DevFolder::isMobileForced());
        EditorFixture::SetUp();
        waitForLayout();
    }
    MobileMain& main() { return *dynamic_cast<MobileMain*>(editor->getContentHolder().getComp()); }
    TopToolbar& toolbar() { return main().toolbar; }
    AddonMenuRules::Panel hosted()
    {
        return dynamic_cast<MobileAddonMenus*>(main().menusHost.getComp())->getHosted();
    }
};
} // namespace

TEST_F(TabletToolbar, HoldsTheTabletControlsAndHidesWhatItsLayoutPutsOutside)
{
    auto& t = toolbar();
    EXPECT_TRUE(t.tablet);
    EXPECT_EQ(t.brushes.getComp(), nullptr);
    EXPECT_NE(dynamic_cast<CorvaneMobileLogoButton*>(t.logo.getComp()), nullptr);
    EXPECT_NE(dynamic_cast<ModeSwitch*>(t.secondLogo.getComp()), nullptr);
    EXPECT_NE(dynamic_cast<TQ::GUI::SVGImage*>(t.presetBack.getComp()), nullptr);
    EXPECT_NE(dynamic_cast<PatternFlagButton*>(t.patternFlag.getComp()), nullptr);
    EXPECT_NE(dynamic_cast<RandomizeBrush*>(t.randomize.getComp()), nullptr);
    EXPECT_NE(dynamic_cast<TQ::GUI::Generic::SolidFill*>(t.background.getComp()), nullptr);
    EXPECT_NE(t.undoRedo.getContent(), nullptr);
    EXPECT_FLOAT_EQ(t.presetName.name.label.relativeHeight, 0.024f);
    EXPECT_TRUE(t.presetName.debugOutline);

    // The save button lies above the strip, the third divider beyond its
    // right edge, the preset back below it.
    for (juce::Component* hidden :
         std::initializer_list<juce::Component*>{&t.savePreset, &t.dividers[2], &t.presetBack})
        EXPECT_TRUE(seenIn(t, *hidden).isEmpty()) << hidden->getBounds().toString();
    for (juce::Component* shown :
         std::initializer_list<juce::Component*>{&t.logo, &t.secondLogo, &t.presetArrows, &t.presetName, &t.dividers[0],
                                                 &t.dividers[1], &t.undoRedo, &t.patternFlag, &t.randomize})
        EXPECT_FALSE(seenIn(t, *shown).isEmpty()) << shown->getBounds().toString();

    // The strip ends where the screen below begins: rows 15 to 85 of 1080.
    EXPECT_EQ(t.getY(), 8);
    EXPECT_EQ(t.getBottom(), main().toolbarPlacer.getY());
    EXPECT_TRUE(names.empty()) << names.describe();
}

// With the pattern list shown and the velocity brush chosen, the switch to
// the sounds screen hides the list and puts the drum brush back; back to the
// sequencer shows no list either. None of it is an undo step.
TEST_F(TabletToolbar, TheModeSwitchHidesThePatternListAndClearsTheBrush)
{
    namespace UI = TQ::Sequencer::UIState;
    auto& t = toolbar();
    clickCentre(host, *t.patternFlag.getComp());
    EXPECT_EQ(state.uiFlags.topView, MobileTopViews::patternMenuView);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return hosted() == AddonMenuRules::Panel::patternMenu; }));
    UI::BrushParam(state.uiState).setInt(UI::velocity);

    ASSERT_TRUE(state.uiFlags.sequencerScreen);
    clickCentre(host, *t.secondLogo.getComp());
    EXPECT_FALSE(state.uiFlags.sequencerScreen);
    EXPECT_EQ(state.uiFlags.topView, MobileTopViews::noTopView);
    EXPECT_EQ(state.uiState.getBrush(), UI::drum);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return hosted() == AddonMenuRules::Panel::none; }, 2000));

    clickCentre(host, *toolbar().secondLogo.getComp());
    EXPECT_TRUE(state.uiFlags.sequencerScreen);
    EXPECT_EQ(state.uiFlags.topView, MobileTopViews::noTopView);
    EXPECT_FALSE(host.undo.canUndo());
}

// The pattern flag shows and hides the list; the tablet maker logo does nothing.
TEST_F(TabletToolbar, ThePatternFlagTogglesTheListAndTheLogoDoesNothing)
{
    auto& t = toolbar();
    clickCentre(host, *t.patternFlag.getComp());
    EXPECT_EQ(state.uiFlags.topView, MobileTopViews::patternMenuView);
    clickCentre(host, *t.patternFlag.getComp());
    EXPECT_EQ(state.uiFlags.topView, MobileTopViews::noTopView);

    clickCentre(host, *t.logo.getComp());
    settle();
    EXPECT_EQ(state.uiFlags.topView, MobileTopViews::noTopView);
    EXPECT_TRUE(state.uiFlags.sequencerScreen);
    EXPECT_FALSE(state.params.getDisplayFlag(1).getBool());
    EXPECT_FALSE(host.undo.canUndo());
}
