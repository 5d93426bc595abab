#include "LoadingFixtures.h"

#include "plugin/audio/AudioReading.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
// From the AddressSanitizer runtime (its header is not always installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using TQ::Test::damagedFixture;

namespace
{
const char* const damagedAudio[] = {
    "wav-bext-claims-2.5GiB.wav", "aiff-inst-claims-4GiB.aiff", "wav-axml-invalid-utf8.wav",
    "flac-8ch-32bit-cut.flac",    "wav-list-adtl-past-end.wav", "aiff-23576-bit-samples.aiff",
    "aiff-65535-markers.aiff",    "wav-list-subchunk-claims-4GiB.wav", "nist-header-overflows-libsndfile.nist",
    "ogg-vorbis-cut-after-60-bytes.ogg",
};

// Bytes the heap holds now, as the allocator in use counts them.
std::size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

double millisecondsOf(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

// Each file as a dropped file (by URL), as a kit's file and as embedded data:
// a refusal with its reason, at once, or at most a reader with nothing to read.
TEST(DamagedSampleFiles, AreRefusedWithAReasonAtOnce)
{
    for (const auto* name : damagedAudio)
    {
        SCOPED_TRACE(name);
        const auto file = damagedFixture(name);
        ASSERT_TRUE(file.existsAsFile());

        TQ::Audio::FileReader byUrl(juce::URL{file});
        const auto ms = millisecondsOf([&] { TQ::Audio::FileReader again(juce::URL{file}); });
        EXPECT_LT(ms, 100.0);
        EXPECT_EQ(byUrl.reader, nullptr);
        EXPECT_TRUE(byUrl.error.isNotEmpty());

        juce::MemoryBlock bytes;
        ASSERT_TRUE(file.loadFileAsData(bytes));
        TQ::Binaries::BinaryInfo info{name, int(bytes.getSize()), static_cast<const char*>(bytes.getData())};
        TQ::Audio::FileReader embedded(info);
        EXPECT_EQ(embedded.reader, nullptr);
        EXPECT_TRUE(embedded.error.isNotEmpty());
    }
}

// Whatever a reader was given, valid files still decode to the floats JUCE's
// own readers give, read whole or from the middle (a seek).
TEST(SampleDecoding, GivesTheSameFloatsAsBefore)
{
    const int frames = 5000;
    for (const auto& e : TQ::Test::encodings())
    {
        SCOPED_TRACE(e.name);
        auto format = e.make();
        const auto data = TQ::Test::encode(*format, TQ::Test::makeSignal(e.channels, frames), e.bits);
        ASSERT_GT(data.getSize(), 0u);

        std::unique_ptr<juce::AudioFormatReader> reference(
            format->createReaderFor(new juce::MemoryInputStream(data, false), true));
        auto ours = TQ::Audio::createReaderFor(std::make_unique<juce::MemoryInputStream>(data, false));
        ASSERT_NE(reference, nullptr);
        ASSERT_NE(ours, nullptr);
        EXPECT_EQ(ours->getFormatName(), reference->getFormatName());
        EXPECT_EQ(ours->numChannels, reference->numChannels);
        EXPECT_EQ(ours->sampleRate, reference->sampleRate);
        ASSERT_EQ(ours->lengthInSamples, reference->lengthInSamples);

        for (const auto& [start, count] : {std::pair{0, frames}, std::pair{1234, 1000}, std::pair{frames - 100, 300}})
        {
            juce::AudioBuffer<float> a(e.channels, count), b(e.channels, count);
            a.clear();
            b.clear();
            reference->read(&a, 0, count, start, true, true);
            ours->read(&b, 0, count, start, true, true);
            for (int c = 0; c < e.channels; ++c)
                for (int i = 0; i < count; ++i)
                    if (std::memcmp(a.getReadPointer(c, i), b.getReadPointer(c, i), sizeof(float)) != 0)
                    {
                        ADD_FAILURE() << "channel " << c << " frame " << start + i << ": " << a.getSample(c, i)
                                      << " became " << b.getSample(c, i);
                        break;
                    }
        }
    }
}

// A refused file leaves nothing behind: Ogg files cut anywhere in their
// headers or first audio, and files of formats no pad plays, loaded again and
// again, do not make the heap grow.
TEST(DamagedSampleFiles, RefusalsLeakNothing)
{
    juce::OggVorbisAudioFormat ogg;
    const auto whole = TQ::Test::encode(ogg, TQ::Test::makeSignal(2, 20000), 16);
    ASSERT_GT(whole.getSize(), 6000u);
    std::vector<juce::MemoryBlock> files;
    for (const auto size : {28, 58, 60, 100, 400, 1000, 3000, 4000, 5000})
        files.emplace_back(whole.getData(), size_t(size));
    for (const auto* name : {"ogg-vorbis-cut-after-60-bytes.ogg", "nist-header-overflows-libsndfile.nist"})
    {
        files.emplace_back();
        ASSERT_TRUE(damagedFixture(name).loadFileAsData(files.back()));
    }
    const auto loadAll = [&]
    {
        for (const auto& bytes : files)
            TQ::Audio::createReaderFor(std::make_unique<juce::MemoryInputStream>(bytes, false));
    };
    loadAll(); // whatever the first load keeps for good
    const auto before = heapInUse();
    for (int i = 0; i < 20; ++i)
        loadAll();
    const auto grown = heapInUse() > before ? heapInUse() - before : 0;
    EXPECT_LT(grown, 16u * 1024u) << "bytes kept after " << 20 * files.size() << " loads";
}
