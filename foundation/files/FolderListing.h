#pragma once

// Listing folders that the user (or anyone) can write. Linux file names are
// bytes; JUCE turns them into juce::String as if they were UTF-8 and then
// misbehaves on names that are not (reads past the text, recursion without
// end). Every scan of such a folder goes through listFolder, which checks each
// name's bytes before any juce::String is made of it, and skips (and logs,
// once per name) a name that is not valid UTF-8.
//
// Threads: any; the record of names already logged is guarded.

#include <juce_core/juce_core.h>

#include <cstddef>
#include <vector>

namespace TQ::Files
{
// Whether the bytes are well-formed UTF-8: no overlong forms (C0 80), no
// surrogates, nothing above U+10FFFF, no cut sequence and no NUL byte.
bool isValidUtf8(const char* bytes, std::size_t size) noexcept;

// The entries directly in the folder, in the order the system lists them, as
// juce::File::findChildFiles(whatToLookFor, false, wildcard) would give
// them (whatToLookFor is juce::File's findFiles, findDirectories, both, and
// optionally ignoreHiddenFiles; the wildcard matches ignoring case). "." and
// ".." are never listed; a name that is not valid UTF-8 is skipped.
std::vector<juce::File> listFolder(const juce::File& folder, int whatToLookFor, const juce::String& wildcard = "*");

// The bytes, for a log line: valid UTF-8 as it is, other bytes as \xNN.
juce::String describeBytes(const char* bytes, std::size_t size);
} // namespace TQ::Files
