/*
 * Gives test executables a private home folder and bounded ways to run JUCE's message loop. The
 * environment changes for the whole process and is not put back, so a TemporaryHome has to outlive
 * whatever looks up a user folder.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace TQ::Test
{
TemporaryHome::TemporaryHome()
{
    char pattern[] = "/tmp/tambrix-test-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        throw std::runtime_error("cannot create a temporary home folder");

    // mkdtemp has replaced the X's in place, so pattern now holds the real path.
    root = pattern;
    for (auto sub : {"/.config", "/.local/share", "/.cache", "/Documents", "/Desktop"})
        std::filesystem::create_directories(root + sub);

    ::setenv("HOME", root.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root + "/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root + "/.local/share").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (root + "/.cache").c_str(), 1);
}

TemporaryHome::~TemporaryHome()
{
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

bool pumpUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    auto* mm = juce::MessageManager::getInstance();
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return condition();
        mm->runDispatchLoopUntil(2);
    }
    return true;
}

void pumpFor(int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    auto* mm = juce::MessageManager::getInstance();
    while (juce::Time::getMillisecondCounter() < end)
        mm->runDispatchLoopUntil(2);
}

int runTestsWithoutJuce(int argc, char** argv)
{
    TemporaryHome home;
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Runs while home still exists, so objects that write files as they are deleted stay inside
    // it.
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
} // namespace TQ::Test
