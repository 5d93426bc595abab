#pragma once

// Sample files are streamed from memory-mapped files, so that a read is a
// memory copy without a system call. Each file is mapped once per process, as
// a whole and read-only, and shared by every stream over it; a stream reads
// its own window [offset, offset + length) of the mapping.
//
// A window that does not lie inside the mapping (a negative or too large
// offset or length, from a damaged or crafted sample description) reads
// nothing, as does a stream over a file that could not be mapped.
//
// Threads: getMappedFile may be called from any thread; a lock serialises the
// lookups and the making of mappings, and reading through a mapping needs no
// lock. A mapping stays valid until the shutdown pass deletes the cache. Each
// FileReaderStream belongs to one reader and is not shared.

#include <juce_core/juce_core.h>

namespace TQ::Files
{
// The cached mapping of the whole file, made on first request. A file that
// cannot be mapped, and anything that is not a regular file (a folder, FIFO or
// device, which is never opened), gives a mapping with null data, kept (not
// retried) for the rest of the process.
juce::MemoryMappedFile* getMappedFile(const juce::File& file);

class FileReaderStream : public juce::InputStream
{
public:
    // The mapping is not owned (the cache owns it) and not unmapped here.
    FileReaderStream(juce::MemoryMappedFile* mapping, juce::int64 offset, juce::int64 length);

    juce::int64 getTotalLength() override { return length; }
    bool isExhausted() override { return position >= length; }
    int read(void* destBuffer, int maxBytesToRead) override;
    juce::int64 getPosition() override { return position; }
    // Only 0 <= p < length is accepted.
    bool setPosition(juce::int64 newPosition) override;

private:
    const char* data = nullptr; // start of the window; null when it reads nothing
    juce::int64 position = 0;
    juce::int64 offset = 0;
    juce::int64 length = 0;

    JUCE_DECLARE_NON_COPYABLE(FileReaderStream)
};
} // namespace TQ::Files
