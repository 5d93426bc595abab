#pragma once

// Zip archives from outside the program (the factory content, or anything a
// user could hand it), read and unpacked by this program alone: JUCE's
// unpacker turns every entry name into a path as if it were safe UTF-8,
// makes the links an entry's attributes declare and allocates whatever size
// an entry claims. Here one directory is read (an archive with two end
// records is refused, so nothing else can read a different one), every
// length is checked against the bytes, and only regular files and folders,
// with bounded sizes, come out.
//
// Threads: any; no shared state.

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace TQ::Files
{
struct ZipEntry
{
    juce::String name; // valid UTF-8, relative, "/"-separated; a trailing "/" for a folder
    bool isFolder = false;
    bool deflated = false; // else stored
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0, size = 0;
    std::size_t dataStart = 0; // of the entry's bytes in the archive
};

struct ZipLimits
{
    std::uint64_t entryBytes = 256u << 20; // an entry's unpacked size
    std::uint64_t totalBytes = 1u << 30;   // all entries together
    std::size_t entries = 10000;
};

// Reads the archive's one directory. Fails, saying which entry and why, when
// the directory is damaged or missing, there is more than one, an entry's
// name is not valid UTF-8 or would leave the folder it is unpacked into
// (absolute, "~", "..", control characters), an entry is a link, device or
// other special file, is encrypted or packed in a way other than stored or
// deflated, or a size breaks the limits.
juce::Result readZipDirectory(const void* data, std::size_t size, std::vector<ZipEntry>& entries,
                              const ZipLimits& limits = {});

// Ok when readZipDirectory reads the archive and it holds at least one entry.
juce::Result checkZipEntryNames(const void* data, std::size_t size);

// Unpacks every entry of the archive into the folder (made when missing),
// each entry checked whole (size and CRC) before its file is written.
// Nothing is written when the directory is refused; a later damaged entry
// leaves the entries before it in place, so callers unpack into a folder of
// their own.
juce::Result unpackZip(const void* data, std::size_t size, const juce::File& into, const ZipLimits& limits = {});
} // namespace TQ::Files
