#include "QLACFiles.h"

#include <gtest/gtest.h>

using namespace TQ::Test::QLAC;

namespace
{
// A 10000-frame stereo file: three blocks per channel.
juce::MemoryBlock validFile(int bits = 16)
{
    return writeFile(makeSignal(2, 10000, 5), bits);
}

// Reads every frame in a few pieces; the answer does not matter, only that
// nothing is read or written out of bounds.
void readEverything(juce::AudioFormatReader& reader)
{
    const int length = (int) std::min<juce::int64>(reader.lengthInSamples, 20000);
    std::vector<int> a((size_t) length + 64), b((size_t) length + 64);
    int* pointers[] = {a.data(), b.data()};
    const int channels = (int) std::min(2u, reader.numChannels);
    for (int start = 0; start < length; start += 3001)
        reader.read(pointers, channels, start, std::min(3001, length - start), false);
}
} // namespace

TEST(QLACDamagedHeader, IsRefusedWithoutAReader)
{
    struct Case
    {
        const char* what;
        std::function<void(juce::MemoryBlock&)> damage;
    };
    const auto entry = [](int c, int k) { return entryPosition(c, k, 3); };
    const Case cases[] = {
        {"sample rate 0", [](auto& f) { putInt64(f, 5, 0); }},
        {"sample rate NaN", [](auto& f) { putInt64(f, 5, 0x7ff8000000000000ll); }},
        {"8 bits", [](auto& f) { putInt32(f, 13, 8); }},
        {"no channels", [](auto& f) { putInt32(f, 17, 0); }},
        {"negative channels", [](auto& f) { putInt32(f, 17, -2); }},
        {"more channels than tables", [](auto& f) { putInt32(f, 17, 3); }},
        {"huge channel count", [](auto& f) { putInt32(f, 17, 0x7fffffff); }},
        {"negative length", [](auto& f) { putInt64(f, 21, -1); }},
        {"length needing more blocks", [](auto& f) { putInt64(f, 21, 12289); }},
        {"huge length", [](auto& f) { putInt64(f, 21, 0x7fffffffffffffffll); }},
        {"block size 0", [](auto& f) { putInt32(f, 29, 0); }},
        {"negative block size", [](auto& f) { putInt32(f, 29, -4096); }},
        {"huge block size", [](auto& f) { putInt32(f, 29, 0x7fffffff); }},
        {"fewer tables than channels", [](auto& f) { putInt32(f, 33, 1); }},
        {"negative table count", [](auto& f) { putInt32(f, 33, -1); }},
        {"huge table count", [](auto& f) { putInt32(f, 33, 0x7fffffff); }},
        {"negative block count", [](auto& f) { putInt32(f, 37, -1); }},
        {"block count past the end", [](auto& f) { putInt32(f, 37, 0x7fffffff); }},
        {"too few blocks", [](auto& f) { putInt32(f, 37 + 76, 2); }},
        {"negative offset", [&](auto& f) { putInt64(f, entry(1, 0), -8); }},
        {"offset past the end", [&](auto& f) { putInt64(f, entry(0, 2), 1 << 30); }},
        {"block running past the end", [&](auto& f) { putInt64(f, entry(1, 2) + 8, 100000); }},
        {"empty block", [&](auto& f) { putInt64(f, entry(0, 1) + 8, 0); }},
        {"uncompressed size that differs", [&](auto& f) { putInt64(f, entry(0, 2) + 16, 8192); }},
    };

    for (const auto& c : cases)
    {
        auto file = validFile();
        c.damage(file);
        juce::MemoryInputStream stream(file, false);
        TQ::Audio::Formats::QLAC::Format format;
        EXPECT_EQ(format.createReaderFor(&stream, false), nullptr) << c.what;
        EXPECT_EQ(stream.getPosition(), 0) << c.what;
    }
}

TEST(QLACDamagedHeader, TruncatedFilesAreRefused)
{
    const auto file = validFile();
    // Up to the end of the tables nothing can be read; after that a block is cut.
    for (size_t size : {5ul, 36ul, 37ul, 40ul, 188ul, 189ul, (size_t) file.getSize() - 1})
        EXPECT_EQ(openReader(file.getData(), size), nullptr) << size;
    EXPECT_NE(openReader(file.getData(), file.getSize()), nullptr);
}

TEST(QLACDamagedHeader, AnUnrecordedUncompressedSizeStillReads)
{
    auto file = validFile();
    putInt64(file, entryPosition(0, 0, 3) + 16, 0);
    auto reader = openReader(file);
    ASSERT_NE(reader, nullptr);
    std::vector<int> dest(10);
    int* pointers[] = {dest.data()};
    EXPECT_TRUE(reader->read(pointers, 1, 0, 10, false));
}

TEST(QLACDamagedBlocks, ReadReturnsFalse)
{
    for (int bits : {16, 24})
    {
        auto file = validFile(bits);
        // The data area of this file starts at byte 189; smear every block.
        auto* bytes = static_cast<uint8_t*>(file.getData());
        for (size_t i = 189; i < file.getSize(); ++i)
            bytes[i] = (uint8_t) (i * 131);

        auto reader = openReader(file);
        ASSERT_NE(reader, nullptr);
        std::vector<int> a(10000), b(10000);
        int* pointers[] = {a.data(), b.data()};
        EXPECT_FALSE(reader->read(pointers, 2, 0, 10000, false)) << bits;
    }
}

// Random damage to a real file, a few thousand times over: the reader must
// refuse or read, and never touch memory it does not own (run it under
// AddressSanitizer to prove the second half).
TEST(QLACFuzz, DamagedFilesNeverCrash)
{
    const juce::MemoryBlock originals[] = {validFile(16), validFile(24), writeFile(makeSignal(1, 4097, 9), 16)};
    std::mt19937 random(20240611);
    int opened = 0;

    for (int round = 0; round < 4000; ++round)
    {
        const auto& original = originals[round % 3];
        juce::MemoryBlock file(original);
        auto* bytes = static_cast<uint8_t*>(file.getData());
        const bool inHeader = random() % 2 == 0;
        const size_t span = inHeader ? std::min<size_t>(file.getSize(), 200) : file.getSize();

        const int changes = 1 + (int) (random() % 8);
        for (int i = 0; i < changes; ++i)
        {
            const size_t at = random() % span;
            switch (random() % 4)
            {
            case 0:
                bytes[at] ^= (uint8_t) (1u << (random() % 8));
                break;
            case 1:
                bytes[at] = (uint8_t) random();
                break;
            case 2:
                bytes[at] = 0xff;
                break;
            default:
                bytes[at] = 0;
                break;
            }
        }
        size_t size = file.getSize();
        if (random() % 5 == 0)
            size = random() % size;

        // The copy the reader sees is exactly `size` bytes, so ASan sees any over-read.
        std::vector<char> exact(bytes, bytes + size);
        if (auto reader = openReader(exact.data(), exact.size()))
        {
            ++opened;
            readEverything(*reader);
        }
    }
    // Damage to sample bytes leaves the header intact: some files must still open.
    EXPECT_GT(opened, 100);
}
