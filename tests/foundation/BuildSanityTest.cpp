#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

TEST(TestSupport, HomeIsPrivate)
{
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getFullPathName();
    EXPECT_TRUE(home.startsWith("/tmp/tambrix-test-")) << home;
}

TEST(TestSupport, PumpRunsPostedMessages)
{
    bool ran = false;
    juce::MessageManager::callAsync([&] { ran = true; });
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return ran; }, 2000));
}
