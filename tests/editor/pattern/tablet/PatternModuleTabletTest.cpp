// The pattern module in the tablet form: its own new-lane button, which adds
// a lane above all others as one step, and the zoomers in place of the
// mini sliders; the module's zoom buttons have no place.

#include "../PatternFixture.h"

#include "editor/pattern/PatternModule.h"
#include "editor/toolbar/widgets/Composites.h"
#include "editor/toolbar/widgets/Zoomers.h"

using namespace PatternTest;
using namespace TQ::GUI::Plugins::Tambrix;

TEST_F(Fixture, TheTabletModuleAddsALaneOnTopFromItsNewLaneButton)
{
    auto files = TQ::Test::GUI::defaultAssetFiles();
    files.push_back("MobilePattern.json");
    TQ::Test::GUI::TestRoot tabletRoot{files};
    tabletRoot.undo = &undo;
    auto module = PatternModule::create(state);
    tabletRoot.addAndMakeVisible(*module);
    module->setBounds(tabletRoot.getLocalBounds());
    EXPECT_NE(dynamic_cast<HorizontalZoomer*>(module->zoomXHolder.getComp()), nullptr);
    EXPECT_NE(dynamic_cast<VerticalZoomer*>(module->zoomYHolder.getComp()), nullptr);
    // No entry places the module's own zoom buttons: they lie outside it.
    EXPECT_FALSE(module->getLocalBounds().intersects(module->plusZoomX.getBounds()));

    auto* newLane = dynamic_cast<MobileNewLane*>(module->newLaneHolder.getComp());
    ASSERT_NE(newLane, nullptr);
    auto& c = container();
    const auto* firstLane = c.lanes[0].get();
    const auto lanes = c.lanes.size();
    const int before = steps();
    press(newLane->toggle, newLane->toggle);
    settle();
    EXPECT_EQ(steps(), before + 1);
    EXPECT_EQ(lastStep(), "Add Lane");
    ASSERT_EQ(c.lanes.size(), lanes + 1);
    EXPECT_EQ(c.lanes[1].get(), firstLane);
}
