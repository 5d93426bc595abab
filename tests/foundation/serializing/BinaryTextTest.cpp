/*
 * Checks the binary wrapper around state text in both directions. A block is four magic bytes, a
 * little-endian 32-bit length, the text and two zero bytes, where the length counts the text plus
 * one zero. Writing is compared byte by byte, and reading is tried on blocks whose header and
 * content disagree.
 */
#include "foundation/serializing/BinaryText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const juce::MemoryBlock& block)
{
    const auto* p = static_cast<const std::uint8_t*>(block.getData());
    return Bytes(p, p + block.getSize());
}

std::string read(const Bytes& bytes)
{
    // A copy of exactly the block's size, so that a read past its end is a
    // read outside the allocation.
    std::vector<std::uint8_t> exact(bytes);
    return TQ::Serializing::copyBinaryToText(exact.data(), exact.size());
}

TEST(BinaryText, ExactBytesOfTheWrapper)
{
    juce::MemoryBlock block;
    TQ::Serializing::copyTextToBinary({}, block);
    EXPECT_EQ(bytesOf(block), (Bytes{0x56, 0x43, 0x32, 0x21, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));

    // Whatever the block held before is replaced.
    block.setSize(40);
    block.fillWith(0xAB);
    block.append("extra", 5);
    // The block holds 45 bytes here and must come out as 12, so the call has to shrink it as well
    // as overwrite it.
    TQ::Serializing::copyTextToBinary("{}", block);
    EXPECT_EQ(bytesOf(block), (Bytes{0x56, 0x43, 0x32, 0x21, 0x03, 0x00, 0x00, 0x00, '{', '}', 0x00, 0x00}));
}

TEST(BinaryText, LongUtf8TextRoundTrips)
{
    // The literal is split after \x9f because a hex escape takes every hex digit that follows, and
    // the "e" would become part of it. The two accented letters take two bytes each, so the byte
    // count differs from the character count.
    const auto text = juce::String::repeatedString(juce::String::fromUTF8("{\"name\": \"Gr\xc3\xbc\xc3\x9f"
                                                                          "e\"}"),
                                                   100);
    juce::MemoryBlock block;
    TQ::Serializing::copyTextToBinary(text, block);

    const auto bytes = bytesOf(block);
    const auto textBytes = std::strlen(text.toRawUTF8());
    // Eight header bytes and two closing zeros make the ten extra bytes.
    ASSERT_EQ(bytes.size(), textBytes + 10);
    EXPECT_EQ(bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (bytes[7] << 24), int(textBytes + 1));
    EXPECT_EQ(TQ::Serializing::copyBinaryToText(block), text.toStdString());
}

// The text starts at offset 8 and ends at whichever comes first: a zero byte, the stated length or
// the end of the block. A length of 2 over "{}xyz" therefore gives "{}", and a length of 1000 over
// "{}" gives the same. Zero or negative lengths give an empty text.
TEST(BinaryText, DamagedBlocksReadSafely)
{
    const Bytes header{0x56, 0x43, 0x32, 0x21};
    // Builds the magic, the length in little-endian order and then the tail as given. The cast to
    // unsigned turns -1 into four 0xFF bytes.
    const auto withLength = [&](std::int32_t length, const std::string& tail)
    {
        Bytes b = header;
        for (int i = 0; i < 4; ++i)
            b.push_back(std::uint8_t(std::uint32_t(length) >> (8 * i)));
        b.insert(b.end(), tail.begin(), tail.end());
        return b;
    };

    struct Case
    {
        const char* what;
        Bytes block;
        std::string text;
    };
    // Tails with zeros inside pass an explicit count, since building a string from a plain literal
    // would stop at the first zero.
    const Case cases[] = {
        {"empty block", {}, ""},
        {"header only", withLength(5, ""), ""},
        {"wrong magic", Bytes{'X', 'C', '2', '!', 3, 0, 0, 0, '{', '}', 0, 0}, ""},
        {"length 0", withLength(0, std::string("{}\0\0", 4)), ""},
        {"negative length", withLength(-1, std::string("{}\0\0", 4)), ""},
        {"text starts with zero", withLength(3, std::string("\0}\0", 3)), ""},
        {"length beyond the block", withLength(1000, "{}"), "{}"},
        {"huge length", withLength(0x7fffffff, "abc"), "abc"},
        {"single terminating zero", withLength(3, std::string("{}\0", 3)), "{}"},
        {"length shorter than the text", withLength(2, std::string("{}xyz\0", 6)), "{}"},
        {"zero inside the text", withLength(6, std::string("ab\0cd\0\0", 7)), "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.block), c.text) << c.what;

    // A null pointer gives an empty text even when the size claims 20 bytes.
    EXPECT_EQ(TQ::Serializing::copyBinaryToText(nullptr, 20), "");
}
} // namespace
