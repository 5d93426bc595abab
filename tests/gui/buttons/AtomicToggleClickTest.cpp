#include "gui/buttons/AtomicToggleButton.h"

#include "support/TestSupport.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

using namespace TQ;

// Real clicks in a window flip the flag; a change made elsewhere shows on
// the button and the next click flips from there.
TEST(AtomicToggleButtonClicks, ClicksFlipTheFlagAndFollowOutsideChanges)
{
    if (!TQ::Test::GUI::InputDriver::hasDisplay())
        GTEST_SKIP() << "no display";
    Atomic<bool> flag{false};
    TQ::Test::GUI::TestRoot root;
    root.setSize(200, 100);
    GUI::AtomicToggleButton button("Mute audio input", flag);
    root.addAndMakeVisible(button);
    button.setBounds(10, 10, 150, 30);
    TQ::Test::GUI::InputDriver driver(root);
    TQ::Test::pumpUntil([&] { return root.isShowing(); }, 2000);
    TQ::Test::pumpFor(100);

    const juce::Point<float> centre{80, 25};
    driver.click(centre);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return flag.load(); }, 1000));
    EXPECT_TRUE(button.getToggleState());

    driver.click(centre);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return !flag.load(); }, 1000));

    flag = true;
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return button.getToggleState(); }, 1000));
    driver.click(centre);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return !flag.load(); }, 1000));
    EXPECT_FALSE(button.getToggleState());
}
