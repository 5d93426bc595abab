// A pad as a JSON object (kits and the plug-in state), the kit's list of
// pads, and a user's audio file becoming a pad's sound.

#include "../samples/AudioFiles.h"

#include "sampler/kit/Pads.h"
#include "sampler/samples/SampleLimits.h"

#include "foundation/json/Json.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace TQ::Audio::DrumSampler;
using TQ::ReflectorOptions;
using TQ::Test::ScratchFolder;

namespace
{
// Builds one element for a document's "Layers" array. The category name goes under its own "text"
// key, and the sample is the "None" kind with an empty object, so no audio is needed to load it.
nlohmann::json layerWithCategory(const char* category)
{
    return {{"Category", {{"text", category}}}, {"Sample", {{"None", nlohmann::json::object()}}}};
}

// Runs f and returns how often the pad's broadcaster fired meanwhile. The count is read as soon as
// f returns, so only notifications delivered during the call are seen; one sent later would be
// missed.
int triggers(Pad& pad, const std::function<void()>& f)
{
    int count = 0;
    TQ::Events::Listener listener(pad.playback->broadcaster, [&] { ++count; });
    f();
    return count;
}
} // namespace

TEST(PadDocument, SavedKeysAndThePlaybackFlagsOnlyInTheFullState)
{
    Pad pad;
    pad.name = "Snare";
    pad.resizeLayers(2);
    // Gives the state check below a value that was really set; solo is left alone and has to come
    // out as false.
    pad.playback->mute = true;

    const auto file = TQ::Json::save(pad, ReflectorOptions::file());
    EXPECT_EQ(file["name"], "Snare");
    EXPECT_TRUE(file["Params"].is_object());
    ASSERT_TRUE(file["Layers"].is_array());
    EXPECT_EQ(file["Layers"].size(), 2u);
    // Nothing here sets a category, so this is the one a new layer starts with.
    EXPECT_EQ(file["Layers"][0]["Category"]["text"], "BD");
    EXPECT_TRUE(file["Layers"][0]["Sample"].contains("None"));
    EXPECT_FALSE(file.contains("Playback"));

    const auto state = TQ::Json::save(pad, ReflectorOptions::hostState());
    // The whole object is compared, so an extra key fails too: the playback record also holds
    // enabled and activeVoices, and neither may appear here.
    EXPECT_EQ(state["Playback"], nlohmann::json::parse(R"({"mute": true, "solo": false})"));
}

TEST(PadDocument, LayerCountFollowsTheDocument)
{
    struct Case
    {
        int before;
        int listed;
    };
    // Beyond the layers a pad's voice can play, a document's further elements are ignored.
    for (auto c : {Case{2, 3}, Case{3, 1}, Case{1, 0}, Case{2, 2}, Case{2, Pad::maxLayers + 1}, Case{1, 10000}})
    {
        SCOPED_TRACE(testing::Message() << c.before << " layers, document lists " << c.listed);
        // A list of 10000 ends at maxLayers and an empty list ends at 0, so a pad without layers
        // is a valid result.
        const int expected = std::min(c.listed, Pad::maxLayers);
        Pad pad;
        pad.resizeLayers(c.before);
        // Taken before the load so that it can be compared afterwards. Index 0 is valid because
        // each case starts with at least one layer.
        auto kept = pad.layers[0].params;
        nlohmann::json doc = {{"Layers", nlohmann::json::array()}};
        for (int i = 0; i < c.listed; ++i)
            doc["Layers"].push_back(layerWithCategory(("Cat" + std::to_string(i)).c_str()));
        // A load notifies once, however many layers it adds, drops or ignores.
        EXPECT_EQ(triggers(pad, [&] { TQ::Json::load(pad, doc, ReflectorOptions::file()); }), 1);
        ASSERT_EQ(int(pad.layers.size()), expected);
        for (int i = 0; i < expected; ++i)
            EXPECT_EQ(pad.layers[size_t(i)].category, "Cat" + juce::String(i));
        // With nothing listed the pad has no layer 0 left to look at.
        if (c.listed > 0)
        {
            EXPECT_EQ(pad.layers[0].params, kept); // a layer that stays keeps its record
        }
    }
}

TEST(PadDocument, MissingKeysKeepWhatThePadHad)
{
    Pad pad;
    pad.name = "Kick";
    pad.resizeLayers(2);
    pad.params->pan->setValueNotifyingHost(0.2f);
    pad.playback->solo = true;

    // An absent key means no change, even with the options that cover the playback flags. That
    // differs from an empty "Layers" array, which removes the layers.
    TQ::Json::load(pad, nlohmann::json::object(), ReflectorOptions::hostState());
    EXPECT_EQ(pad.name, "Kick");
    EXPECT_EQ(pad.layers.size(), 2u);
    EXPECT_FLOAT_EQ(pad.params->pan->get(), 0.2f);
    EXPECT_TRUE(pad.playback->solo.load());

    // A preset file never touches mute and solo, even when it has them.
    TQ::Json::load(pad, nlohmann::json::parse(R"({"Playback": {"solo": false}})"), ReflectorOptions::file());
    EXPECT_TRUE(pad.playback->solo.load());
    // The same document as in the load before; only the options differ, so they alone decide
    // whether solo is taken.
    TQ::Json::load(pad, nlohmann::json::parse(R"({"Playback": {"solo": false}})"), ReflectorOptions::hostState());
    EXPECT_FALSE(pad.playback->solo.load());

    // "Params" present: every direct parameter it lacks returns to default.
    TQ::Json::load(pad, nlohmann::json::parse(R"({"Params": {"Volume": "-6.00 dB"}})"), ReflectorOptions::file());
    // Pan stood at 0.2 and the document does not name it, yet it goes back to its default of 0.5.
    EXPECT_FLOAT_EQ(pad.params->pan->get(), 0.5f);
    // The text is read back as a gain: -6 dB is 10^(-6/20), about 0.501187.
    EXPECT_NEAR(pad.params->volume->get(), 0.501187f, 1e-5);
}

TEST(PadDocument, ALayerElementThatIsNoObjectLoadsNothing)
{
    Pad pad;
    pad.layers[0].category = "Rim";
    // The array has one element, as many as the pad has layers, but the element is a number. The
    // layer must keep "Rim" and not fall back to the category of a new layer.
    TQ::Json::load(pad, nlohmann::json::parse(R"({"Layers": [7]})"), ReflectorOptions::file());
    ASSERT_EQ(pad.layers.size(), 1u);
    EXPECT_EQ(pad.layers[0].category, "Rim");
}

TEST(PadDocument, RoundTripThroughAFreshPad)
{
    ScratchFolder scratch;
    Pad pad;
    pad.name = "Tone";
    pad.params->filter.cutoff->setValueNotifyingHost(0.3f);
    *pad.params->note = 40;
    // Gives the pad real audio, two channels of 3000 frames, so that the round trip covers more
    // than names and parameters.
    ASSERT_TRUE(pad.loadAudioFile(
        juce::URL(TQ::Test::writeAudioFile(scratch / "tone.wav", TQ::Test::makeTones(2, 3000, 44100), 44100, 24))));
    const auto saved = TQ::Json::save(pad, ReflectorOptions::hostState());

    Pad other;
    TQ::Json::load(other, saved, ReflectorOptions::hostState());
    const auto again = TQ::Json::save(other, ReflectorOptions::hostState());
    // Compares the two documents, not the pads; on failure the first 500 characters of their
    // difference are printed.
    EXPECT_TRUE(again == saved) << nlohmann::json::diff(saved, again).dump().substr(0, 500);
    // Equal documents alone would not show that the audio arrived, since both could lack it. The
    // cast gives null for any other kind of sample, hence the assertion before the pointer is
    // used.
    auto* sample = dynamic_cast<Sample::FileBuffer*>(other.layers[0].sample.sample.get().get());
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->name, "tone");
    EXPECT_EQ(sample->audio.getNumChannels(), 2);
    EXPECT_EQ(sample->audio.getNumSamples(), 3000);
    EXPECT_EQ(sample->sampleRate, 44100.0);
}

TEST(PadDocument, KitListAlwaysKeepsSixteenPads)
{
    // No pads, fewer than sixteen, exactly sixteen and too many; of 20 listed pads the last four
    // are dropped.
    for (int listed : {0, 3, 16, 20})
    {
        SCOPED_TRACE(listed);
        Pads pads;
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < listed; ++i)
            list.push_back({{"name", "Loaded " + std::to_string(i)}});
        // The kit stores this under its own "Pads" key.
        nlohmann::json doc;
        doc["Pads"] = list;
        TQ::Json::load(pads, doc, ReflectorOptions::file());
        ASSERT_EQ(pads.size(), 16);
        // With 3 listed, pads 0 to 2 take the loaded names and pads 3 to 15 keep the names they
        // were built with.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(pads[i].name, i < listed ? "Loaded " + juce::String(i) : "Pad " + juce::String(i));
    }

    Pads pads;
    const auto saved = TQ::Json::save(pads, ReflectorOptions::file());
    ASSERT_TRUE(saved["Pads"].is_array());
    EXPECT_EQ(saved["Pads"].size(), 16u);
}

TEST(PadAudioFile, DecodedFilesBecomeTheOnlyLayer)
{
    ScratchFolder scratch;
    struct Case
    {
        const char* file;
        int channels;
        double rate;
    };
    // The cases mix channel counts, rates and file types. The name with a space also has to
    // survive the way through a juce::URL.
    for (auto c : {Case{"kick.wav", 1, 44100}, Case{"snare hit.flac", 2, 48000}, Case{"ride.aiff", 2, 96000},
                   Case{"tom.qlac", 2, 44100}})
    {
        SCOPED_TRACE(c.file);
        const auto audio = TQ::Test::makeTones(c.channels, 2500, c.rate);
        const auto file = TQ::Test::writeAudioFile(scratch / c.file, audio, c.rate);
        Pad pad;
        // Starts with two layers, so that finding one afterwards shows that the load replaced the
        // list and did not add to it.
        pad.resizeLayers(2);
        // Set before the load, because loading brings the new layer to whatever rate and block
        // size the pad holds at that moment.
        pad.sampleRate = 48000.0;
        pad.blockSize = 256;
        EXPECT_EQ(triggers(pad, [&] { EXPECT_TRUE(pad.loadAudioFile(juce::URL(file))); }), 1);
        ASSERT_EQ(pad.layers.size(), 1u);
        auto* sample = dynamic_cast<Sample::FileBuffer*>(pad.layers[0].sample.sample.get().get());
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->audio.getNumChannels(), c.channels);
        EXPECT_EQ(sample->audio.getNumSamples(), 2500);
        // The decoded source keeps the file's own rate, 96000 for the AIFF, while the layer's
        // playback buffer is checked at 48000 below.
        EXPECT_EQ(sample->sampleRate, c.rate);
        EXPECT_EQ(sample->name, file.getFileNameWithoutExtension());
        // Looks at the last channel, so a stereo file whose second channel was lost or wrong is
        // noticed. The tolerance leaves room for rounding to the file's sample format.
        EXPECT_NEAR(sample->audio.getSample(c.channels - 1, 100), audio.getSample(c.channels - 1, 100), 1e-3);
        // Brought to the pad's own rate and block size at once.
        EXPECT_EQ(pad.layers[0].sample.buffer->sampleRate.load(), 48000.0);
        EXPECT_EQ(pad.playback->perPad.getNumSamples(), 256);
    }
}

TEST(PadAudioFile, FilesThatCannotBeUsedLeaveThePadAlone)
{
    ScratchFolder scratch;
    // The extension promises a WAV but the content is plain text, so the loader has to judge by
    // the content.
    const auto text = scratch / "notes.wav";
    text.replaceWithText("this is no audio");

    // A WAV whose header claims more frames than the sampler takes.
    const auto huge = TQ::Test::writeAudioFile(scratch / "huge.wav", TQ::Test::makeTones(1, 100, 44100), 44100);
    {
        juce::MemoryBlock bytes;
        huge.loadFileAsData(bytes);
        auto* data = static_cast<uint8_t*>(bytes.getData());
        // Starts behind the 12 bytes of RIFF size and WAVE tag, and stops while an identifier and
        // its four-byte size still fit in the data.
        for (size_t i = 12; i + 8 <= bytes.getSize(); ++i)
            if (memcmp(data + i, "data", 4) == 0)
            {
                // The size in bytes of one frame more than the limit, at two bytes for each mono
                // frame. The file itself still holds only its 100 frames.
                const uint32_t claimed = uint32_t(TQ::Audio::Sampler::Limits::maxFrames + 1) * 2;
                // Copied bytewise because the size field, four bytes after the identifier, need
                // not be aligned for a uint32_t.
                memcpy(data + i + 4, &claimed, 4);
                break;
            }
        huge.replaceWithData(bytes.getData(), bytes.getSize());
    }

    const auto fifo = scratch / "pipe.wav";
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
    // loader that simply opened it would hang the test.
    ASSERT_EQ(mkfifo(fifo.getFullPathName().toRawUTF8(), 0600), 0);

    // Files damaged in their chunks, sizes or stream header.
    // A well-formed file without a frame.
    const auto empty = TQ::Test::writeAudioFile(scratch / "empty.wav", juce::AudioBuffer<float>(1, 0), 44100);

    juce::Array<juce::File> files{text, huge, fifo, scratch / "missing.wav", scratch.folder, empty};
    // Only this folder itself is searched, and only for these extensions; a new damaged sample has
    // to match one of them to be tested.
    files.addArray(juce::File(TAMBRIX_SOURCE_DIR)
                       .getChildFile("tests/fixtures/damaged")
                       .findChildFiles(juce::File::findFiles, false, "*.wav;*.aiff;*.flac;*.ogg;*.nist"));
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.getFileName());
        Pad pad;
        pad.name = "Clap";
        pad.resizeLayers(2);
        // Remembers which sample object layer 1 holds, so that the last check can tell the same
        // object from an equal new one.
        const auto source = pad.layers[1].sample.sample.get();
        juce::String error;
        // A refused file must not notify anyone, so listeners never react to a load that changed
        // nothing. The reason is handed back through the error string.
        EXPECT_EQ(triggers(pad, [&] { EXPECT_FALSE(pad.loadAudioFile(juce::URL(file), &error)); }), 0);
        EXPECT_TRUE(error.isNotEmpty());
        EXPECT_EQ(pad.name, "Clap");
        ASSERT_EQ(pad.layers.size(), 2u);
        EXPECT_EQ(pad.layers[1].sample.sample.get(), source);
    }
}

// A local file loses its extension, while a web address keeps the last part of its path whole.
TEST(PadAudioFile, SampleNamesFromFilesAndAddresses)
{
    EXPECT_EQ(Pad::getSampleNameFor(juce::URL(juce::File("/tmp/kick.wav"))), "kick");
    EXPECT_EQ(Pad::getSampleNameFor(juce::URL(juce::File("/tmp/My Snare.flac"))), "My Snare");
    EXPECT_EQ(Pad::getSampleNameFor(juce::URL("https://example.com/samples/kick.wav")), "kick.wav");
}
