/*
 * Checks that a logged line reaches std::cout with one line break, that listeners are told only of
 * messages logged on the message thread, and that the logger can be swapped. CapturedOut redirects
 * std::cout, so each expected text is exactly what was logged during its life.
 */
#include "foundation/logging/Logger.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <thread>

using namespace TQ;

namespace
{
// Captures std::cout for the life of the object.
struct CapturedOut
{
    std::ostringstream text;
    std::streambuf* old = std::cout.rdbuf(text.rdbuf());
    ~CapturedOut() { std::cout.rdbuf(old); }
};
} // namespace

TEST(Logger, WriteLinePrintsTextAndOneLineBreak)
{
    CapturedOut out;
    Logging::writeLine("Preset load error: bad file");
    Logging::writeLine("second");
    EXPECT_EQ(out.text.str(), "Preset load error: bad file\nsecond\n");
    EXPECT_EQ(juce::Logger::getCurrentLogger(), nullptr);
    EXPECT_EQ(Logging::CustomLogger::getInstance()->getLastMessage(), "second\n");
}

TEST(Logger, BroadcastsOnlyForMessageThreadMessages)
{
    auto* logger = Logging::CustomLogger::getInstance();
    int told = 0;
    Events::Listener l(logger->broadcaster, [&] { ++told; });

    CapturedOut out;
    std::thread other([&] { logger->logMessage("from a worker\n"); });
    other.join();
    EXPECT_EQ(out.text.str(), "from a worker\n");
    // The worker's message was printed, but the listener was not called for it.
    EXPECT_EQ(told, 0);

    Logging::writeLine("here");
    EXPECT_EQ(told, 1);
}

TEST(Logger, ReplacedFunctionRedirectsLogging)
{
    struct Collect : juce::Logger
    {
        juce::String got;
        void logMessage(const juce::String& m) override { got += m; }
    } collect;

    auto& fn = Logging::getLoggerFunction();
    const auto saved = fn;
    fn = [&]() -> juce::Logger& { return collect; };

    CapturedOut out;
    Logging::writeLine("elsewhere");
    // The function outlives this test and returns the local collect, so it must be put back before
    // collect goes.
    fn = saved;

    EXPECT_EQ(collect.got, "elsewhere\n");
    EXPECT_EQ(out.text.str(), "");
}
