/*
 * Hands out memory-mapped files by path and lets streams copy windows out of them. getMappedFile
 * finds or makes the mapping under the lock; a FileReaderStream then takes the raw pointer once,
 * in its constructor, and afterwards changes only its own position.
 */
#include "foundation/files/MappedFiles.h"

#include "foundation/files/FileHelpers.h"
#include "foundation/singletons/Singleton.h"

#include <cstring>
#include <map>
#include <memory>

namespace TQ::Files
{
namespace
{
using MappingCache = std::map<juce::File, std::unique_ptr<juce::MemoryMappedFile>>;

juce::CriticalSection& getMappingLock()
{
    static Singleton::Holder<juce::CriticalSection> holder;
    return *holder.get();
}

MappingCache& getMappingCache()
{
    static Singleton::Holder<MappingCache> holder;
    return *holder.get();
}
} // namespace

juce::MemoryMappedFile* getMappedFile(const juce::File& file)
{
    const juce::ScopedLock sl(getMappingLock());
    // Indexing inserts an empty slot for a new path, so null means "not tried yet"; a failed
    // mapping is stored as an object too and is found here next time.
    auto& entry = getMappingCache()[file];
    if (entry == nullptr)
    {
        // Only a regular file is mapped: opening a FIFO for reading would wait
        // for a writer, with this lock held. Anything else gets the empty
        // mapping that a file which cannot be opened gets.
        const auto source = isRegularFile(file) ? file : juce::File();
        const auto size = juce::jmax((juce::int64) 0, source.getSize());
        entry = std::make_unique<juce::MemoryMappedFile>(source, juce::Range<juce::int64>(0, size),
                                                         juce::MemoryMappedFile::readOnly, true);
    }
    return entry.get();
}

FileReaderStream::FileReaderStream(juce::MemoryMappedFile* mapping, juce::int64 windowOffset, juce::int64 windowLength)
    : offset(windowOffset), length(windowLength)
{
    if (mapping == nullptr || mapping->getData() == nullptr)
        return;
    const auto mapped = mapping->getSize();
    // The tests run in this order so that mapped - offset cannot go negative, and offset + length,
    // which could overflow, is never formed. With 100 bytes mapped, offset 90 and length 10 pass,
    // while length 11 fails.
    const bool inside = offset >= 0 && length >= 0 && offset <= (juce::int64) mapped
                        && length <= (juce::int64) mapped - offset;
    if (inside)
        data = static_cast<const char*>(mapping->getData()) + offset;
}

int FileReaderStream::read(void* destBuffer, int maxBytesToRead)
{
    if (data == nullptr || maxBytesToRead <= 0 || position >= length)
        return 0;
    // The minimum is taken in 64 bits before narrowing, so it fits an int. With length 10 and
    // position 8, a request for 4 bytes copies 2.
    const auto count = (int) juce::jmin((juce::int64) maxBytesToRead, length - position);
    std::memcpy(destBuffer, data + position, (size_t) count);
    position += count;
    return count;
}

bool FileReaderStream::setPosition(juce::int64 newPosition)
{
    if (newPosition < 0 || newPosition >= length)
        return false;
    position = newPosition;
    return true;
}
} // namespace TQ::Files
