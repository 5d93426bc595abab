// Every image button's tablet pictures, state by state, in both skins; the
// tablet's preset arrow pair of the randomizer by its own entries.

#include "editor/toolbar/support/ButtonTable.h"
#include "editor/toolbar/widgets/Captions.h"
#include "editor/toolbar/widgets/Composites.h"

#include "foundation/files/DevFolder.h"

#include <gtest/gtest.h>

namespace
{
// The expected pictures are kept in the shared button table. The mode is asserted first because a
// process in the desktop form would make the whole table run against the wrong pictures.
TEST(TabletButtons, EveryClassInBothSkinsShowsItsDesignedPictures)
{
    ASSERT_TRUE(TQ::DevFolder::isMobileForced());
    ButtonTable::checkEveryClass();
}

TEST(TabletButtons, TheRandomizerArrowsArePlacedByTheirOwnEntries)
{
    // Created before the root and the arrows, so that it is already listening when they look up
    // their names. The check at the end then covers construction and placing alike.
    TQ::Test::GUI::NameRecorder names;
    auto files = TQ::Test::GUI::defaultAssetFiles();
    files.push_back("MobileRandomizerModule.json");
    TQ::Test::GUI::TestRoot root{files};
    const auto folder = TQ::Test::freshFolder("randomizer-arrows");
    TQ::Test::FolderDocument preset{folder};
    TQ::GUI::Plugins::Tambrix::NextPrevRandomizer arrows{preset};
    root.addAndMakeVisible(arrows);
    arrows.setBounds(0, 0, 470, 150); // "MobileRandomizerPresetNav"
    // The pair sits at the two ends of the 470 wide strip: 320 + 150 reaches its right edge, and
    // 170 stays free between the arrows.
    EXPECT_EQ(arrows.next.getBounds(), juce::Rectangle<int>(320, 0, 150, 150));
    EXPECT_EQ(arrows.previous.getBounds(), juce::Rectangle<int>(0, 0, 150, 150));
    EXPECT_TRUE(names.empty()) << names.describe();
}

// Captions take the tablet's heights; the captioned buttons keep theirs.
TEST(TabletButtons, CaptionsTakeTheTabletHeightsButtonCaptionsKeepTheirs)
{
    using namespace TQ::GUI::Plugins::Tambrix;
    // No root is set up and nothing is laid out here: the heights are read as the constructors
    // leave them.
    HeaderLabel header("Kit");
    ControlLabel control("Cutoff");
    RectangleButton rectangle("Save", TQ::CallbackFunc([] {}));
    SmallRectangleButton small("All", TQ::CallbackFunc([] {}));
    MobileNewLane lane{TQ::CallbackFunc([] {})};
    EXPECT_FLOAT_EQ(header.relativeHeight, 0.028f);
    EXPECT_FLOAT_EQ(control.relativeHeight, 0.02f);
    EXPECT_FLOAT_EQ(lane.caption.relativeHeight, 0.028f);
    EXPECT_FLOAT_EQ(rectangle.getCaption().relativeHeight, 0.025f);
    EXPECT_FLOAT_EQ(small.getCaption().relativeHeight, 0.015f);
}
} // namespace
