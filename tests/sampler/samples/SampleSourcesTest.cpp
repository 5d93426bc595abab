// The five sample sources inside a layer's JSON: each tag saved and loaded,
// which tag wins, the audio stored in the document, and the buffers each
// kind makes (including the ones that must make none).

#include "AudioFiles.h"

#include "sampler/kit/Layer.h"
#include "sampler/samples/DataSourceReader.h"
#include "sampler/samples/ResampledInternalBuffer.h"
#include "sampler/samples/SampleLimits.h"
#include "sampler/samples/ThreadedBuffer.h"

#include "foundation/files/RelativeFiles.h"
#include "foundation/json/Json.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include <sys/stat.h>

using namespace TQ::Audio::DrumSampler;
using TQ::ReflectorOptions;
using TQ::Audio::Sampler::ResampledInternalBuffer;
using TQ::Audio::Sampler::ThreadedBuffer;
using TQ::Test::ScratchFolder;

namespace
{
// Passes layers through TQ::Json::save and load and checks what they then hold: the kind of
// source, its fields and the buffer made for it. The tag under "Sample" decides the object in
// layer.sample.sample, and layer.sample.buffer is rebuilt from that; a block size and a rate are
// needed before it publishes audio. Tests with real files write them into a ScratchFolder, and
// NamedDirectory enters such a folder in the process-wide table that "Relative" samples are
// resolved against.
nlohmann::json saveLayer(Layer& layer)
{
    return TQ::Json::save(layer, ReflectorOptions::file());
}

// The text is parsed before the load begins, so malformed JSON throws without touching the layer.
void loadLayer(Layer& layer, const char* json)
{
    TQ::Json::load(layer, nlohmann::json::parse(json), ReflectorOptions::file());
}

// Returns null if the layer holds another kind, which is how the tests check the kind. The pointer
// is not owning and lasts only while the layer keeps that source.
template <class Kind> Kind* sourceAs(Layer& layer)
{
    return dynamic_cast<Kind*>(layer.sample.sample.get().get());
}

// A named directory for "Relative" samples, set straight into the table.
struct NamedDirectory
{
    NamedDirectory(const juce::String& name, const juce::File& folder) : category(name)
    {
        TQ::RelativeFiles::Manager::getInstance()->table[name] = folder;
    }
    // The table outlives the test, so the entry must go, or the name would still lead to a deleted
    // folder. The entry is erased, not put back to an earlier value, so a test should use a name
    // that is not yet taken.
    ~NamedDirectory() { TQ::RelativeFiles::Manager::getInstance()->table.erase(category); }
    juce::String category;
};
} // namespace

TEST(SampleSources, EachTagSavesAndLoadsItsFields)
{
    struct Case
    {
        const char* json;
        const char* tag;
        const char* name; // getName after loading
    };
    // getName() depends on the kind. A relative sample in an unknown directory resolves to no file
    // and has an empty name, and a stored sample returns an empty name even though its "name"
    // field is "mine".
    const Case cases[] = {
        {R"({"Category": {"text": "Rim"}, "Sample": {"None": {}}})", "None", "None"},
        {R"({"Category": {"text": "Rim"}, "Sample": {"File": {"file": "/samples/kick.wav"}}})", "File",
         "/samples/kick.wav"},
        {R"({"Category": {"text": "Rim"}, "Sample": {"Binary": {"name": "A.flac", "category": "Somewhere"}}})",
         "Binary", "A.flac"},
        {R"({"Category": {"text": "Rim"}, "Sample": {"Relative": {"File": {"category": "Nowhere", "path": "x.wav"}}}})",
         "Relative", ""},
        {R"({"Category": {"text": "Rim"}, "Sample": {"FileBuffer": {"data": "", "sampleRate": 22050, "name": "mine"}}})",
         "FileBuffer", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tag);
        Layer layer;
        loadLayer(layer, c.json);
        EXPECT_EQ(layer.category, "Rim");
        EXPECT_EQ(layer.sample.sample->getName(), c.name);
        const auto saved = saveLayer(layer);
        // Exactly one tag is written, so a saved document does not depend on the precedence
        // between tags.
        ASSERT_EQ(saved["Sample"].size(), 1u);
        EXPECT_TRUE(saved["Sample"].contains(c.tag));

        // What was saved loads into a fresh layer as the same document.
        Layer again;
        TQ::Json::load(again, saved, ReflectorOptions::file());
        EXPECT_EQ(saveLayer(again), saved);
    }
}

TEST(SampleSources, TagPrecedenceAndUnknownTags)
{
    Layer layer;
    loadLayer(layer, R"({"Sample": {"None": {}, "File": {"file": "/a.wav"}}})");
    EXPECT_NE(sourceAs<Sample::None>(layer), nullptr); // "None" is tested last and wins

    // Binary wins over File. The order in the text cannot matter, since nlohmann::json keeps
    // object keys sorted; the order in which the loader tests the tags decides.
    loadLayer(layer, R"({"Sample": {"File": {"file": "/a.wav"}, "Binary": {"name": "b.flac"}}})");
    auto* binary = sourceAs<Sample::Binary>(layer);
    ASSERT_NE(binary, nullptr);
    EXPECT_EQ(binary->resource.category, "BinaryData"); // a missing key keeps the default

    const auto source = layer.sample.sample.get();
    // Holding the old buffer keeps its address in use, so the comparison below really shows a new
    // object.
    const auto buffer = layer.sample.buffer;
    loadLayer(layer, R"({"Sample": {"Mystery": {"file": "/c.wav"}}})");
    EXPECT_EQ(layer.sample.sample.get(), source); // kept
    EXPECT_NE(layer.sample.buffer, buffer);       // but rebuilt

    loadLayer(layer, R"({"Category": {}})"); // no "text", no "Sample": nothing changes
    // "BD" is the category a new Layer starts with; none of the documents loaded here has set
    // another.
    EXPECT_EQ(layer.category, "BD");
    EXPECT_EQ(layer.sample.sample.get(), source);
}

TEST(SampleSources, StoredAudioKeepsItsRateAndTwentyFourBits)
{
    auto stored = std::make_shared<Sample::FileBuffer>();
    stored->audio = TQ::Test::makeTones(2, 4000, 96000);
    stored->audio.setSample(0, 10, 1.5f); // clipped by the WAV writer
    stored->sampleRate = 96000;
    stored->name = "loop";
    Layer layer;
    layer.sample.sample.set(stored);
    const auto saved = saveLayer(layer);
    const auto& fields = saved["Sample"]["FileBuffer"];
    // The true rate travels in this field. The WAV header below says 48000 whatever the rate, so a
    // loader must take the rate from here and not from the image.
    EXPECT_EQ(fields["sampleRate"], 96000.0);
    EXPECT_EQ(fields["name"], "loop");

    // The image is standard base64 of a 48 kHz, 24-bit WAV.
    juce::MemoryOutputStream bytes;
    ASSERT_TRUE(juce::Base64::convertFromBase64(bytes, fields["data"].get<std::string>().c_str()));
    // The stream reads from bytes without copying, so bytes has to outlive the reader. The true
    // hands the stream over for deletion even if no reader can be made.
    std::unique_ptr<juce::AudioFormatReader> reader(juce::WavAudioFormat().createReaderFor(
        new juce::MemoryInputStream(bytes.getData(), bytes.getDataSize(), false), true));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->sampleRate, 48000.0);
    EXPECT_EQ(reader->bitsPerSample, 24u);

    Layer again;
    TQ::Json::load(again, saved, ReflectorOptions::file());
    auto* loaded = sourceAs<Sample::FileBuffer>(again);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->sampleRate, 96000.0);
    ASSERT_EQ(loaded->audio.getNumChannels(), 2);
    // Still 4000 frames: the difference between 96000 and the header's 48000 must not cause any
    // resampling.
    ASSERT_EQ(loaded->audio.getNumSamples(), 4000);
    // The tolerance is one step of 24-bit audio, 1 / 8388608 or about 0.00000012. The stride of 37
    // skips frame 10, so the clipped sample is checked on its own below.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 4000; i += 37)
            EXPECT_NEAR(loaded->audio.getSample(c, i), juce::jlimit(-1.0f, 1.0f, stored->audio.getSample(c, i)),
                        1.0 / (1 << 23));
    EXPECT_NEAR(loaded->audio.getSample(0, 10), 1.0f, 1.0 / (1 << 23));
}

// Every load and save of a document gives back the bytes it was given: the
// audio does not drift by a step of 24 bits each time.
TEST(SampleSources, StoredAudioKeepsItsBytesThroughFiftySaves)
{
    auto stored = std::make_shared<Sample::FileBuffer>();
    stored->audio = TQ::Test::makeTones(2, 3000, 44100);
    // The tones peak at 0.5, so the gain brings them to 0.95: above half scale but short of
    // clipping.
    stored->audio.applyGain(1.9f); // loud: the values above half scale are the ones that moved
    stored->sampleRate = 44100;
    Layer layer;
    layer.sample.sample.set(stored);
    const auto first = saveLayer(layer);

    auto document = first;
    // The reference is the audio after the first load, not the original, because the first save
    // rounds the floats to 24 bits. From then on nothing may change.
    juce::AudioBuffer<float> firstLoaded;
    for (int round = 0; round < 50; ++round)
    {
        Layer again;
        TQ::Json::load(again, document, ReflectorOptions::file());
        auto* loaded = sourceAs<Sample::FileBuffer>(again);
        ASSERT_NE(loaded, nullptr);
        if (round == 0)
            firstLoaded.makeCopyOf(loaded->audio);
        ASSERT_EQ(loaded->audio.getNumSamples(), 3000);
        // Compares the bits, which is stricter than comparing floats: 0.0 and -0.0 would be equal
        // as numbers but not here.
        for (int c = 0; c < 2; ++c)
            ASSERT_EQ(std::memcmp(loaded->audio.getReadPointer(c), firstLoaded.getReadPointer(c), 3000 * sizeof(float)), 0)
                << "round " << round;
        // The next round loads what this one saved, so an error of a single step would build up
        // instead of staying hidden.
        document = saveLayer(again);
        ASSERT_EQ(document, first) << "round " << round;
    }
}

// A kit naming a damaged file: the layer loads, its source refuses the file
// at once, and the layer sounds nothing.
TEST(SampleSources, DamagedFilesNamedByAKitAreRefused)
{
    const auto folder = juce::File(TAMBRIX_SOURCE_DIR).getChildFile("tests/fixtures/damaged");
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false, "*.wav;*.aiff;*.flac;*.ogg;*.nist"))
    {
        SCOPED_TRACE(file.getFileName());
        // The time covers both constructing the reader and open(), so a damaged header must not
        // lead to a long read or a huge allocation before the refusal.
        const auto begin = std::chrono::steady_clock::now();
        TQ::Audio::Sampler::Source::Reader source(file);
        EXPECT_FALSE(source.open());
        EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(100));

        Layer layer;
        TQ::Json::load(layer, nlohmann::json{{"Sample", {{"File", {{"file", file.getFullPathName().toStdString()}}}}}},
                       ReflectorOptions::file());
        // The refusal does not turn the source into None: the layer keeps its file source and has
        // a buffer that can be updated as usual, only with an empty view.
        ASSERT_NE(sourceAs<Sample::FileSystem>(layer), nullptr);
        ASSERT_NE(layer.sample.buffer, nullptr);
        layer.sample.buffer->update(256, 48000.0);
        EXPECT_TRUE(layer.sample.buffer->getCurrent().isEmpty());
    }
}

TEST(SampleSources, StoredAudioThatIsNotUsableLoadsNoAudio)
{
    const auto wav = TQ::Test::encodeAudio("wav", TQ::Test::makeTones(1, 100, 48000), 48000);
    const auto base64 = [](const void* d, size_t n) { return juce::Base64::toBase64(d, n).toStdString(); };

    // A header claiming more frames than the bytes hold.
    juce::MemoryBlock lying(wav);
    auto* data = static_cast<uint8_t*>(lying.getData());
    // Starts after the 12 bytes of RIFF tag, size and WAVE tag, and looks for the chunk byte by
    // byte. The bound of 8 keeps both the tag and the size field after it inside the block.
    for (size_t i = 12; i + 8 <= lying.getSize(); ++i)
        if (memcmp(data + i, "data", 4) == 0)
        {
            // The field counts bytes: 2,000,000 would be 1,000,000 frames of 16-bit mono, while
            // the image holds 100 frames, or 200 bytes. memcpy is used because the field need not
            // be aligned.
            const uint32_t claimed = 2'000'000;
            memcpy(data + i + 4, &claimed, 4);
            break;
        }

    // Each text fails at a different stage: decoding the base64, recognising a WAV, decoding a
    // text whose length is no longer a multiple of four, and matching the header against the bytes
    // present.
    const std::string cases[] = {
        "not base64 at all!",
        "QUJD",                                         // base64 of "ABC": no WAV
        base64(wav.getData(), wav.getSize() / 2) + "A", // a cut-off image that is no base64 any more
        base64(lying.getData(), lying.getSize()),
    };
    for (const auto& text : cases)
    {
        SCOPED_TRACE(text.substr(0, 20));
        Layer layer;
        auto previous = std::make_shared<Sample::FileBuffer>();
        previous->audio = TQ::Test::makeTones(1, 10, 48000);
        nlohmann::json doc = {{"Sample", {{"FileBuffer", {{"data", text}, {"sampleRate", 44100}, {"name", "n"}}}}}};
        TQ::Json::load(layer, doc, ReflectorOptions::file());
        auto* loaded = sourceAs<Sample::FileBuffer>(layer);
        ASSERT_NE(loaded, nullptr);
        // Only the audio is given up. The source is still a FileBuffer with the rate and name from
        // the document, and the load as a whole does not fail.
        EXPECT_EQ(loaded->audio.getNumSamples(), 0);
        EXPECT_EQ(loaded->sampleRate, 44100.0); // the rest loads
        EXPECT_EQ(loaded->name, "n");
    }

    Sample::FileBuffer empty;
    // Without audio the field is an empty string, not the image of a WAV with no frames.
    EXPECT_EQ(TQ::Json::save(empty)["data"], "");
}

TEST(SampleSources, BuffersEachKindMakes)
{
    ScratchFolder scratch;
    const auto library = scratch / "lib";
    library.createDirectory();
    const auto file =
        TQ::Test::writeAudioFile(library.getChildFile("kick.wav"), TQ::Test::makeTones(1, 5000, 44100), 44100);
    // A real, readable file just outside the named directory, so the "relative escape" case is
    // refused for its path and not because the file is missing.
    TQ::Test::writeAudioFile(scratch / "outside.wav", TQ::Test::makeTones(1, 5000, 44100), 44100);
    library.getChildFile("sub").createDirectory();
    const auto fifo = library.getChildFile("fifo.wav");
    // Opening a FIFO for reading normally blocks until something writes to it, so a source that
    // simply opened this one would hang the test. The .wav ending means the name alone does not
    // give it away.
    ASSERT_EQ(mkfifo(fifo.getFullPathName().toRawUTF8(), 0600), 0);
    // Declared after scratch and so destroyed before it: the table entry is gone by the time the
    // folder is deleted.
    NamedDirectory named("Drums", library);

    struct Case
    {
        const char* what;
        std::shared_ptr<Sample::Base> source;
        bool threaded;  // else an internal buffer
        int headFrames; // what preparing at 44100 Hz, 512 publishes
    };
    auto fileBuffer = std::make_shared<Sample::FileBuffer>();
    fileBuffer->audio = TQ::Test::makeTones(2, 700, 44100);
    fileBuffer->sampleRate = 44100;
    // A file source gets a ThreadedBuffer even if its file is missing or a FIFO, just with a head
    // of 0. Relative and binary sources that resolve to nothing get an internal buffer without a
    // source. The 4096 is the smallest head, as 512 frames at equal rates need fewer; the stored
    // sample is shorter and gives all its 700 frames.
    const Case cases[] = {
        {"file", std::make_shared<Sample::FileSystem>(file), true, 4096},
        {"missing file", std::make_shared<Sample::FileSystem>(library.getChildFile("none.wav")), true, 0},
        {"fifo", std::make_shared<Sample::FileSystem>(fifo), true, 0},
        {"relative file", std::make_shared<Sample::RelativeFile>(TQ::RelativeFiles::Object{"kick.wav", "Drums"}), true,
         4096},
        {"relative folder", std::make_shared<Sample::RelativeFile>(TQ::RelativeFiles::Object{"sub", "Drums"}), false,
         0},
        {"relative fifo", std::make_shared<Sample::RelativeFile>(TQ::RelativeFiles::Object{"fifo.wav", "Drums"}), false,
         0},
        {"relative escape",
         std::make_shared<Sample::RelativeFile>(TQ::RelativeFiles::Object{"../outside.wav", "Drums"}), false, 0},
        {"relative unknown", std::make_shared<Sample::RelativeFile>(TQ::RelativeFiles::Object{"kick.wav", "Nope"}),
         false, 0},
        {"unregistered binary", std::make_shared<Sample::Binary>(TQ::Binaries::Resource{"x.flac", "Nowhere"}), false,
         0},
        {"stored", fileBuffer, true, 700},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Layer layer;
        // Block size and rate are set first because rebuildBuffer() prepares the new buffer with
        // them; the test never calls update() itself.
        layer.sample.maxBlockSize = 512;
        layer.sample.sampleRate = 44100.0;
        layer.sample.sample.set(c.source);
        layer.sample.rebuildBuffer();
        auto* buffer = layer.sample.buffer.get();
        ASSERT_NE(buffer, nullptr);
        if (c.threaded)
        {
            auto* threaded = dynamic_cast<ThreadedBuffer*>(buffer);
            ASSERT_NE(threaded, nullptr);
            EXPECT_EQ(threaded->headFrames.load(), std::min(c.headFrames, 5000));
        }
        else
        {
            EXPECT_NE(dynamic_cast<ResampledInternalBuffer*>(buffer), nullptr);
            EXPECT_EQ(buffer->source, nullptr);
        }
        // A buffer with nothing to play is prepared all the same, so its rate is the host's and
        // not the unprepared marker.
        EXPECT_EQ(buffer->sampleRate.load(), 44100.0);
    }
}

TEST(SampleSources, NamesForMenusAndLabels)
{
    ScratchFolder scratch;
    const auto file = TQ::Test::writeAudioFile(scratch / "hat.wav", TQ::Test::makeTones(1, 10, 44100), 44100);
    NamedDirectory named("Hats", scratch.folder);

    Sample::FileSystem system(file);
    EXPECT_EQ(system.getDisplayName(), file.getFullPathName());
    Sample::RelativeFile relative({"hat.wav", "Hats"});
    EXPECT_EQ(relative.getName(), file.getFullPathName());
    Sample::FileBuffer stored;
    stored.name = "label";
    // The stored name is not used as a label; a stored sample shows an empty one.
    EXPECT_EQ(stored.getDisplayName(), "");
    EXPECT_FALSE(Sample::None().isValid());
    // Valid although it holds no audio: here only None counts as invalid.
    EXPECT_TRUE(stored.isValid());

    // The label is the NAME field, else SRC, else empty. Spaces inside a value are kept, and
    // "plain" has no "-" and so yields no field at all.
    EXPECT_EQ(Sample::Binary({"SRC-Tbx_INST-Rim_NAME-Classic Rim.flac", "X"}).getDisplayName(), "Classic Rim");
    EXPECT_EQ(Sample::Binary({"SRC-Tbx_INST-Rim.flac", "X"}).getDisplayName(), "Tbx");
    EXPECT_EQ(Sample::Binary({"plain.flac", "X"}).getDisplayName(), "");
}

TEST(SampleSources, DocumentPathsAreOnlyTakenAsAbsolute)
{
    Layer layer;
    loadLayer(layer, R"({"Sample": {"File": {"file": "relative/kick.wav"}}})");
    auto* system = sourceAs<Sample::FileSystem>(layer);
    ASSERT_NE(system, nullptr);
    // The relative path is dropped, not resolved against the working directory, which would make
    // the same kit play different files depending on where the program was started. The source
    // keeps its kind with an empty file.
    EXPECT_EQ(system->file, juce::File());
}
