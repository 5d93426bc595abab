/*
 * Writes signals to memory as QLAC files, reads them back, and checks both the samples and the
 * bytes in between. The round-trip and block tests go through writeFile(), openReader() and
 * readAll(), and compare against quantise(), the value a sample must come back as. The block tests
 * also corrupt chosen blocks with damageBlock() to show which ones a read decodes. Two of the
 * writer tests drive the writer directly, because they check when bytes appear and whether
 * finish() reports a failure.
 */
#include "QLACFiles.h"

#include "sampler/formats/QLACLayout.h"
#include "sampler/formats/QLACWriter.h"

#include <gtest/gtest.h>

using namespace TQ::Test::QLAC;
namespace QLAC = TQ::Audio::Formats::QLAC;

namespace
{
// The buffers start as 0x5a5a5a5a, so a frame the reader leaves unwritten shows up as wrong even
// where silence is expected. The read is checked with EXPECT because ASSERT macros only compile in
// functions returning void.
Channels readAll(juce::AudioFormatReader& reader, int64_t start, int count, int destChannels)
{
    Channels out((size_t) destChannels, std::vector<int>((size_t) count, 0x5a5a5a5a));
    std::vector<int*> pointers;
    for (auto& c : out)
        pointers.push_back(c.data());
    EXPECT_TRUE(reader.read(pointers.data(), destChannels, start, count, false));
    return out;
}

// At 16 bits 0x12345678 becomes 0x12340000. The right shift keeps the sign, so negative values
// move down, not towards zero: -1 becomes -65536. The shift back is unsigned to avoid shifting a
// negative int.
int quantise(int s, int bits)
{
    const int shift = 32 - bits;
    return (int) ((unsigned) (s >> shift) << shift);
}

// Needs a file that still opens, since the block's place comes from the reader's own tables, with
// offsets counted from the data start. Only compressed bytes change, so the header stays valid and
// further blocks of the same file can be damaged. The reader must outlive the loop because entry
// refers into its tables.
void damageBlock(juce::MemoryBlock& file, int channel, int block)
{
    auto reader = openReader(file);
    auto* qlac = dynamic_cast<QLAC::Reader*>(reader.get());
    const auto& entry = qlac->getChannelTables()[(size_t) channel][(size_t) block];
    auto* bytes = static_cast<uint8_t*>(file.getData()) + qlac->getDataStart() + entry.offset;
    // An LZ4 block whose first token claims a literal run far past its end.
    for (int64_t i = 0; i < entry.compressedSize; ++i)
        bytes[i] = 0xff;
}
} // namespace

class QLACRoundTrip : public ::testing::TestWithParam<std::tuple<int, int, int>>
{
};

TEST_P(QLACRoundTrip, ReadsBackTheTopBitsOfEverySample)
{
    const auto [bits, channels, length] = GetParam();
    const auto signal = makeSignal(channels, length, (unsigned) (bits * 100 + channels * 10 + length));
    const auto file = writeFile(signal, bits, 44100.0);

    auto reader = openReader(file);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->getFormatName(), "QLAC");
    EXPECT_EQ(reader->sampleRate, 44100.0);
    EXPECT_EQ((int) reader->bitsPerSample, bits);
    EXPECT_EQ((int) reader->numChannels, channels);
    EXPECT_EQ(reader->lengthInSamples, length);
    EXPECT_FALSE(reader->usesFloatingPointData);

    if (length == 0)
        return;
    const auto back = readAll(*reader, 0, length, channels);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
            ASSERT_EQ(back[(size_t) c][(size_t) i], quantise(signal[(size_t) c][(size_t) i], bits))
                << "channel " << c << " frame " << i;
}

// The lengths sit around the 4096-frame block: 4097 needs a second block for a single frame, and
// 10000 ends in a partial third block of 1808.
INSTANTIATE_TEST_SUITE_P(AllShapes, QLACRoundTrip,
                         ::testing::Combine(::testing::Values(16, 24), ::testing::Values(1, 2),
                                            ::testing::Values(0, 1, 4095, 4096, 4097, 10000)));

TEST(QLACLayout, TenThousandStereoFramesAtSixteenBits)
{
    const auto file = writeFile(makeSignal(2, 10000, 7), 16, 48000.0);
    const auto* bytes = static_cast<const char*>(file.getData());

    EXPECT_EQ(std::memcmp(bytes, "QLAC\0", 5), 0);
    double rate = 0;
    std::memcpy(&rate, bytes + 5, 8);
    EXPECT_EQ(rate, 48000.0);
    EXPECT_EQ(juce::ByteOrder::littleEndianInt(bytes + 13), 16u);
    EXPECT_EQ(juce::ByteOrder::littleEndianInt(bytes + 17), 2u);
    EXPECT_EQ(juce::ByteOrder::littleEndianInt64(bytes + 21), 10000u);
    EXPECT_EQ(juce::ByteOrder::littleEndianInt(bytes + 29), 4096u);
    EXPECT_EQ(juce::ByteOrder::littleEndianInt(bytes + 33), 2u);

    auto reader = openReader(file);
    auto* qlac = dynamic_cast<QLAC::Reader*>(reader.get());
    ASSERT_NE(qlac, nullptr);
    // 37 header bytes, then per channel a 4-byte block count and three 24-byte entries: 37 + 2 *
    // (4 + 72) = 189.
    EXPECT_EQ(qlac->getDataStart(), 189);

    // Channel 0's blocks come first, back to back, then channel 1's.
    int64_t expectedOffset = 0;
    for (const auto& table : qlac->getChannelTables())
    {
        // Blocks of 4096, 4096 and 1808 frames at two bytes a sample. The expected offset is not
        // reset between channels, so channel 1 must start where channel 0's last block ends.
        ASSERT_EQ(table.size(), 3u);
        const int64_t sizes[] = {8192, 8192, 3616};
        for (size_t k = 0; k < 3; ++k)
        {
            EXPECT_EQ(table[k].uncompressedSize, sizes[k]);
            EXPECT_EQ(table[k].offset, expectedOffset);
            expectedOffset += table[k].compressedSize;
        }
    }
    EXPECT_EQ((int64_t) file.getSize(), 189 + expectedOffset);
}

// A block holds its first sample as it is, then differences modulo the sample width: from 32767 to
// -32768 is -65535, which wraps to 1 in 16 bits. The 16-bit payload puts its low byte first, the
// 24-bit one its high byte; only the third case can show the latter, as the second repeats one
// byte within each value.
TEST(QLACLayout, DeltasWrapAtTheSampleWidth)
{
    struct Case
    {
        int bits;
        std::vector<int32_t> samples;
        std::vector<uint8_t> payload;
    };
    const Case cases[] = {
        {16, {32767 << 16, (int32_t) 0x80000000}, {0xff, 0x7f, 0x01, 0x00}},
        {24, {0, -256}, {0x00, 0x00, 0x00, 0xff, 0xff, 0xff}},
        {24, {0x12345600, 0x12345700}, {0x12, 0x34, 0x56, 0x00, 0x00, 0x01}},
    };
    for (const auto& c : cases)
    {
        std::vector<char> payload;
        QLAC::encodeBlock(c.samples.data(), (int) c.samples.size(), c.bits, payload);
        ASSERT_EQ(payload.size(), c.payload.size());
        EXPECT_EQ(std::memcmp(payload.data(), c.payload.data(), payload.size()), 0) << c.bits;

        std::vector<int32_t> back(c.samples.size());
        QLAC::decodeBlock(payload.data(), (int) back.size(), c.bits, back.data());
        EXPECT_EQ(back, c.samples) << c.bits;
    }
}

TEST(QLACFormat, DescribesItself)
{
    QLAC::Format format;
    EXPECT_EQ(format.getFormatName(), "QLAC");
    EXPECT_EQ(format.getFileExtensions(), juce::StringArray(".qlac"));
    EXPECT_EQ(format.getPossibleSampleRates(), juce::Array<int>({44100, 48000, 88000, 96000}));
    EXPECT_EQ(format.getPossibleBitDepths(), juce::Array<int>({16}));
    EXPECT_TRUE(format.canDoMono());
    EXPECT_TRUE(format.canDoStereo());
    EXPECT_FALSE(format.isCompressed());
}

TEST(QLACFormat, MagicCheckLeavesTheStreamWhereItWas)
{
    auto file = writeFile(makeSignal(1, 100, 3), 16);
    QLAC::Format format;

    // Four right characters and a fifth that is not the terminating zero.
    static_cast<char*>(file.getData())[4] = 'X';
    juce::MemoryInputStream notOurs(file, false);
    notOurs.setPosition(0);
    EXPECT_EQ(format.createReaderFor(&notOurs, false), nullptr);
    EXPECT_EQ(notOurs.getPosition(), 0);

    // This stream is a local variable and the flag is true, yet its position is read afterwards: a
    // refusal must leave the stream to the caller. openReader() counts on the same rule when it
    // deletes the stream itself.
    juce::MemoryInputStream tooShort("QLA", 3, false);
    EXPECT_EQ(format.createReaderFor(&tooShort, true), nullptr);
    EXPECT_EQ(tooShort.getPosition(), 0);

    EXPECT_EQ(format.createReaderFor(nullptr, true), nullptr);

    static_cast<char*>(file.getData())[4] = 0;
    juce::MemoryInputStream ours(file, false);
    EXPECT_TRUE(QLAC::Format::hasMagic(ours));
    EXPECT_EQ(ours.getPosition(), 0);
}

TEST(QLACFormat, RefusesWritersItCannotServe)
{
    QLAC::Format format;
    juce::MemoryOutputStream stream;
    EXPECT_EQ(format.createWriterFor(&stream, 48000.0, 2, 8, {}, 0), nullptr);
    EXPECT_EQ(format.createWriterFor(&stream, 48000.0, 2, 32, {}, 0), nullptr);
    EXPECT_EQ(format.createWriterFor(&stream, 48000.0, 0, 16, {}, 0), nullptr);
    EXPECT_EQ(format.createWriterFor(nullptr, 48000.0, 2, 16, {}, 0), nullptr);
    // The stream stayed ours and is still usable.
    EXPECT_TRUE(stream.writeByte(1));
}

class QLACBlocks : public ::testing::Test
{
protected:
    // Must stay declared before file: members are initialised in this order, and file is written
    // from signal.
    Channels signal = makeSignal(2, 10000, 11);
    juce::MemoryBlock file = writeFile(signal, 16);
};

TEST_F(QLACBlocks, RangesAcrossBlockBoundaries)
{
    auto reader = openReader(file);
    // The first range takes 96 frames from block 0 and 104 from block 1, the second one frame from
    // each side. The fourth starts on block 1's last frame and runs through the short final block.
    const std::pair<int, int> ranges[] = {{4000, 200}, {4095, 2}, {0, 10000}, {8191, 1809}, {9999, 1}};
    for (const auto& [start, count] : ranges)
    {
        const auto back = readAll(*reader, start, count, 2);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(back[(size_t) c][(size_t) i], quantise(signal[(size_t) c][(size_t) (start + i)], 16))
                    << start << "+" << i;
    }
}

TEST_F(QLACBlocks, DecodesOnlyTheBlocksARangeTouches)
{
    // Blocks 0 and 2 are damaged: a read of block 1 alone must not notice.
    damageBlock(file, 0, 0);
    damageBlock(file, 0, 2);
    damageBlock(file, 1, 0);
    damageBlock(file, 1, 2);
    auto reader = openReader(file);
    ASSERT_NE(reader, nullptr);

    const auto back = readAll(*reader, 4096, 4096, 2);
    EXPECT_EQ(back[1][0], quantise(signal[1][4096], 16));

    std::vector<int> dest(200, 7);
    int* pointers[] = {dest.data()};
    // Frames 4000 to 4199 lie partly in damaged block 0 and partly in intact block 1. All 200 must
    // still be zero, so a failure silences the whole range, and the 7s prove that the zeros were
    // written.
    EXPECT_FALSE(reader->read(pointers, 1, 4000, 200, false));
    EXPECT_EQ(dest, std::vector<int>(200, 0)) << "a damaged block reads as silence";
}

TEST_F(QLACBlocks, OneDestinationChannelDecodesChannelZeroOnly)
{
    damageBlock(file, 1, 0);
    damageBlock(file, 1, 1);
    auto reader = openReader(file);
    // Frames 0 to 4999 span blocks 0 and 1, both damaged in channel 1, so readAll() can see
    // success only if that channel is never decoded.
    const auto back = readAll(*reader, 0, 5000, 1);
    EXPECT_EQ(back[0][4999], quantise(signal[0][4999], 16));
}

TEST_F(QLACBlocks, FramesPastTheEndAreSilent)
{
    auto reader = openReader(file);
    const auto back = readAll(*reader, 9990, 50, 2);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(back[0][(size_t) i], i < 10 ? quantise(signal[0][(size_t) (9990 + i)], 16) : 0) << i;

    const auto beyond = readAll(*reader, 20000, 10, 2);
    EXPECT_EQ(beyond[1], std::vector<int>(10, 0));

    // Asked directly for frames before the start: those are silence too.
    std::vector<int> left(30, 7), right(30, 7);
    int* pointers[] = {left.data(), right.data()};
    // JUCE's read() deals with a negative start itself, so only a direct call brings one to the
    // reader. Starting at -10 puts the file's frame 0 at index 10.
    EXPECT_TRUE(reader->readSamples(pointers, 2, 0, -10, 30));
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(right[(size_t) i], i < 10 ? 0 : quantise(signal[1][(size_t) (i - 10)], 16)) << i;
}

TEST(QLACWriter, FloatsKeepTheirTopSixteenBits)
{
    juce::AudioBuffer<float> buffer(1, 3);
    buffer.setSample(0, 0, 0.5f);
    buffer.setSample(0, 1, -0.25f);
    buffer.setSample(0, 2, 0.123456f);

    juce::MemoryBlock file;
    QLAC::Format format;
    {
        // The writer's destruction at the end of this scope completes the file, so the reader must
        // be opened after it.
        std::unique_ptr<juce::AudioFormatWriter> writer(
            format.createWriterFor(new juce::MemoryOutputStream(file, false), 48000.0, 1, 16, {}, 0));
        ASSERT_TRUE(writer->writeFromAudioSampleBuffer(buffer, 0, 3));
    }
    auto reader = openReader(file);
    const auto back = readAll(*reader, 0, 3, 1);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(back[0][(size_t) i] & 0xffff, 0);
        const int full = juce::roundToInt(2147483647.0 * (double) buffer.getSample(0, i));
        EXPECT_EQ(back[0][(size_t) i], quantise(full, 16)) << i;
    }
}

TEST(QLACWriter, WritesNothingBeforeFinishingAndOnlyOnce)
{
    juce::MemoryBlock file;
    QLAC::Writer writer(new juce::MemoryOutputStream(file, false), 48000.0, 2, 16);
    const int left[] = {1 << 16, 2 << 16};
    const int* channels[] = {left, nullptr}; // the second channel is silent
    EXPECT_TRUE(writer.write(channels, 2));
    EXPECT_EQ(file.getSize(), 0u);

    // The writer outlives the rest of the test, so finish() alone must deliver every byte.
    // Afterwards write() is refused, while a second finish() repeats its success and adds nothing.
    EXPECT_TRUE(writer.finish());
    const auto size = file.getSize();
    EXPECT_GT(size, 37u);
    EXPECT_FALSE(writer.write(channels, 2));
    EXPECT_TRUE(writer.finish());
    EXPECT_EQ(file.getSize(), size);

    auto reader = openReader(file);
    const auto back = readAll(*reader, 0, 2, 2);
    EXPECT_EQ(back[0], std::vector<int>({1 << 16, 2 << 16}));
    EXPECT_EQ(back[1], std::vector<int>({0, 0}));
}

namespace
{
class RefusingStream : public juce::OutputStream
{
public:
    void flush() override {}
    bool setPosition(juce::int64) override { return false; }
    juce::int64 getPosition() override { return 0; }
    bool write(const void*, size_t) override { return false; }
};
} // namespace

TEST(QLACWriter, ReportsAFailedWrite)
{
    const int samples[] = {1, 2, 3};
    const int* channels[] = {samples, nullptr};

    QLAC::Writer refused(new RefusingStream, 48000.0, 1, 16);
    // The result is ignored because nothing reaches the stream before finish(), which has to
    // report the failure.
    refused.write(channels, 3);
    EXPECT_FALSE(refused.finish());

    // A real file on a full disk: the stream buffers, so only its status tells.
    const juce::File full("/dev/full");
    if (full.exists())
    {
        auto stream = std::make_unique<juce::FileOutputStream>(full);
        if (stream->openedOk())
        {
            QLAC::Writer onFullDisk(stream.release(), 48000.0, 1, 16);
            onFullDisk.write(channels, 3);
            EXPECT_FALSE(onFullDisk.finish());
        }
    }

    const auto missing = juce::File::getSpecialLocation(juce::File::tempDirectory)
                             .getChildFile("no-such-folder-for-qlac")
                             .getChildFile("x.qlac");
    // The parent folder does not exist, so this stream is already broken when the writer receives
    // it.
    QLAC::Writer unopened(new juce::FileOutputStream(missing), 48000.0, 1, 16);
    unopened.write(channels, 3);
    EXPECT_FALSE(unopened.finish());
}
