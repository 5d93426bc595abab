/*
 * Reads a ZIP archive held in memory and unpacks it below a folder. readZipDirectory finds the end
 * record, walks the directory it points to and fills the entries, refusing the archive at the
 * first broken rule. unpackZip runs it first and relies on it: the offsets and sizes in the
 * entries are used later without another range check. Numbers are assembled byte by byte, so
 * neither alignment nor the machine's byte order matters.
 */
#include "foundation/files/ZipNames.h"

#include "foundation/files/FileHelpers.h"
#include "foundation/files/FolderListing.h"
#include "foundation/files/OutsideText.h"

#include <array>
#include <cstring>
#include <string_view>

namespace TQ::Files
{
namespace
{
// Record markers as u32 reads them, lowest byte first: 0x06054b50 matches the bytes 50 4b 05 06.
constexpr std::uint32_t endSignature = 0x06054b50;
constexpr std::uint32_t entrySignature = 0x02014b50;
constexpr std::uint32_t localSignature = 0x04034b50;
// These sizes cover only the fixed part of each record; names, extra fields and comments come on
// top.
constexpr std::size_t endRecordSize = 22;
constexpr std::size_t entryHeaderSize = 46;
constexpr std::size_t localHeaderSize = 30;
constexpr std::size_t maxCommentSize = 65535;

// Returns 32 bits so that the shift by 16 in u32 stays unsigned. The bytes 34 12 give 0x1234. The
// caller must have checked that the bytes exist.
std::uint32_t u16(const unsigned char* p) noexcept
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

std::uint32_t u32(const unsigned char* p) noexcept
{
    return u16(p) | u16(p + 2) << 16;
}

// Table-driven CRC-32: each table entry folds eight single-bit steps into one. The start value and
// the final XOR are both all ones, so empty data gives 0.
std::uint32_t crc32(const char* data, std::size_t size) noexcept
{
    static const auto table = []
    {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i)
        {
            auto c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ std::uint8_t(data[i])) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// The index in the message counts from 0, in directory order.
juce::Result damaged(std::uint32_t index, const juce::String& why)
{
    return juce::Result::fail("the archive is damaged: entry " + juce::String(index) + " " + why);
}
} // namespace

// After a failure, entries may still hold those read before the bad one, so callers must look at
// the result first.
juce::Result readZipDirectory(const void* data, std::size_t size, std::vector<ZipEntry>& entries,
                              const ZipLimits& limits)
{
    entries.clear();
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (bytes == nullptr || size < endRecordSize)
        return juce::Result::fail("the archive is damaged: too short");

    // The end record lies in the tail a comment may fill. Two of them would
    // let two readers see two directories: refused.
    const std::size_t lowest = size - endRecordSize > maxCommentSize ? size - endRecordSize - maxCommentSize : 0;
    std::size_t end = 0;
    int found = 0;
    // The comparison uses the value before the decrement, so the scan runs from size - 22 down to
    // lowest inclusive and also ends when lowest is 0. Each match is counted, but only the first
    // one met, the last in the archive, sets end.
    for (auto at = size - endRecordSize + 1; at-- > lowest;)
        if (u32(bytes + at) == endSignature && found++ == 0)
            end = at;
    if (found == 0)
        return juce::Result::fail("the archive is damaged: no directory");
    if (found > 1)
        return juce::Result::fail("the archive is damaged: it holds more than one directory");

    const auto count = u16(bytes + end + 10);
    const auto directorySize = std::size_t(u32(bytes + end + 12));
    const auto directoryStart = std::size_t(u32(bytes + end + 16));
    if (count == 0)
        return juce::Result::fail("the archive has no entries");
    if (count > limits.entries)
        return juce::Result::fail("the archive has too many entries");
    // Once directoryStart <= end is known, end - directoryStart cannot wrap. With end 500 and
    // start 400, a directory of 100 bytes passes and one of 101 does not.
    if (directoryStart > end || directorySize > end - directoryStart)
        return juce::Result::fail("the archive is damaged: its directory lies outside it");

    std::uint64_t total = 0;
    std::size_t at = directoryStart;
    const std::size_t limit = directoryStart + directorySize;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const auto* e = bytes + at;
        // Each step advances only by lengths already checked against limit, so limit - at cannot
        // wrap. The size test must come before the signature is read.
        if (limit - at < entryHeaderSize || u32(e) != entrySignature)
            return damaged(i, "is cut short");
        const auto nameLength = std::size_t(u16(e + 28));
        // Name, extra field and comment follow the fixed header; together they lead to the next
        // entry.
        const auto rest = nameLength + u16(e + 30) + u16(e + 32);
        if (limit - at - entryHeaderSize < rest)
            return damaged(i, "is cut short");

        const std::string_view rawName(reinterpret_cast<const char*>(e + entryHeaderSize), nameLength);
        if (!isValidUtf8(rawName.data(), rawName.size()))
            return damaged(i, "has an entry name that is not valid UTF-8 (" +
                                  describeBytes(rawName.data(), rawName.size()) + ")");
        ZipEntry entry;
        entry.name = juce::String::fromUTF8(rawName.data(), int(rawName.size()));
        if (const auto why = whyNotAChild(entry.name, ChildForm::relativePath); why.isNotEmpty())
            return damaged(i, "has an entry name that may not be unpacked (" + entry.name + "): " + why);
        entry.isFolder = entry.name.endsWithChar('/');

        // Unix keeps the file type in the top bits: only files and folders.
        const auto type = (u32(e + 38) >> 16) & 0xf000;
        // A mode of 0x81a4 gives 0x8000, a file; 0xa1ff gives 0xa000, a link, which is refused.
        // Zero is accepted: no type was recorded.
        if (type != 0 && type != 0x8000 && type != 0x4000)
            return damaged(i, "is a link or a special file (" + entry.name + ")");
        if ((u16(e + 8) & 1) != 0)
            return damaged(i, "is encrypted");
        const auto method = u16(e + 10);
        if (method != 0 && method != 8)
            return damaged(i, "is packed in an unknown way");
        entry.deflated = method == 8;
        entry.crc = u32(e + 16);
        entry.compressedSize = u32(e + 20);
        entry.size = u32(e + 24);
        // The declared sizes are added up in 64 bits; at most 65535 entries of 32-bit sizes cannot
        // overflow that.
        if (entry.size > limits.entryBytes || (total += entry.size) > limits.totalBytes)
            return damaged(i, "is larger than an archive of ours may hold");
        // Stored data is copied with size as the length, while the range check below uses
        // compressedSize, so the two must agree.
        if (!entry.deflated && entry.compressedSize != entry.size)
            return damaged(i, "has two sizes");

        const auto local = std::size_t(u32(e + 42));
        if (local > directoryStart || directoryStart - local < localHeaderSize || u32(bytes + local) != localSignature)
            return damaged(i, "has no local header");
        // The local header has its own name and extra lengths, which may differ from the
        // directory's. A header at 100 with lengths 8 and 4 puts the data at 100 + 30 + 8 + 4 =
        // 142.
        entry.dataStart = local + localHeaderSize + u16(bytes + local + 26) + u16(bytes + local + 28);
        if (entry.dataStart > directoryStart || entry.compressedSize > directoryStart - entry.dataStart)
            return damaged(i, "has data outside the archive");

        entries.push_back(entry);
        at += entryHeaderSize + rest;
    }
    return juce::Result::ok();
}

// Applies all the directory checks, not just those on names, under the default limits; no content
// is unpacked or compared with its checksum.
juce::Result checkZipEntryNames(const void* data, std::size_t size)
{
    std::vector<ZipEntry> entries;
    return readZipDirectory(data, size, entries);
}

// A bad directory fails before anything is written. A later failure stops at that entry and leaves
// the ones already unpacked in place.
juce::Result unpackZip(const void* data, std::size_t size, const juce::File& into, const ZipLimits& limits)
{
    std::vector<ZipEntry> entries;
    if (auto read = readZipDirectory(data, size, entries, limits); read.failed())
        return read;
    if (!into.isDirectory() && !into.createDirectory().wasOk())
        return juce::Result::fail("cannot create " + into.getFullPathName());

    const auto* bytes = static_cast<const char*>(data);
    juce::MemoryBlock content;
    for (const auto& entry : entries)
    {
        const auto target = childOf(into, entry.name.trimCharactersAtEnd("/"), ChildForm::relativePath);
        if (target == juce::File())
            return juce::Result::fail("entry " + entry.name + " lies outside the folder");
        if (entry.isFolder)
        {
            if (!target.createDirectory().wasOk())
                return juce::Result::fail("cannot create " + target.getFullPathName());
            continue;
        }

        // The size was bounded when the directory was read.
        content.setSize(size_t(entry.size), false);
        std::uint64_t got = 0;
        if (entry.size == 0)
            got = 0;
        else if (entry.deflated)
        {
            // The decompressor owns the memory stream, which reads the archive in place without a
            // copy, so data must stay valid throughout. ZIP holds bare deflate data, hence
            // deflateFormat.
            juce::GZIPDecompressorInputStream in(
                new juce::MemoryInputStream(bytes + entry.dataStart, size_t(entry.compressedSize), false), true,
                juce::GZIPDecompressorInputStream::deflateFormat, juce::int64(entry.size));
            // A negative result from read counts as no bytes and then fails the size comparison.
            got = std::uint64_t(juce::jmax(0, in.read(content.getData(), int(entry.size))));
            char extra;
            // The first read stops at the declared size, so only a further byte shows that the
            // packed data goes on.
            if (got == entry.size && in.read(&extra, 1) > 0)
                return juce::Result::fail("entry " + entry.name + " is damaged: longer than it says");
        }
        else
        {
            std::memcpy(content.getData(), bytes + entry.dataStart, size_t(entry.size));
            got = entry.size;
        }
        // The size is compared first, so the checksum covers only a completely filled buffer;
        // setSize did not clear it.
        if (got != entry.size || crc32(static_cast<const char*>(content.getData()), size_t(got)) != entry.crc)
            return juce::Result::fail("entry " + entry.name + " is damaged");

        // An archive may list "kit/a.wav" without an entry for "kit/", so the parent folder is
        // made here. An empty entry skips the write and counts as written.
        if (!target.getParentDirectory().createDirectory().wasOk() ||
            !replaceFile(target, [&](juce::OutputStream& out)
                         { return got == 0 || out.write(content.getData(), size_t(got)); }))
            return juce::Result::fail("cannot write " + target.getFullPathName());
    }
    return juce::Result::ok();
}
} // namespace TQ::Files
