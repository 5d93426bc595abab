/*
 * Tests for marker files on disk; isMobileForced and getFlag go through hasFile and keep its
 * answer, each in its own static.
 */
#include "foundation/files/DevFolder.h"

#include <map>

namespace TQ::DevFolder
{
juce::File getFolder()
{
    return juce::File::getSpecialLocation(juce::File::userDesktopDirectory).getChildFile("CorvaneDev");
}

bool hasFile(const juce::String& fileName)
{
    if (fileName.isEmpty())
        return false;
    return getFolder().getChildFile(fileName).existsAsFile();
}

bool isMobileForced()
{
    static const bool forced = hasFile("Mobile.txt");
    return forced;
}

bool getFlag(const std::string& fileName)
{
    static juce::CriticalSection lock;
    static std::map<std::string, bool> cache;

    const juce::ScopedLock sl(lock);
    if (const auto found = cache.find(fileName); found != cache.end())
        return found->second;
    const bool present = hasFile(juce::String::fromUTF8(fileName.c_str(), (int) fileName.size()));
    // Absence is stored too, so a name that was missing costs no second disk test.
    cache.emplace(fileName, present);
    return present;
}
} // namespace TQ::DevFolder
