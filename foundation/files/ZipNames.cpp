#include "foundation/files/ZipNames.h"

#include "foundation/files/FolderListing.h"

#include <cstdint>
#include <string_view>

namespace TQ::Files
{
namespace
{
constexpr std::uint32_t endSignature = 0x06054b50;
constexpr std::uint32_t entrySignature = 0x02014b50;
constexpr std::size_t endRecordSize = 22;
constexpr std::size_t entryHeaderSize = 46;
constexpr std::size_t maxCommentSize = 65535;

std::uint32_t u16(const unsigned char* p) noexcept
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

std::uint32_t u32(const unsigned char* p) noexcept
{
    return u16(p) | u16(p + 2) << 16;
}

// Why the name may not become a path, or null.
const char* nameFault(std::string_view name)
{
    if (name.empty())
        return "an empty entry name";
    if (!isValidUtf8(name.data(), name.size()))
        return "an entry name that is not valid UTF-8";
    if (name.front() == '/' || name.front() == '\\')
        return "an absolute entry name";
    if (name.size() >= 2 && name[1] == ':')
        return "an entry name with a drive letter";
    std::size_t start = 0;
    while (start <= name.size())
    {
        auto end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return "an entry name that climbs out of its folder";
        start = end + 1;
    }
    return nullptr;
}
} // namespace

juce::Result checkZipEntryNames(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (bytes == nullptr || size < endRecordSize)
        return juce::Result::fail("the archive is damaged: too short");

    // The end record: the last signature within the tail a comment may fill.
    std::size_t end = size - endRecordSize;
    const std::size_t lowest = size - endRecordSize > maxCommentSize ? size - endRecordSize - maxCommentSize : 0;
    for (;;)
    {
        if (u32(bytes + end) == endSignature)
            break;
        if (end == lowest)
            return juce::Result::fail("the archive is damaged: no directory");
        --end;
    }

    const auto count = u16(bytes + end + 10);
    const auto directorySize = std::size_t(u32(bytes + end + 12));
    const auto directoryStart = std::size_t(u32(bytes + end + 16));
    if (count == 0)
        return juce::Result::fail("the archive has no entries");
    if (directoryStart > end || directorySize > end - directoryStart)
        return juce::Result::fail("the archive is damaged: its directory lies outside it");

    std::size_t at = directoryStart;
    const std::size_t limit = directoryStart + directorySize;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (limit - at < entryHeaderSize || u32(bytes + at) != entrySignature)
            return juce::Result::fail("the archive is damaged: entry " + juce::String(i) + " is cut short");
        const auto nameLength = std::size_t(u16(bytes + at + 28));
        const auto rest = nameLength + u16(bytes + at + 30) + u16(bytes + at + 32);
        if (limit - at - entryHeaderSize < rest)
            return juce::Result::fail("the archive is damaged: entry " + juce::String(i) + " is cut short");
        const std::string_view name(reinterpret_cast<const char*>(bytes + at + entryHeaderSize), nameLength);
        if (const auto* fault = nameFault(name))
            return juce::Result::fail("the archive is damaged: entry " + juce::String(i) + " has " + fault + " (" +
                                      describeBytes(name.data(), name.size()) + ")");
        at += entryHeaderSize + rest;
    }
    return juce::Result::ok();
}
} // namespace TQ::Files
