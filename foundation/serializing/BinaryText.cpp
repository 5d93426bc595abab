/*
 * Wraps a text in a small binary header and unwraps it again. Writing computes the total size
 * first and then fills the block front to back. Reading checks size, magic and length in that
 * order before it touches the text, and answers a failed check with an empty string.
 */
#include "foundation/serializing/BinaryText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace TQ::Serializing
{
namespace
{
constexpr std::uint8_t magic[4] = {0x56, 0x43, 0x32, 0x21}; // "VC2!"
constexpr std::size_t headerSize = 8;

void putLittleEndian32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

std::int32_t getLittleEndian32(const std::uint8_t* p)
{
    const auto v =
        std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
    return std::int32_t(v);
}
} // namespace

void copyTextToBinary(const juce::String& text, juce::MemoryBlock& destination)
{
    const auto* utf8 = text.toRawUTF8();
    const auto textBytes = std::strlen(utf8);
    const auto total = headerSize + textBytes + 2;

    // The new bytes are left uninitialised, which is fine only because the lines below write every
    // one of them.
    destination.setSize(total, false);
    auto* out = static_cast<std::uint8_t*>(destination.getData());
    std::memcpy(out, magic, sizeof(magic));
    // The length counts the text and its first zero: "abc" gives total 13 and a stored length of
    // 4.
    putLittleEndian32(out + 4, std::uint32_t(total - 9));
    std::memcpy(out + headerSize, utf8, textBytes);
    out[headerSize + textBytes] = 0;
    out[headerSize + textBytes + 1] = 0;
}

std::string copyBinaryToText(const void* data, std::size_t sizeInBytes)
{
    if (data == nullptr || sizeInBytes < headerSize + 1)
        return {};

    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (std::memcmp(bytes, magic, sizeof(magic)) != 0)
        return {};

    // Read as signed, so a length with its top bit set turns negative and is rejected below.
    const auto storedLength = getLittleEndian32(bytes + 4);
    if (storedLength < 1)
        return {};

    // A block cut short limits the read: "abc" cut to 10 bytes gives min(4, 2) = 2, no zero is
    // found, and the result is "ab".
    const auto available = std::min(std::size_t(storedLength), sizeInBytes - headerSize);
    const auto* text = reinterpret_cast<const char*>(bytes + headerSize);
    const auto* end = static_cast<const char*>(std::memchr(text, 0, available));
    return std::string(text, end != nullptr ? std::size_t(end - text) : available);
}

std::string copyBinaryToText(const juce::MemoryBlock& block)
{
    return copyBinaryToText(block.getData(), block.getSize());
}
} // namespace TQ::Serializing
