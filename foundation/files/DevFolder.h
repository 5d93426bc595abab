#pragma once

// The developer folder "CorvaneDev" on the user's desktop. When it exists,
// empty marker files in it switch developer aids on ("Mobile.txt",
// "Generic.txt", "CPU.txt", "MultiSeq.txt") and files in it may replace
// embedded assets. The program never creates it; without it every aid is off.
//
// Flags are read once per name and kept for the life of the process, so
// creating or deleting a marker file takes effect at the next start.
//
// Threads: getFlag may be called from any thread (the whole test runs under
// one lock). isMobileForced's one-time test is safe against concurrent first
// calls. getFolder and hasFile keep no state.

#include <juce_core/juce_core.h>

#include <string>

namespace TQ::DevFolder
{
// The desktop's child "CorvaneDev", whether or not it exists.
juce::File getFolder();

// Whether the folder's child of that name exists as a file (not a folder).
bool hasFile(const juce::String& fileName);

// hasFile("Mobile.txt"), tested on the first call.
bool isMobileForced();

// hasFile of the name (UTF-8), tested on the first call for that name.
bool getFlag(const std::string& fileName);
} // namespace TQ::DevFolder
