// The embedded factory library as the program sees it: through the resource
// registry, grouped by the fields of the file names, decoded as audio.

#include "sampler/samples/FactoryLibrary.h"
#include "foundation/events/GarbageCollector.h"
#include "foundation/resources/Binaries.h"
#include "sampler/kit/Layer.h"
#include "sampler/samples/SampleList.h"
#include "sampler/samples/SampleName.h"
#include "sampler/samples/ThreadedBuffer.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_dsp/juce_dsp.h>

#include <map>

namespace
{
namespace Factory = TQ::Audio::DrumSampler::FactoryLibrary;

using TQ::Audio::DrumSampler::getSampleCategory;
using TQ::Audio::DrumSampler::parseSampleName;

// The result maps each key of the file name to its value, such as SRC, KIT and NAME read below.
std::map<juce::String, juce::String> fieldsOf(const juce::String& fileName)
{
    return parseSampleName(fileName);
}

juce::String categoryOf(const juce::String& fileName)
{
    return getSampleCategory(parseSampleName(fileName));
}

// Category key -> display names of the catalogue's factory entries, in its
// order (after the None entry).
std::map<juce::String, juce::StringArray> categories()
{
    std::map<juce::String, juce::StringArray> lists;
    // Index 0 is the None entry. A category holding nothing else gets no key here, because
    // lists[key] is first touched inside the loop.
    for (const auto& [key, entries] : TQ::Audio::DrumSampler::Sample::List::getInstance()->getCategories())
        for (size_t i = 1; i < entries.size(); ++i)
            lists[key].add(entries[i]->getDisplayName());
    return lists;
}

// The defaults, no samples and a rate and depth of 0, are what decode returns for data no format
// can open.
struct Decoded
{
    juce::AudioBuffer<float> audio;
    double rate = 0;
    int bits = 0;
};

Decoded decode(const TQ::Binaries::BinaryInfo& info)
{
    // Shared by all calls and filled on the first one; registering again on each call would add
    // the same formats repeatedly.
    static juce::AudioFormatManager formats;
    if (formats.getNumKnownFormats() == 0)
        formats.registerBasicFormats();
    Decoded out;
    // The stream reads the resource bytes in place (false means no copy), so they must outlive the
    // reader, which is gone when this function returns.
    std::unique_ptr<juce::AudioFormatReader> reader(
        formats.createReaderFor(std::make_unique<juce::MemoryInputStream>(info.data, (size_t) info.size, false)));
    if (reader == nullptr)
        return out;
    out.rate = reader->sampleRate;
    // The depth has to be noted here: the samples are delivered as floats and no longer show it.
    out.bits = (int) reader->bitsPerSample;
    // The buffer gets its full size first, since read fills existing space and does not grow it.
    out.audio.setSize((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read(&out.audio, 0, (int) reader->lengthInSamples, 0, true, true);
    return out;
}

// Energy-weighted mean frequency of the whole sound (channel 0).
double centroidOf(const juce::AudioBuffer<float>& audio, double rate)
{
    // Frames of 2048 samples; at 44100 Hz one bin is about 21.5 Hz wide.
    constexpr int order = 11, size = 1 << order;
    juce::dsp::FFT fft(order);
    // The transform works in place and needs room for twice the frame length.
    std::vector<float> frame(2 * size);
    double weighted = 0, total = 0;
    for (int start = 0; start < audio.getNumSamples(); start += size)
    {
        // Clears the previous frame's magnitudes, which the transform left in the same array, and
        // pads the last, shorter frame with zeros.
        std::fill(frame.begin(), frame.end(), 0.0f);
        // A Hann window fades each frame to zero at its edges, so cutting the sound there does not
        // smear energy into high bins and raise the mean.
        for (int i = 0; i < size && start + i < audio.getNumSamples(); ++i)
            frame[(size_t) i] =
                audio.getSample(0, start + i) * (0.5f - 0.5f * std::cos(juce::MathConstants<float>::twoPi * i / size));
        fft.performFrequencyOnlyForwardTransform(frame.data());
        // Bin 0 is left out, as a constant offset is not sound; the last bin, 1024, is half the
        // sample rate.
        for (int k = 1; k <= size / 2; ++k)
        {
            // Squared magnitude is the energy, and bin k stands for k * rate / size: bin 100 at
            // 44100 Hz is about 2153 Hz.
            const double p = (double) frame[(size_t) k] * frame[(size_t) k];
            weighted += p * k * rate / size;
            total += p;
        }
    }
    // Silence has no energy to divide by and gives 0.
    return total > 0 ? weighted / total : 0.0;
}

// Seconds from the loudest 5 ms to the first 5 ms that is 40 dB quieter.
double fallTime(const juce::AudioBuffer<float>& audio, double rate)
{
    // Cut to whole samples: 220 at 44100 Hz, 240 at 48000 Hz.
    const int hop = (int) (rate * 0.005);
    std::vector<float> env;
    // Only full windows count; a remainder shorter than one is dropped.
    for (int start = 0; start + hop <= audio.getNumSamples(); start += hop)
        env.push_back(audio.getRMSLevel(0, start, hop));
    const auto loudest = std::max_element(env.begin(), env.end());
    // The search starts at the loudest window, so a quiet attack before it does not count. A
    // factor of 0.01 in level is 40 dB.
    const auto quiet = std::find_if(loudest, env.end(), [&](float e) { return e < *loudest * 0.01f; });
    // Window 2 loudest and window 42 the first quiet one gives 40 * 0.005 = 0.2 seconds. If the
    // sound never gets that quiet, quiet is the end and the result is the time left after the
    // loudest window.
    return (double) (quiet - loudest) * 0.005;
}
} // namespace

TEST(FactoryLibrary, TheCatalogueGroupsTheFileNamesIntoTheKnownCategories)
{
    // Keys are compared exactly as the file names produce them, so Triangle and Trinagle are two
    // categories, and names lacking a part give keys like "-Body" or the empty one. The counts add
    // up to 277, the number of resources checked below, so adding or renaming a file means
    // changing this table too.
    const std::map<juce::String, int> expected = {
        {"BD-Body", 18},    {"BD-Hit", 22}, {"Clap", 13},   {"Clap-Hit", 1},  {"Cowbell", 1},     {"Cymbal-Crash", 10},
        {"Cymbal-Ride", 9}, {"FX", 44},     {"FX-Zap", 1},  {"FX3-Foley", 2}, {"Hat-Closed", 15}, {"Hat-Open", 9},
        {"HH-Closed", 1},   {"Rim", 12},    {"Shaker", 20}, {"Snare", 1},     {"Snare-Body", 9},  {"Snare-Hi", 1},
        {"Snare-Hit", 14},  {"Tom-Hi", 18}, {"Tom-Lo", 19}, {"Tom-Mid", 20},  {"Triangle", 13},   {"Trinagle", 1},
        {"-Body", 1},       {"-Open", 1},   {"", 1},
    };
    std::map<juce::String, int> counts;
    for (const auto& [key, names] : categories())
        counts[key] = names.size();
    // Comparing whole maps also catches a category that is not in the table.
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(TQ::Binaries::getCategory(Factory::category).size(), 277u);
}

TEST(FactoryLibrary, NamesFollowTheFieldRule)
{
    std::set<juce::String> displayNames;
    for (const auto& [fileName, info] : TQ::Binaries::getCategory(Factory::category))
    {
        EXPECT_TRUE(fileName.endsWith(".flac")) << fileName;
        EXPECT_TRUE(fileName.containsOnly("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -_."))
            << fileName;
        // Every token is one key and one value: no value hides a separator.
        juce::StringArray tokens;
        // The part before the first dot is split at underscores, then each token at hyphens.
        // SRC-Tbx_KIT-1_NAME-Warm gives three tokens of two parts each; a value with a hyphen of
        // its own would give three parts and fail.
        tokens.addTokens(fileName.upToFirstOccurrenceOf(".", false, false), "_", "\"");
        for (const auto& token : tokens)
            EXPECT_EQ(juce::StringArray::fromTokens(token, "-", "\"").size(), 2) << fileName << ": " << token;
        const auto fields = fieldsOf(fileName);
        // at() throws if SRC is missing, which ends the whole test. KIT and NAME are looked up
        // with count first, so their absence is reported and the loop goes on.
        EXPECT_EQ(fields.at("SRC"), "Tbx") << fileName;
        EXPECT_TRUE(fields.count("KIT") && fields.at("KIT").containsOnly("12345")) << fileName;
        EXPECT_TRUE(fields.count("NAME") && fields.at("NAME").isNotEmpty()) << fileName;
    }
}

TEST(FactoryLibrary, EverySampleDecodesAtAConsistentLevel)
{
    int longEnough = 0;
    for (const auto& [fileName, info] : TQ::Binaries::getCategory(Factory::category))
    {
        SCOPED_TRACE(fileName.toStdString());
        const auto sound = decode(info);
        // Data that could not be decoded arrives here as an empty buffer. The assertion stops
        // before the level checks, which would mean nothing without samples.
        ASSERT_GT(sound.audio.getNumSamples(), 0);
        EXPECT_EQ(sound.rate, 44100.0);
        EXPECT_EQ(sound.bits, 16);
        ASSERT_TRUE(sound.audio.getNumChannels() == 1 || sound.audio.getNumChannels() == 2);

        const float peak = sound.audio.getMagnitude(0, sound.audio.getNumSamples());
        // The two limits are gains of about 0.871 and 0.912, a narrow band around a peak of -1 dB.
        EXPECT_GT(peak, juce::Decibels::decibelsToGain(-1.2f));
        EXPECT_LT(peak, juce::Decibels::decibelsToGain(-0.8f));
        // The peak alone could come from a single click; the mean level asks for sound in the
        // rest.
        EXPECT_GT(sound.audio.getRMSLevel(0, 0, sound.audio.getNumSamples()), 0.001f);

        if (sound.audio.getNumChannels() == 2)
        {
            // A stereo file must carry a stereo image, not the same channel twice.
            juce::AudioBuffer<float> difference(sound.audio);
            // Adding the right channel with gain -1 leaves left minus right in channel 0. Equal
            // channels give zero; the difference must exceed a tenth of the left channel's level,
            // which is -20 dB.
            difference.addFrom(0, 0, sound.audio, 1, 0, sound.audio.getNumSamples(), -1.0f);
            EXPECT_GT(difference.getRMSLevel(0, 0, sound.audio.getNumSamples()),
                      0.1f * sound.audio.getRMSLevel(0, 0, sound.audio.getNumSamples()));
        }
        // The comparison adds 1 or 0. 4096 frames is also the least the pad test below expects in
        // a buffer's head.
        longEnough += sound.audio.getNumSamples() >= 4096;
    }
    EXPECT_EQ(longEnough, 277);
}

TEST(FactoryLibrary, EachFamilySoundsLikeItself)
{
    // What a drummer hears first: where the energy sits and how long it rings.
    struct Family
    {
        // Matched against the start of the category key, not of the file name: "Tom-" takes in all
        // three tom categories and "Clap" also Clap-Hit.
        juce::String prefix;
        // Centroid limits in Hz, fall limits in seconds.
        double minCentroid, maxCentroid, minFall, maxFall;
    };
    const Family families[] = {
        {"BD-", 30, 500, 0.05, 2.0},
        {"Snare-Hit", 3000, 12000, 0.05, 0.6},
        {"Hat-Closed", 5000, 16000, 0.0, 0.15},
        {"Hat-Open", 5000, 16000, 0.25, 1.5},
        {"Cymbal-", 1200, 8000, 0.5, 5.0},
        {"Tom-", 60, 500, 0.1, 1.2},
        {"Shaker", 4000, 14000, 0.02, 0.3},
        {"Triangle", 1500, 10000, 0.1, 3.0},
        {"Clap", 1500, 5000, 0.04, 1.0},
        {"Rim", 350, 3000, 0.0, 0.2},
    };
    std::map<juce::String, std::vector<double>> pitches;
    for (const auto& [fileName, info] : TQ::Binaries::getCategory(Factory::category))
    {
        const auto category = categoryOf(fileName);
        // The prefixes do not overlap, so a sample is decoded at most once. Categories that match
        // none, such as FX, Cowbell or Snare-Body, are not judged here.
        for (const auto& family : families)
        {
            if (!category.startsWith(family.prefix))
                continue;
            SCOPED_TRACE(fileName.toStdString());
            const auto sound = decode(info);
            const double centroid = centroidOf(sound.audio, sound.rate);
            const double fall = fallTime(sound.audio, sound.rate);
            EXPECT_GE(centroid, family.minCentroid);
            EXPECT_LE(centroid, family.maxCentroid);
            EXPECT_GE(fall, family.minFall);
            EXPECT_LE(fall, family.maxFall);
            // For toms the centroid also serves as a measure of pitch, collected per category for
            // the comparison at the end.
            if (category.startsWith("Tom-"))
                pitches[category].push_back(centroid);
        }
    }
    // Toms sit high, middle and low.
    auto median = [](std::vector<double> v)
    {
        // v is a copy, so sorting leaves the collected list alone. The list must not be empty;
        // with an even number the upper of the two middle values is taken, index 9 of 18.
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // A factor of 1.2 is a little over three semitones: with low toms at 100 Hz the middle ones
    // must lie above 120 Hz.
    EXPECT_GT(median(pitches["Tom-Hi"]), median(pitches["Tom-Mid"]) * 1.2);
    EXPECT_GT(median(pitches["Tom-Mid"]), median(pitches["Tom-Lo"]) * 1.2);
}

TEST(FactoryLibrary, DefaultPadsFindAFittingSample)
{
    // Pad, category, entry (0 is the catalogue's None), and the sound placed there.
    struct Pad
    {
        // Only labels a failure; the lookup uses category and entry.
        const char* pad;
        juce::String category;
        int entry;
        juce::String name;
    };
    // Entries are positions in the catalogue's order, so a new file that sorts ahead of one of
    // these shifts it and fails the name check. Crash 1 and Crash 2 are neighbours in one
    // category.
    const Pad pads[] = {
        {"Kick body", "BD-Body", 1, "Classic Round"},
        {"Kick hit", "BD-Hit", 1, "Classic"},
        {"Snare body", "Snare-Body", 1, "Classic Body"},
        {"Snare hit", "Snare-Hit", 1, "Classic Snap"},
        {"Rim", "Rim", 1, "Classic Rim"},
        {"Clap", "Clap", 1, "Classic Clap"},
        {"Hi Hat Closed", "Hat-Closed", 1, "Classic Closed"},
        {"Hi Hat Open", "Hat-Open", 1, "Classic Open"},
        {"Crash 1", "Cymbal-Crash", 1, "Bright Crash"},
        {"Ride", "Cymbal-Ride", 1, "Classic Ride"},
        {"Crash 2", "Cymbal-Crash", 2, "Dark Crash"},
        {"Tom Hi", "Tom-Hi", 1, "Classic Hi"},
        {"Tom Mid", "Tom-Mid", 1, "Classic Mid"},
        {"Tom Low", "Tom-Lo", 1, "Classic Lo"},
        {"Shaker", "Shaker", 1, "Classic Shaker"},
        {"Triangle", "Triangle", 1, "Classic Triangle"},
        {"FX 1", "FX", 1, "Laser Down"},
        {"FX 2", "FX", 2, "Noise Sweep"},
    };
    for (const auto& p : pads)
    {
        // Through the setter the default kit uses: the entry plays, decoded.
        TQ::Audio::DrumSampler::Layer layer;
        // Set before the setter runs: an entry number means something only within a category, and
        // the buffer is prepared for this rate and block size.
        layer.category = p.category;
        layer.sample.sampleRate = 48000.0;
        layer.sample.maxBlockSize = 512;
        TQ::Audio::DrumSampler::LayerSample::setFactorySample(layer, p.entry);
        EXPECT_EQ(layer.sample.sample->getDisplayName(), p.name) << p.pad;
        // The cast gives null both for a missing buffer and for one of another kind, and the
        // assertion keeps the next line from using it.
        auto* buffer = dynamic_cast<TQ::Audio::Sampler::ThreadedBuffer*>(layer.sample.buffer.get());
        ASSERT_NE(buffer, nullptr) << p.pad;
        EXPECT_GE(buffer->headFrames.load(), 4096) << p.pad;
    }

    const auto kickBody = TQ::Binaries::getBinaryInfo(Factory::kickBodyFileName, Factory::category);
    ASSERT_NE(kickBody.data, nullptr);
    EXPECT_EQ(categoryOf(Factory::kickBodyFileName), "BD-Body");
    // Built from its file name, without going through a catalogue position, so its display name
    // differs from that of entry 1 in the same category.
    TQ::Audio::DrumSampler::Sample::Binary kick({Factory::kickBodyFileName, Factory::category});
    EXPECT_EQ(kick.getDisplayName(), "Warm");
    EXPECT_NE(kick.createBuffer(), nullptr);
}

TEST(ImpulseResponses, HaveTheirChannelsRatesAndLengths)
{
    struct Expected
    {
        const char* name;
        double rate;
        int frames;
        // 0 leaves out the decay check. The 32 frames at 96000 Hz last a third of a millisecond,
        // shorter than a single 5 ms window of fallTime.
        double decaySeconds; // the level 40 dB down, roughly
    };
    const Expected responses[] = {
        {"New Room 2.wav", 48000, 18892, 0.4},
        {"PlateIRLong.wav", 48000, 101808, 2.1},
        {"TX_DRIVE_SSLIR.wav", 96000, 32, 0.0},
    };
    for (const auto& r : responses)
    {
        SCOPED_TRACE(r.name);
        const auto info = TQ::Binaries::getBinaryInfo(r.name, "BinaryData");
        ASSERT_NE(info.data, nullptr);
        const auto sound = decode(info);
        EXPECT_EQ(sound.audio.getNumChannels(), 2);
        EXPECT_EQ(sound.rate, r.rate);
        EXPECT_EQ(sound.bits, 24);
        EXPECT_EQ(sound.audio.getNumSamples(), r.frames);
        // The peak must stay below full scale.
        EXPECT_LT(sound.audio.getMagnitude(0, sound.audio.getNumSamples()), 1.0f);
        if (r.decaySeconds > 0)
        {
            // -60 dB after about the decay time: 40 dB down at roughly two thirds of it.
            const double fall = fallTime(sound.audio, sound.rate);
            // For 2.1 seconds the 40 dB fall must lie between 0.84 and 2.1 seconds, a wide margin
            // around the expected 1.4.
            EXPECT_GT(fall, r.decaySeconds * 0.4);
            EXPECT_LT(fall, r.decaySeconds * 1.0);
        }
    }
}

namespace
{
using TQ::Audio::Sampler::DecodedSample;
using TQ::Audio::Sampler::ThreadedBuffer;

// The caller owns the layer, so the test below can end each one's life separately. Rate, block
// size and category are in place before the sample is set.
std::unique_ptr<TQ::Audio::DrumSampler::Layer> factoryLayer(int entry, double rate)
{
    auto layer = std::make_unique<TQ::Audio::DrumSampler::Layer>();
    layer->category = "BD-Body";
    layer->sample.sampleRate = rate;
    layer->sample.maxBlockSize = 512;
    TQ::Audio::DrumSampler::LayerSample::setFactorySample(*layer, entry);
    return layer;
}

// The pointer does not keep the sample alive; it is good only while some layer still holds it.
// Null means the layer has no buffer of this kind or nothing decoded.
const DecodedSample* decodedOf(const TQ::Audio::DrumSampler::Layer& layer)
{
    auto* buffer = dynamic_cast<ThreadedBuffer*>(layer.sample.buffer.get());
    return buffer != nullptr ? buffer->getDecoded() : nullptr;
}
} // namespace

// Every instance of the instrument plays the same embedded samples: the
// first one to prepare a sample decodes it for all, and a further instance
// (here: further layers, one of them at another host rate) takes no more of
// the memory budget. The sample goes once the last layer lets it go.
TEST(FactoryLibrary, AFactorySampleIsDecodedOnceForEveryInstance)
{
    // Layers hand their buffers to the garbage collector, which lets them go.
    const auto sweep = [] { for (int i = 0; i < 4; ++i) TQ::Events::GarbageCollector::getInstance()->sweep(); };
    // Must come before the baselines are read: a buffer still waiting from an earlier case would
    // be released midway and lower the counts.
    sweep(); // what earlier cases played
    const auto sharedBefore = DecodedSample::getNumShared();
    const auto bytesBefore = DecodedSample::getReservedBytes();
    auto first = factoryLayer(1, 48000.0);
    const auto* decoded = decodedOf(*first);
    ASSERT_NE(decoded, nullptr);
    const auto bytesForOne = DecodedSample::getReservedBytes() - bytesBefore;
    EXPECT_GT(bytesForOne, 0u);
    // Holds only if nothing else is keeping entry 1 at this point, as its sample would then
    // already be counted in sharedBefore.
    EXPECT_EQ(DecodedSample::getNumShared(), sharedBefore + 1);

    auto second = factoryLayer(1, 48000.0);
    // The same address, not just equal audio, shows that nothing was decoded a second time.
    EXPECT_EQ(decodedOf(*second), decoded);
    EXPECT_EQ(DecodedSample::getReservedBytes() - bytesBefore, bytesForOne) << "a second instance takes nothing";

    // Another host rate adds only that rate's untuned copy, to the same sample.
    auto third = factoryLayer(1, 44100.0);
    EXPECT_EQ(decodedOf(*third), decoded);
    // Both rates are served by the one object: the copy for 48000 stays when the one for 44100 is
    // added.
    EXPECT_NE(decoded->untunedFor(44100.0), nullptr);
    EXPECT_NE(decoded->untunedFor(48000.0), nullptr);

    // Dropping a layer only hands its buffer to the collector, so the counts may be read only
    // after a sweep.
    first.reset();
    second.reset();
    sweep();
    EXPECT_EQ(DecodedSample::getNumShared(), sharedBefore + 1) << "still played by the third";
    third.reset();
    sweep();
    EXPECT_EQ(DecodedSample::getNumShared(), sharedBefore);
    // Back to the baseline, so the copy added for 44100 has been returned to the budget along with
    // the sample.
    EXPECT_EQ(DecodedSample::getReservedBytes(), bytesBefore);
}
