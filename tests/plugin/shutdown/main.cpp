// A host thread that asks for the plug-in state while the program shuts down
// (the message loop stops) gets an answer instead of waiting for ever. The
// test makes and stops the message loop itself, so it has its own main.

#include "../ProcessorTestSupport.h"

#include "foundation/json/Json.h"
#include "foundation/serializing/BinaryText.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace TQ;
using namespace std::chrono_literals;

TEST(StateAtShutdown, AHostThreadSaveReturnsTheLastStateWhenTheLoopStops)
{
    juce::MessageManager::getInstance(); // this thread is the message thread
    {
        TQ::Test::TestPlugin plugin;
        plugin.getState().content = 3;
        juce::MemoryBlock first;
        plugin.getStateInformation(first); // on the message thread: made at once

        auto* swing = TQ::Test::findHostParameter(plugin, "Swing");
        swing->setValue(0.125f);
        plugin.getState().content = 4; // never saved: the loop cannot run the save any more

        std::atomic<bool> returned{false};
        juce::MemoryBlock saved;
        std::thread host(
            [&]
            {
                plugin.getStateInformation(saved);
                returned = true;
            });
        std::this_thread::sleep_for(20ms);
        EXPECT_FALSE(returned.load());
        juce::MessageManager::getInstance()->stopDispatchLoop();

        const auto end = std::chrono::steady_clock::now() + 2s;
        while (!returned && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(returned.load());
        host.join();

        const auto json = Json::parse(Serializing::copyBinaryToText(saved));
        EXPECT_EQ(json["content"], 3);
        EXPECT_EQ(json["FlatParams"]["Swing"], 0.125);
        EXPECT_EQ(json["product"], "Tambrix");
    }
    juce::MessageManager::deleteInstance();
}

int main(int argc, char** argv)
{
    return TQ::Test::runTestsWithoutJuce(argc, argv);
}
