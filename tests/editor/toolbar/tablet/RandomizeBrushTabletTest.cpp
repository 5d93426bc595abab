// The tablet toolbar's lone randomize brush (the layout is fixed per process:
// see main.cpp): its tablet pictures and its entry, and a click that toggles
// brush 8 with the drum brush.

#include "editor/toolbar/brushes/BrushesArea.h"

#include "editor/toolbar/support/Clicks.h"

#include "foundation/files/DevFolder.h"
#include "instrument/state/State.h"
#include "plugin/sequencer/UIState.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;
namespace UI = TQ::Sequencer::UIState;

TEST(TabletRandomizeBrush, ShowsTheMobilePicturesByItsEntryAndTogglesBrush8)
{
    ASSERT_TRUE(TQ::DevFolder::isMobileForced());
    TQ::Audio::Plugins::Tambrix::State state;
    auto files = TQ::Test::GUI::defaultAssetFiles();
    files.push_back("MobileTopToolbar.json");
    TQ::Test::GUI::TestRoot root(files);
    RandomizeBrush brush(state.uiState);
    root.addAndMakeVisible(brush);

    // Placed as the top toolbar places it, in a toolbar of 1920 x 100 units.
    TQ::GUI::Widget toolbar;
    root.addAndMakeVisible(toolbar);
    toolbar.setBounds(0, 0, 960, 50);
    toolbar.addAndMakeVisible(brush);
    toolbar.place(brush, "MobileRandomizeBrush");
    EXPECT_NEAR(brush.getX(), 1260 / 2.0 + (85 - 80) / 4.0, 2.0) << "centred in its 85 x 80 box";
    EXPECT_NEAR(brush.getHeight(), 40, 1.0);

    const auto& names = brush.toggle.getDisplay().getResources();
    EXPECT_EQ(names[0].name, juce::String("MobileRandomizeOn.svg"));
    EXPECT_EQ(names[1].name, juce::String("MobileRandomizeOff.svg"));
    EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                            [](const auto& r) { return r.name == juce::String("MobileRandomizeHover.svg"); }));

    TQ::Test::Toolbar::clickCentre(root, brush);
    EXPECT_EQ(state.uiState.getBrush(), UI::randomize);
    TQ::Test::pumpFor(20);
    TQ::Test::Toolbar::clickCentre(root, brush);
    EXPECT_EQ(state.uiState.getBrush(), UI::drum);
    EXPECT_TRUE(root.recorder.calls.empty());
}
} // namespace
