#pragma once

// A check of a zip archive's entry names, made on the archive's bytes before
// JUCE's unpacker sees them: JUCE turns each name into a path as if it were
// safe UTF-8. The central directory is read as JUCE reads it (the last end
// record within the archive's tail, then each entry in turn), with every
// length checked against the bytes.
//
// Threads: any; no shared state.

#include <juce_core/juce_core.h>

#include <cstddef>

namespace TQ::Files
{
// Ok when the archive's directory is whole, holds at least one entry, and
// every entry name is valid UTF-8, relative (no leading "/" or "\", no drive
// letter) and has no ".." part. Otherwise fails, saying which.
juce::Result checkZipEntryNames(const void* data, std::size_t size);
} // namespace TQ::Files
