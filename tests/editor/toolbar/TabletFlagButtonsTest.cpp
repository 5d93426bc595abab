// The tablet toolbar's mode switch and pattern flag through their real
// toggles over the instrument's UI flags: what a click does to the flags and
// the brush, and the picture each shows.

#include "editor/toolbar/widgets/ImageButtons.h"

#include "../../gui/ControlsSupport.h"
#include "../../instrument/UIFlagsRig.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ::Audio::Plugins::Tambrix;
using namespace TQ::Sequencer::UIState;
using namespace TQ::GUI::Plugins::Tambrix;

struct TabletFlagButtons : TQ::Test::UIFlagsRig
{
    TQ::Test::GUI::TestRoot root;

    static void click(ImageButton& b)
    {
        auto& t = b.getToggle().toggle;
        t.mouseDown(TQ::Test::mouseAt(t, 5, 5, TQ::Test::left()));
        t.mouseUp(TQ::Test::mouseAt(t, 5, 5));
        // Away again: hovered, the flag shows its "on" picture in either state.
        t.mouseExit(TQ::Test::mouseAt(t, 50, 50));
    }
    static bool shows(ImageButton& b, const char* name)
    {
        return TQ::Test::pumpUntil([&] { return b.getShownName() == name; }, 500);
    }
};

TEST_F(TabletFlagButtons, ThePatternFlagOpensAndClosesThePatternMenuFromTheRandomizer)
{
    PatternFlagButton button{flags->getPatternParam()};
    root.addAndMakeVisible(button);
    button.setBounds(0, 0, 40, 40);
    flags->topView = randomizerView;
    EXPECT_TRUE(shows(button, "PatternFlag.svg")) << "off over the randomizer";
    click(button);
    EXPECT_EQ(flags->topView, patternMenuView);
    EXPECT_TRUE(shows(button, "PatternFlagOn.svg"));
    click(button);
    EXPECT_EQ(flags->topView, noTopView);
    EXPECT_TRUE(shows(button, "PatternFlag.svg"));
}

TEST_F(TabletFlagButtons, TheModeSwitchShowsTheOtherScreenAndLeavingTheSequencerPutsTheDrumBrushBack)
{
    ModeSwitch button{flags->getModeParam()};
    root.addAndMakeVisible(button);
    button.setBounds(0, 0, 40, 40);
    BrushParam(*editing).setInt(velocity);
    flags->topView = patternMenuView;
    EXPECT_TRUE(shows(button, "ModeSwitchOff.svg")) << "the sequencer screen shows";
    click(button);
    EXPECT_FALSE(flags->sequencerScreen);
    EXPECT_EQ(flags->topView, noTopView);
    EXPECT_EQ(editing->getBrush(), drum);
    EXPECT_TRUE(shows(button, "ModeSwitchOn.svg"));
    click(button);
    EXPECT_TRUE(flags->sequencerScreen);
}
} // namespace
