// The number pads in the tablet layout (fixed per process: see main.cpp).

#include "editor/toolbar/widgets/NumPads.h"

#include "foundation/files/DevFolder.h"
#include "gui/ControlsSupport.h"
#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;

// The centre of the pad, 480, 30, lies inside both the toggle (x from 100 to 850) and the label,
// which covers the whole pad. The hit test there must return the inner toggle, or a click on the
// text would never flip the value.
TEST(TabletNumPads, TheRandomizerPadsToggleSitsByItsEntryAndTheTextLetsClicksThrough)
{
    ASSERT_TRUE(TQ::DevFolder::isMobileForced());
    auto files = TQ::Test::GUI::defaultAssetFiles();
    files.push_back("MobileRandomizerModule.json");
    TQ::Test::GUI::TestRoot root(files);
    root.setVisible(true);
    // Declared ahead of the pad, which flips it through the connector, so it outlives the pad.
    bool on = false;
    RandomizerNumPad pad(TQ::Parameters::Connector(on), 17);
    root.addAndMakeVisible(pad);
    pad.setBounds(0, 0, 960, 60);
    EXPECT_EQ(pad.toggle.getBounds(), juce::Rectangle<int>(100, 0, 750, 60));
    EXPECT_EQ(pad.label.getBounds(), pad.getLocalBounds());
    EXPECT_FLOAT_EQ(pad.label.relativeHeight, 0.02f);

    const auto centre = pad.getLocalBounds().getCentre();
    auto* target = pad.getComponentAt(centre);
    ASSERT_EQ(target, &pad.toggle.toggle);
    const auto p = target->getLocalPoint(&pad, centre).toFloat();
    target->mouseDown(TQ::Test::mouseAt(*target, p.x, p.y, TQ::Test::left()));
    target->mouseUp(TQ::Test::mouseAt(*target, p.x, p.y));
    EXPECT_TRUE(on);
}
} // namespace
