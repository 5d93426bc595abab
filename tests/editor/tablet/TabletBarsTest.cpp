// The tablet forms of the pan control and the bipolar bars.

#include "editor/toolbar/widgets/Sliders.h"
#include "editor/toolbar/widgets/ValueBars.h"

#include "../../gui/ControlsSupport.h"
#include "foundation/files/DevFolder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ;
using namespace TQ::GUI::Plugins::Tambrix;

TEST(TabletPanner, IsABipolarBarWithItsValueAndStillAtTheCentre)
{
    ASSERT_TRUE(DevFolder::isMobileForced());
    auto files = TQ::Test::GUI::defaultAssetFiles();
    files.push_back("MobileSoundsModule.json");
    TQ::Test::GUI::TestRoot root{files};
    // The parameter logs into the root's recorder, so the root is declared first and outlives it.
    TQ::Test::LoggingParam param{root.recorder.calls, "Pan", true, 0.5f};
    // 0.5 is the centre of a bipolar bar, where neither side has a fill to draw.
    param.value = 0.5f;
    Panner p{Parameters::Connector(param)};
    root.addAndMakeVisible(p);
    p.setBounds(0, 0, 160, 45);
    auto* bar = dynamic_cast<BipolarHorizontalPowerBar*>(p.holder.getComp());
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->label.relativeHeight, 0.018f);
    EXPECT_EQ(bar->label.colour, juce::Colour(0xffd7dbf6));
    EXPECT_FALSE(bar->getBounds().isEmpty());
    // At scale 1 the picture's pixels match the bar's local coordinates.
    const auto image = bar->createComponentSnapshot(bar->getLocalBounds(), true, 1.0f);
    // One probe on each side of the centre: in a bar 160 wide they fall at x = 40 and x = 120,
    // with the centre at 80. A fill towards either side would make one of them opaque.
    EXPECT_EQ(image.getPixelAt(bar->getWidth() / 4, 4).getAlpha(), 0) << "empty at 0.5";
    EXPECT_EQ(image.getPixelAt(bar->getWidth() * 3 / 4, 4).getAlpha(), 0);

    // These two are never added to the root or given bounds, so their label heights must already
    // be right after construction.
    BipolarPowerBar vertical{Parameters::Connector(param)};
    BipolarHorizontalWhiteBar swing{Parameters::Connector(param)};
    EXPECT_FLOAT_EQ(vertical.label.relativeHeight, 0.018f);
    EXPECT_FLOAT_EQ(swing.label.relativeHeight, 0.018f);
}
} // namespace
