// The developer flag "CPU.txt" opens the CPU window beside the main window.
// Flags are read once per process, so this runs in an executable of its own.

#include "standalone/support/AppRig.h"
#include "support/TestSupport.h"

#include "foundation/files/DevFolder.h"
#include "gui/base/layout/Layout.h"
#include "gui/meters/CPUMeterDisplay.h"

#include <gtest/gtest.h>

using namespace TQ;
using TQ::Test::AppRig;

TEST(CpuWindow, TheFlagOpensACentredWindowShowingTheLoadAndClosingItQuitsWithTheStateSaved)
{
    if (!TQ::Test::hasDisplay())
        GTEST_SKIP() << "needs an X display";
    ASSERT_TRUE(DevFolder::getFolder().createDirectory().wasOk());
    ASSERT_TRUE(DevFolder::getFolder().getChildFile("CPU.txt").create().wasOk());

    AppRig rig;
    auto app = rig.make();
    app->initialise({});
    auto* cpu = app->getMainWindow()->getCpuWindow();
    ASSERT_NE(cpu, nullptr);
    EXPECT_TRUE(cpu->isVisible());
    EXPECT_EQ(cpu->getName(), "Tambrix");
    EXPECT_EQ(cpu->getContentComponent()->getWidth(), 200);
    EXPECT_EQ(cpu->getContentComponent()->getHeight(), 200);
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getCentre();
    EXPECT_LE(cpu->getBounds().getCentre().getDistanceFrom(screen), 2);

    // A steady load of 37 % of the block's time (the fake device plays
    // 256 samples at 44100 Hz).
    auto& meter = app->getPluginHolder()->getLoadMeter();
    const double blockMs = 256.0 * 1000.0 / 44100.0;
    for (int i = 0; i < 200; ++i)
        meter.registerRenderTime(0.37 * blockMs, 256);
    auto* display = dynamic_cast<GUI::CPUMeterDisplay*>(cpu->getContentComponent());
    ASSERT_NE(display, nullptr);
    EXPECT_FLOAT_EQ(display->label.relativeHeight, 0.2f);
    display->tick();
    EXPECT_EQ(display->label.getText(), "CPU: 37%");
    // The text is a fifth of the window high and fits its width.
    const auto fontHeight = (float) GUI::Utils::findReferenceBounds(display->label).getHeight() * 0.2f;
    EXPECT_NEAR(fontHeight, 40.0f, 1.0f);
    EXPECT_LE(juce::Font(fontHeight).getStringWidthFloat(display->label.getText()), (float) display->getWidth());

    AppRig::processorOf(*app).value = 12;
    cpu->closeButtonPressed();
    EXPECT_EQ(app->quits, 1);
    EXPECT_EQ(app->getSettingsFile()->getValue("filterstate"), AppRig::encodedValue(12));
    app->shutdown();
    app.reset();
}
