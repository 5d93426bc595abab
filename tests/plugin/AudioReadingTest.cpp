/*
 * Checks how a reader is chosen and built for audio data that comes from files, memory, URLs,
 * embedded binaries and windows of mapped files. Most inputs are made on the spot: encode writes a
 * known stereo signal through a JUCE writer, and the tests decode it again and compare. FakeQlac
 * takes the place of a format that is plugged in through a global factory, and the watched streams
 * show when a stream is deleted, which pins down who owns it. The fixture gives each test its own
 * folder and takes the factory out again afterwards.
 */
#include "plugin/audio/AudioReading.h"

#include "foundation/files/MappedFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using TQ::Audio::createReaderFor;

namespace
{
constexpr int numSamples = 1000;

// A stereo ramp written through one of JUCE's writers.
juce::MemoryBlock encode(juce::AudioFormat& format, int bits)
{
    juce::MemoryBlock block;
    juce::AudioBuffer<float> audio(2, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        // Channel 0 is a sine advancing 0.05 radians a sample with a peak of 0.5, channel 1 a
        // constant -0.25, so swapped channels or shifted frames change the values read back.
        audio.setSample(0, i, 0.5f * std::sin(float(i) * 0.05f));
        audio.setSample(1, i, -0.25f);
    }
    {
        // The writer owns the stream. The inner scope destroys both before the block is returned,
        // because the header and the block's final size are only settled when they finish.
        std::unique_ptr<juce::AudioFormatWriter> writer(
            format.createWriterFor(new juce::MemoryOutputStream(block, false), 44100.0, 2, bits, {}, 5));
        EXPECT_NE(writer, nullptr) << format.getFormatName();
        if (writer != nullptr)
            writer->writeFromAudioSampleBuffer(audio, 0, numSamples);
    }
    return block;
}

struct Encoded
{
    const char* name;
    // A function, not a format object, so that each use gets a fresh format of its own.
    std::function<std::unique_ptr<juce::AudioFormat>()> make;
    int bits;
};

const std::vector<Encoded>& encodings()
{
    static const std::vector<Encoded> all = {
        {"WAV file", [] { return std::make_unique<juce::WavAudioFormat>(); }, 16},
        {"AIFF file", [] { return std::make_unique<juce::AiffAudioFormat>(); }, 24},
        {"FLAC file", [] { return std::make_unique<juce::FlacAudioFormat>(); }, 16},
        {"Ogg-Vorbis file", [] { return std::make_unique<juce::OggVorbisAudioFormat>(); }, 16},
    };
    return all;
}

// A stream that tells when it is deleted.
struct WatchedMemoryStream : juce::MemoryInputStream
{
    // The stream reads the block in place without a copy, so the block has to outlive it, and so
    // does the flag, which the destructor writes.
    WatchedMemoryStream(const juce::MemoryBlock& b, bool& deletedFlag) : juce::MemoryInputStream(b, false), deleted(deletedFlag) {}
    ~WatchedMemoryStream() override { deleted = true; }
    bool& deleted;
};

struct WatchedFileStream : juce::FileInputStream
{
    WatchedFileStream(const juce::File& f, bool& deletedFlag) : juce::FileInputStream(f), deleted(deletedFlag) {}
    ~WatchedFileStream() override { deleted = true; }
    bool& deleted;
};

// Stands in for the sampler's own format: data that starts with "QLAC" and a
// 32-bit length reads as that many silent mono samples.
struct FakeQlac : juce::AudioFormat
{
    struct Reader : juce::AudioFormatReader
    {
        // The base class takes over the stream and deletes it together with the reader.
        Reader(juce::InputStream* in, int length) : juce::AudioFormatReader(in, "QLAC")
        {
            sampleRate = 48000.0;
            numChannels = 1;
            bitsPerSample = 16;
            lengthInSamples = length;
        }
        bool readSamples(int* const* dest, int channels, int offset, juce::int64, int n) override
        {
            // Callers may pass null for channels they don't want, so those are skipped. The data
            // holds no samples, so the start position doesn't matter.
            for (int c = 0; c < channels; ++c)
                if (dest[c] != nullptr)
                    std::fill(dest[c] + offset, dest[c] + offset + n, 0);
            return true;
        }
    };

    FakeQlac() : juce::AudioFormat("QLAC", ".qlac") {}
    juce::Array<int> getPossibleSampleRates() override { return {48000}; }
    juce::Array<int> getPossibleBitDepths() override { return {16}; }
    bool canDoStereo() override { return false; }
    bool canDoMono() override { return true; }
    juce::AudioFormatReader* createReaderFor(juce::InputStream* in, bool) override
    {
        // The fifth byte stays 0 and ends the string after the four bytes read. The length then
        // follows directly in the stream, in the byte order in which qlacData writes it.
        char magic[5] = {};
        if (in == nullptr || in->read(magic, 4) != 4 || juce::String(magic) != "QLAC")
            return nullptr;
        return new Reader(in, in->readInt());
    }
    juce::AudioFormatWriter* createWriterFor(juce::OutputStream*, double, unsigned int, int,
                                             const juce::StringPairArray&, int) override
    {
        return nullptr;
    }

    static std::unique_ptr<juce::AudioFormat> make() { return std::make_unique<FakeQlac>(); }
};

juce::MemoryBlock qlacData(int length)
{
    juce::MemoryOutputStream out;
    out.write("QLAC", 4);
    out.writeInt(length);
    return out.getMemoryBlock();
}

struct AudioReading : ::testing::Test
{
    juce::TemporaryFile folder;
    void SetUp() override { folder.getFile().createDirectory(); }
    void TearDown() override
    {
        // The factory is shared by the whole program. Left in place, it would let a later test
        // such as WithoutTheSamplerQlacDataIsNotRead find a QLAC format it expects to be absent.
        TQ::Audio::setQlacFormatFactory(nullptr);
        folder.getFile().deleteRecursively();
    }

    juce::File write(const juce::String& name, const juce::MemoryBlock& data)
    {
        auto f = folder.getFile().getChildFile(name);
        f.replaceWithData(data.getData(), data.getSize());
        return f;
    }

    static void expectRamp(juce::AudioFormatReader& r, const char* what)
    {
        EXPECT_EQ(r.numChannels, 2u) << what;
        EXPECT_EQ(r.lengthInSamples, numSamples) << what;
        juce::AudioBuffer<float> read(2, numSamples);
        ASSERT_TRUE(r.read(&read, 0, numSamples, 0, true, true)) << what;
        // Sample 100 of the sine is at 100 * 0.05 = 5 radians, about -0.48. The tolerance of 0.02
        // leaves room for Vorbis, which is lossy.
        EXPECT_NEAR(read.getSample(0, 100), 0.5f * std::sin(5.0f), 0.02f) << what;
        EXPECT_NEAR(read.getSample(1, 500), -0.25f, 0.02f) << what;
    }
};
} // namespace

TEST_F(AudioReading, EveryFormatFromFilesAndFromMemory)
{
    for (const auto& e : encodings())
    {
        auto format = e.make();
        const auto data = encode(*format, e.bits);
        const auto extension = format->getFileExtensions()[0];

        auto fromFile = createReaderFor(write("sample" + extension, data).createInputStream());
        ASSERT_NE(fromFile, nullptr) << e.name;
        EXPECT_EQ(fromFile->getFormatName(), format->getFormatName()) << e.name;
        expectRamp(*fromFile, e.name);

        auto fromMemory = createReaderFor(std::make_unique<juce::MemoryInputStream>(data, true));
        ASSERT_NE(fromMemory, nullptr) << e.name;
        EXPECT_EQ(fromMemory->getFormatName(), format->getFormatName()) << e.name;
        expectRamp(*fromMemory, e.name);

        TQ::Audio::FileReader byUrl(juce::URL(write("url" + extension, data)));
        ASSERT_NE(byUrl.reader, nullptr) << e.name;
        expectRamp(*byUrl.reader, e.name);

        // The info only points at the encoded bytes, so data has to stay alive as long as the
        // embedded reader is used.
        TQ::Binaries::BinaryInfo info{"embedded", int(data.getSize()), static_cast<const char*>(data.getData())};
        TQ::Audio::FileReader embedded(info);
        ASSERT_NE(embedded.reader, nullptr) << e.name;
        EXPECT_TRUE(embedded.source.isEmpty());
        expectRamp(*embedded.reader, e.name);
    }
}

// A read that starts before the file, ends past it, starts anywhere in it
// and asks for more channels than it has: the decoded frames where the file
// has them, silence everywhere else, whatever the buffer held before.
TEST_F(AudioReading, FramesAndChannelsOutsideTheFileReadAsSilence)
{
    for (const auto& e : encodings())
    {
        auto format = e.make();
        const auto data = encode(*format, e.bits);
        auto whole = createReaderFor(std::make_unique<juce::MemoryInputStream>(data, true));
        ASSERT_NE(whole, nullptr) << e.name;
        std::vector<int> reference[2];
        int* referenceChannels[2];
        for (int c = 0; c < 2; ++c)
        {
            reference[c].assign(numSamples, 0);
            referenceChannels[c] = reference[c].data();
        }
        // One read of the whole file gives the expected integers. The partial reads below have to
        // match them exactly, even for Vorbis, so decoding from a later start may not change a
        // sample.
        ASSERT_TRUE(whole->readSamples(referenceChannels, 2, 0, 0, numSamples)) << e.name;

        struct Read
        {
            int start, count;
        };
        // The five reads cover both ends at once, a stretch inside the file, one across its end,
        // one wholly before it and one wholly after it. The read from 950 for 200 frames, for
        // example, gets 50 decoded frames and then 150 silent ones.
        for (const Read read : {Read{-100, numSamples + 200}, Read{600, 300}, Read{950, 200}, Read{-50, 30},
                                Read{numSamples + 5, 20}})
        {
            // A new reader for each read means a start in mid-file can't lean on frames decoded by
            // an earlier read.
            auto reader = createReaderFor(std::make_unique<juce::MemoryInputStream>(data, true));
            ASSERT_NE(reader, nullptr) << e.name;
            constexpr int offset = 3, channels = 3;
            std::vector<int> into[channels];
            int* dest[channels];
            for (int c = 0; c < channels; ++c)
            {
                // The buffer starts out full of 7, so silence counts only if the reader writes it.
                // With the offset of 3, the read from -100 puts frame -100 at index 3 and frame 0
                // at index 103; the third channel has no source and has to be 0 throughout.
                into[c].assign((size_t) (offset + read.count), 7);
                dest[c] = into[c].data();
            }
            ASSERT_TRUE(reader->readSamples(dest, channels, offset, read.start, read.count)) << e.name;
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < read.count; ++i)
                {
                    const int frame = read.start + i;
                    const bool inFile = c < 2 && frame >= 0 && frame < numSamples;
                    ASSERT_EQ(into[c][(size_t) (offset + i)], inFile ? reference[c][(size_t) frame] : 0)
                        << e.name << " from " << read.start << " channel " << c << " frame " << frame;
                }
            for (int c = 0; c < channels; ++c)
                ASSERT_EQ(into[c][0], 7) << e.name; // before the offset: left alone
        }
    }
}

TEST_F(AudioReading, MemoryStreamsAreRewoundToWhereTheyStood)
{
    juce::FlacAudioFormat flac;
    const auto data = encode(flac, 16);
    juce::MemoryBlock prefixed("junk!", 5);
    prefixed.append(data.getData(), data.getSize());
    auto stream = std::make_unique<juce::MemoryInputStream>(prefixed, true);
    // The audio starts at byte 5, behind the junk. Each format that is tried moves the stream, so
    // the position must go back to 5 between attempts; going back to 0 would show the next format
    // the junk instead of the FLAC header.
    stream->setPosition(5);
    auto reader = createReaderFor(std::move(stream));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->getFormatName(), flac.getFormatName());
}

// A known extension decides alone, in upper or lower case, even if the content belongs to another
// format. Other names are settled by content. The cases point at the blocks declared above, which
// therefore have to stay alive through the loop.
TEST_F(AudioReading, ExtensionsPickTheBranch)
{
    juce::WavAudioFormat wav;
    juce::FlacAudioFormat flac;
    const auto wavData = encode(wav, 16);
    const auto flacData = encode(flac, 16);
    TQ::Audio::setQlacFormatFactory(FakeQlac::make);

    struct Case
    {
        const char* name;
        const juce::MemoryBlock* data;
        const char* format; // null: no reader
    };
    const juce::MemoryBlock junk("not audio at all, not at all", 28);
    const juce::MemoryBlock qlac = qlacData(77);
    const std::vector<Case> cases = {
        {"upper.FLAC", &flacData, "FLAC file"},
        {"wav-in.flac", &wavData, nullptr},  // the FLAC branch alone
        {"plain.wav", &wavData, "WAV file"},
        {"renamed.mp3", &wavData, "WAV file"}, // by content through the manager
        {"noise.mp3", &junk, nullptr},
        {"fake.qlac", &wavData, nullptr},    // the QLAC branch alone
        {"real.qlac", &qlac, "QLAC"},
        {"qlac.bin", &qlac, "QLAC"},         // after every other format
    };
    for (const auto& c : cases)
    {
        // Declared before the reader, since the stream sets it when it is deleted. Without a
        // reader the stream must be gone when the call returns; with one it lives exactly as long
        // as the reader.
        bool deleted = false;
        auto reader = createReaderFor(std::make_unique<WatchedFileStream>(write(c.name, *c.data), deleted));
        if (c.format == nullptr)
        {
            EXPECT_EQ(reader, nullptr) << c.name;
            EXPECT_TRUE(deleted) << c.name;
            continue;
        }
        ASSERT_NE(reader, nullptr) << c.name;
        EXPECT_EQ(reader->getFormatName(), c.format) << c.name;
        EXPECT_FALSE(deleted) << c.name;
        reader.reset();
        EXPECT_TRUE(deleted) << c.name;
    }
}

TEST_F(AudioReading, WithoutTheSamplerQlacDataIsNotRead)
{
    bool deleted = false;
    // The temporary block lasts until the end of this whole expression, long enough for the stream
    // that reads it in place. Without a factory nothing recognises the data, so the call returns
    // null and deletes the stream.
    EXPECT_EQ(createReaderFor(std::make_unique<WatchedMemoryStream>(qlacData(5), deleted)), nullptr);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(createReaderFor(nullptr), nullptr);
}

// A mapped window accepts fewer formats than other streams: the WAV data gives no reader here,
// though the same kind of data is read from a plain file or from memory.
TEST_F(AudioReading, MappedWindowsTryQlacThenOgg)
{
    juce::OggVorbisAudioFormat ogg;
    juce::WavAudioFormat wav;
    TQ::Audio::setQlacFormatFactory(FakeQlac::make);

    struct Case
    {
        const char* name;
        juce::MemoryBlock data;
        const char* format;
    };
    const std::vector<Case> cases = {
        {"ogg", encode(ogg, 16), "Ogg-Vorbis file"},
        {"qlac", qlacData(9), "QLAC"},
        {"wav", encode(wav, 16), nullptr},
    };
    for (const auto& c : cases)
    {
        // The window sits behind a prefix, as samples do inside a pack.
        juce::MemoryBlock packed("prefix", 6);
        packed.append(c.data.getData(), c.data.getSize());
        auto* mapping = TQ::Files::getMappedFile(write(juce::String("pack-") + c.name + ".bin", packed));
        // The window starts at byte 6, just behind the prefix, and is as long as the encoded data,
        // so the reader sees position 0 as the start of the audio.
        auto reader = createReaderFor(std::make_unique<TQ::Files::FileReaderStream>(mapping, 6, c.data.getSize()));
        if (c.format == nullptr)
        {
            EXPECT_EQ(reader, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(reader, nullptr) << c.name;
        EXPECT_EQ(reader->getFormatName(), c.format) << c.name;
    }
}
