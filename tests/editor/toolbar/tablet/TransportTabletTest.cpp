// The toolbar's transport in the tablet layout: every start plays from the
// top, every stop rewinds, the stop button and the swing drag area are out of
// sight, and the swing is set on its white bar.

#include "editor/toolbar/transport/TransportArea.h"
#include "editor/toolbar/widgets/ValueBars.h"

#include "foundation/files/DevFolder.h"
#include "gui/ControlsSupport.h"
#include "plugin/transport/TransportControl.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;

// Both positions are set away from zero before the press that has to clear them; otherwise a start
// or stop that left them alone would pass too.
TEST(TabletTransport, PlayStartsFromTheTopAndStopsRewindingTheStopButtonIsOutOfSight)
{
    ASSERT_TRUE(TQ::DevFolder::isMobileForced());
    auto files = TQ::Test::GUI::defaultAssetFiles();
    files.push_back("MobileTopToolbar.json");
    TQ::Test::GUI::TestRoot root(files);
    root.setBounds(0, 0, 1920, 1080);
    // Declared before the area built on it, so it is destroyed after it.
    TQ::Sequencer::TransportControl transport;
    TransportArea area(transport);
    root.addAndMakeVisible(area);
    area.setBounds(0, 15, 1920, 100);

    // Presses and releases on whichever child lies at the button's centre, with the point
    // converted to that child's coordinates. A failed assertion here leaves only the lambda, not
    // the test.
    const auto press = [&]
    {
        const auto centre = area.playPause.getLocalBounds().getCentre();
        auto* target = area.playPause.getComponentAt(centre);
        ASSERT_NE(target, nullptr);
        const auto p = target->getLocalPoint(&area.playPause, centre).toFloat();
        target->mouseDown(TQ::Test::mouseAt(*target, p.x, p.y, TQ::Test::left()));
        target->mouseUp(TQ::Test::mouseAt(*target, p.x, p.y));
    };
    transport.beatPosition.store(7.0);
    press();
    EXPECT_TRUE(transport.playing.load());
    EXPECT_EQ(transport.beatPosition.load(), 0.0) << "a start plays from the top";
    transport.beatPosition.store(2.0);
    // A stop has to clear the beat and the sample position together, so both are moved first.
    transport.samplePosition.store(48000);
    press();
    EXPECT_FALSE(transport.playing.load());
    EXPECT_EQ(transport.beatPosition.load(), 0.0) << "a stop rewinds";
    EXPECT_EQ(transport.samplePosition.load(), 0);

    // A negative right edge puts the whole button outside, not just part of it.
    EXPECT_LT(area.stop.getRight(), 0) << "the stop button lies left of the toolbar";
    EXPECT_TRUE(area.swingSlider.getBounds().isEmpty()) << "no drag area over the swing";
    // The holder's component is chosen at run time, so its type is checked with a cast.
    auto* bar = dynamic_cast<BipolarHorizontalWhiteBar*>(area.swingBar.getComp());
    ASSERT_NE(bar, nullptr) << "the swing is set on the white bar";
    EXPECT_FLOAT_EQ(area.tempoCaption.relativeHeight, 0.025f);
    EXPECT_FLOAT_EQ(area.swingCaption.relativeHeight, 0.025f);
}
} // namespace
