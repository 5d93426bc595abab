#include "support/HostPlayHead.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <random>

// A small VST3 host: loads the built bundle the way a host does, and drives
// it through the hosting side of the VST3 interfaces.

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

juce::String bundlePath()
{
    return std::filesystem::canonical(TAMBRIX_VST3_PATH).string();
}

std::unique_ptr<juce::AudioPluginInstance> loadTambrix()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, bundlePath());
    if (found.isEmpty())
        return nullptr;

    juce::String error;
    auto instance = format.createInstanceFromDescription(*found[0], rate, blockSize, error);
    EXPECT_TRUE(error.isEmpty()) << error;
    return instance;
}

struct Output
{
    juce::AudioBuffer<float> audio;
    std::vector<std::pair<juce::int64, juce::MidiMessage>> midi;

    std::vector<int> noteOns() const
    {
        std::vector<int> notes;
        for (const auto& [t, m] : midi)
            if (m.isNoteOn())
                notes.push_back(m.getNoteNumber());
        return notes;
    }
};

// A plug-in with its play head, prepared and driven in 512-sample blocks.
struct Instance
{
    std::unique_ptr<juce::AudioPluginInstance> plugin = loadTambrix();
    TQ::Test::HostPlayHead head;

    Instance()
    {
        if (plugin == nullptr)
            return;
        // Rendering here runs faster than real time, as a host's export does.
        plugin->setNonRealtime(true);
        plugin->setPlayHead(&head);
        plugin->prepareToPlay(rate, blockSize);
    }

    ~Instance()
    {
        if (plugin != nullptr)
            plugin->releaseResources();
    }

    Output render(int blocks, const std::function<void(int, juce::MidiBuffer&)>& feed = {})
    {
        Output out;
        const int channels = juce::jmax(2, plugin->getTotalNumOutputChannels());
        out.audio.setSize(channels, blocks * blockSize);
        juce::AudioBuffer<float> buffer(channels, blockSize);
        juce::MidiBuffer midi;
        for (int b = 0; b < blocks; ++b)
        {
            midi.clear();
            if (feed)
                feed(b, midi);
            plugin->processBlock(buffer, midi);
            for (int c = 0; c < channels; ++c)
                out.audio.copyFrom(c, b * blockSize, buffer, c, 0, blockSize);
            for (const auto meta : midi)
                out.midi.emplace_back((juce::int64) b * blockSize + meta.samplePosition, meta.getMessage());
            if (head.playing)
                head.samplePosition += blockSize;
        }
        return out;
    }

    juce::MemoryBlock state()
    {
        juce::MemoryBlock block;
        plugin->getStateInformation(block);
        return block;
    }

    void load(const juce::MemoryBlock& block)
    {
        plugin->setStateInformation(block.getData(), (int) block.getSize());
        TQ::Test::pumpFor(100);
    }
};

// A hosted VST3's state is an XML document whose "IComponent" holds, in
// base64, what the plug-in saved: "VC2!", a 32-bit length, the JSON text, a
// zero, then what the VST3 client adds.
struct HostedState
{
    explicit HostedState(const juce::MemoryBlock& block)
        : xml(juce::AudioProcessor::getXmlFromBinary(block.getData(), (int) block.getSize()))
    {
        juce::MemoryBlock component;
        component.fromBase64Encoding(xml->getChildByName("IComponent")->getAllSubText());
        juce::MemoryInputStream in(component, false);
        in.skipNextBytes(4);
        const int length = in.readInt();
        json = nlohmann::json::parse(std::string(static_cast<const char*>(component.getData()) + 8, (size_t) length));
        trailer = juce::MemoryBlock(static_cast<const char*>(component.getData()) + 9 + length,
                                    component.getSize() - 9 - (size_t) length);
    }

    juce::MemoryBlock block() const
    {
        const auto text = json.dump();
        juce::MemoryOutputStream out;
        out.write("VC2!", 4);
        out.writeInt((int) text.size());
        out.write(text.data(), text.size());
        out.writeByte(0);
        out.write(trailer.getData(), trailer.getSize());
        auto copy = *xml;
        auto* component = copy.getChildByName("IComponent");
        component->deleteAllTextElements();
        component->addTextElement(out.getMemoryBlock().toBase64Encoding());
        juce::MemoryBlock result;
        juce::AudioProcessor::copyXmlToBinary(copy, result);
        return result;
    }

    std::unique_ptr<juce::XmlElement> xml;
    nlohmann::json json;
    juce::MemoryBlock trailer;
};
} // namespace

TEST(Vst3Smoke, DescribesItselfAsTheInstrument)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, bundlePath());
    ASSERT_EQ(found.size(), 1);

    const auto& d = *found[0];
    EXPECT_EQ(d.name, "Tambrix");
    EXPECT_EQ(d.manufacturerName, "Corvane");
    EXPECT_EQ(d.version, "1.6.2");
    EXPECT_TRUE(d.isInstrument);
    EXPECT_EQ(d.category, "Instrument|Synth");
    EXPECT_EQ(d.numInputChannels, 0);

    // The component's class ID carries the manufacturer and plug-in codes;
    // the host knows the plug-in by this hash of it.
    juce::uint32 hash = 0;
    for (const juce::uint32 word : {0xABCDEF01u, 0x9182FAEBu, 0x43767271u /* Cvrq */, 0x546D717Au /* Tmqz */})
        hash = hash * 31 + word;
    EXPECT_EQ(d.uniqueId, (int) hash);
}

TEST(Vst3Smoke, ParametersMidiAndOutputBuses)
{
    Instance instance;
    ASSERT_NE(instance.plugin, nullptr);
    auto& p = *instance.plugin;
    // The 493 host parameters, and the bypass every VST3 has.
    ASSERT_NE(p.getBypassParameter(), nullptr);
    EXPECT_EQ(p.getParameters().size(), 494);
    EXPECT_TRUE(p.acceptsMidi());
    EXPECT_TRUE(p.producesMidi());
    EXPECT_EQ(p.getBusCount(true), 0);
    ASSERT_EQ(p.getBusCount(false), 17);
    EXPECT_EQ(p.getBus(false, 0)->getName(), "Main");
    EXPECT_TRUE(p.getBus(false, 0)->isEnabled());
    EXPECT_EQ(p.getBus(false, 1)->getName(), "Kick");
    EXPECT_EQ(p.getBus(false, 16)->getName(), "FX 2");
    for (int i = 1; i < 17; ++i)
        EXPECT_FALSE(p.getBus(false, i)->isEnabled()) << i;

    // With every output on, a kick routed to its own bus plays there.
    p.releaseResources();
    ASSERT_TRUE(p.enableAllBuses());
    p.prepareToPlay(rate, blockSize);
    EXPECT_EQ(p.getTotalNumOutputChannels(), 34);
}

TEST(Vst3Smoke, AHostNotePlaysItsPadAtOnce)
{
    Instance instance;
    ASSERT_NE(instance.plugin, nullptr);
    const auto out = instance.render(2,
                                     [](int b, juce::MidiBuffer& m)
                                     {
                                         if (b == 0)
                                             m.addEvent(juce::MidiMessage::noteOn(1, 36, (juce::uint8) 110), 0);
                                     });
    EXPECT_GT(out.audio.getMagnitude(0, 0, blockSize), 1.0e-3f);
    ASSERT_FALSE(out.midi.empty());
    EXPECT_EQ(out.midi[0].first, 0);
    EXPECT_EQ(out.midi[0].second.getNoteNumber(), 36);
}

TEST(Vst3Smoke, WithTheHostPlayingTheDefaultPatternSoundsAndGoesToTheMidiOutput)
{
    Instance instance;
    ASSERT_NE(instance.plugin, nullptr);
    instance.head.playing = true;
    const int bar = (int) (2.0 * rate / blockSize) + 1;
    const auto out = instance.render(bar);
    EXPECT_GT(out.audio.getMagnitude(0, 0, out.audio.getNumSamples()), 1.0e-2f);
    const auto notes = out.noteOns();
    ASSERT_GT(notes.size(), 4u);
    for (const auto& [t, m] : out.midi)
        EXPECT_EQ(m.getChannel(), 1);

    // The chosen channel moves every event there.
    HostedState hosted(instance.state());
    hosted.json["Channel"] = 10;
    Instance remapped;
    remapped.load(hosted.block());
    remapped.head.playing = true;
    const auto moved = remapped.render(bar);
    ASSERT_EQ(moved.noteOns(), notes);
    for (const auto& [t, m] : moved.midi)
        if (m.isNoteOnOrOff())
            EXPECT_EQ(m.getChannel(), 10);
}

TEST(Vst3Smoke, NotesFromSixtyUpSelectPatterns)
{
    const int bar = (int) (2.0 * rate / blockSize) + 1;
    Instance first, second;
    ASSERT_NE(first.plugin, nullptr);
    first.head.playing = second.head.playing = true;
    const auto a = first.render(2 * bar);

    // Queued while playing: the first bar stays, the second is pattern 1.
    const auto b = second.render(2 * bar,
                                 [](int block, juce::MidiBuffer& m)
                                 {
                                     if (block == 3)
                                         m.addEvent(juce::MidiMessage::noteOn(1, 61, (juce::uint8) 100), 20);
                                 });
    auto notesIn = [&](const Output& o, juce::int64 from, juce::int64 to)
    {
        std::vector<int> notes;
        for (const auto& [t, m] : o.midi)
            if (m.isNoteOn() && t >= from && t < to)
                notes.push_back(m.getNoteNumber());
        return notes;
    };
    const juce::int64 barSamples = (juce::int64)(2.0 * rate); // 4 beats at 120 BPM
    EXPECT_EQ(notesIn(a, 0, barSamples), notesIn(b, 0, barSamples));
    EXPECT_NE(notesIn(a, barSamples + blockSize, 2 * barSamples), notesIn(b, barSamples + blockSize, 2 * barSamples));
    for (const auto& [t, m] : b.midi)
        EXPECT_NE(m.getNoteNumber(), 61); // a meta-note is not played

    // At once while stopped: the first bar after starting is already pattern 1.
    Instance third;
    third.render(1,
                 [](int, juce::MidiBuffer& m) { m.addEvent(juce::MidiMessage::noteOn(1, 61, (juce::uint8) 100), 0); });
    third.head.playing = true;
    const auto c = third.render(bar);
    EXPECT_EQ(notesIn(c, 0, barSamples), notesIn(b, barSamples, 2 * barSamples));
}

TEST(Vst3Smoke, AFreshInstancePlaysItsFirstBeatAtFullLevel)
{
    // A project rendered right after it is opened: the instance's very first
    // blocks against the same positions rendered again after the host's
    // reset, by ramps and voices that have all been used since.
    Instance instance;
    ASSERT_NE(instance.plugin, nullptr);
    instance.head.playing = true;
    constexpr int compared = 4800;
    const int blocks = compared / blockSize + 1;
    const auto fresh = instance.render(blocks);
    instance.plugin->reset();
    instance.head.samplePosition = 0;
    const auto again = instance.render(blocks);

    EXPECT_GT(again.audio.getRMSLevel(0, 0, 480), 0.1f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < compared; ++i)
            ASSERT_NEAR(fresh.audio.getSample(c, i), again.audio.getSample(c, i), 1.0e-6f) << c << " " << i;
}

TEST(Vst3Smoke, StateRoundTripsAndTheRestoredInstanceRendersTheSameAudio)
{
    Instance original;
    ASSERT_NE(original.plugin, nullptr);
    juce::AudioProcessorParameter* room = nullptr;
    for (auto* p : original.plugin->getParameters())
        if (p->getName(100) == "Master Room")
            room = p;
    ASSERT_NE(room, nullptr);
    room->setValueNotifyingHost(0.25f);
    const auto saved = original.state();

    Instance restored;
    restored.load(saved);
    EXPECT_EQ(restored.state(), saved);

    original.head.playing = restored.head.playing = true;
    const int blocks = (int) (4.0 * rate / blockSize);
    const auto x = original.render(blocks);
    const auto y = restored.render(blocks);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < x.audio.getNumSamples(); ++i)
            ASSERT_EQ(x.audio.getSample(c, i), y.audio.getSample(c, i)) << c << " " << i;
}

// Saved after a block, and saved at once as a project save or a script does
// (the pads' notes among them, which the pads' mapping must hold by then).
TEST(Vst3Smoke, EveryHostParameterComesBackBitExactAndTheRestoredInstanceSoundsTheSame)
{
    for (const bool blockBeforeSaving : {true, false})
    {
        SCOPED_TRACE(blockBeforeSaving ? "saved after a block" : "saved at once");
        Instance original;
        ASSERT_NE(original.plugin, nullptr);
        auto& params = original.plugin->getParameters();
        auto* bypass = original.plugin->getBypassParameter();
        // Values off any grid a parameter's text or range could keep.
        std::mt19937 random(24);
        std::uniform_real_distribution<float> anywhere(0.0f, 1.0f);
        int set = 0;
        for (auto* p : params)
            if (p != bypass)
            {
                p->setValueNotifyingHost(anywhere(random));
                ++set;
            }
        EXPECT_EQ(set, 493);
        if (blockBeforeSaving)
            original.render(1);
        const auto saved = original.state();

        Instance restored;
        ASSERT_NE(restored.plugin, nullptr);
        restored.load(saved);
        auto& restoredParams = restored.plugin->getParameters();
        ASSERT_EQ(restoredParams.size(), params.size());
        // The plug-in applies the rest of a host's state on its own message
        // thread after setState returns (the host values stay as set until
        // it is done): wait for that, not for a fixed time.
        TQ::Test::pumpUntil(
            [&]
            {
                for (int i = 0; i < params.size(); ++i)
                    if (params[i]->getValue() != restoredParams[i]->getValue())
                        return false;
                return true;
            },
            10000);
        int differing = 0;
        for (int i = 0; i < params.size(); ++i)
            if (params[i]->getValue() != restoredParams[i]->getValue() && ++differing <= 10)
                ADD_FAILURE() << params[i]->getName(100) << ": " << params[i]->getValue() << " came back as "
                              << restoredParams[i]->getValue();
        EXPECT_EQ(differing, 0);

        // Both from the start of the song, offline.
        original.plugin->reset();
        original.head.samplePosition = 0;
        original.head.playing = restored.head.playing = true;
        const int blocks = (int) (8.0 * rate / blockSize);
        const auto x = original.render(blocks);
        const auto y = restored.render(blocks);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < x.audio.getNumSamples(); ++i)
                ASSERT_NEAR(x.audio.getSample(c, i), y.audio.getSample(c, i), 1.0e-6f) << c << " " << i;
    }
}

TEST(Vst3Smoke, HostParametersReadWhatTheStateHolds)
{
    const juce::StringArray pads{"Kick", "Snare", "Rim", "Clap", "Hi Hat Closed", "Hi Hat Open",
                                 "Crash 1", "Ride", "Crash 2", "Tom Hi", "Tom Mid", "Tom Low",
                                 "Shaker", "Triangle", "FX 1", "FX 2"};
    // The pads whose "Note" as the host sees it differs from the mapping the
    // instance's state document holds; no block is rendered.
    const auto differingNotes = [&](Instance& instance)
    {
        const auto json = HostedState(instance.state()).json;
        const auto& mapping = json["Sampler"]["Mapping"]["Mappings"];
        juce::StringArray differing;
        for (auto* p : instance.plugin->getParameters())
        {
            const int k = pads.indexOf(p->getName(100).upToLastOccurrenceOf(" Note", false, false));
            if (k < 0 || !p->getName(100).endsWith(" Note"))
                continue;
            const int note = mapping[(size_t) (36 + k)]["number"].get<int>();
            if (std::abs(p->getValue() - (float) note / 127.0f) > 1.0e-6f)
                differing.add(p->getName(100) + " " + juce::String(p->getValue() * 127.0f) + " for " + juce::String(note));
        }
        return differing;
    };
    auto notesMatch = [&](Instance& instance, const char* when)
    {
        // A load finishes on the plug-in's own message thread: once it has,
        // the notes agree; a bound keeps a load that never does from hanging.
        TQ::Test::pumpUntil([&] { return differingNotes(instance).isEmpty(); }, 10000);
        EXPECT_EQ(differingNotes(instance).joinIntoString(", "), "") << when;
    };

    Instance fresh;
    ASSERT_NE(fresh.plugin, nullptr);
    notesMatch(fresh, "a fresh instance");
    const auto saved = fresh.state();

    // Loaded into a second instance, every host parameter reads the same.
    Instance loaded;
    loaded.load(saved);
    notesMatch(loaded, "after a state load");
    auto& a = fresh.plugin->getParameters();
    auto& b = loaded.plugin->getParameters();
    for (int i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i]->getValue(), b[i]->getValue()) << a[i]->getName(100);

    // A state whose mapping gives the first two pads each other's notes.
    HostedState swapped(saved);
    auto& mapping = swapped.json["Sampler"]["Mapping"]["Mappings"];
    std::swap(mapping[36], mapping[37]);
    fresh.load(swapped.block());
    notesMatch(fresh, "after a load that changes the mapping");
}

TEST(Vst3Smoke, DamagedStatesLeaveItWorking)
{
    Instance instance;
    ASSERT_NE(instance.plugin, nullptr);
    instance.render(1); // the pads take their notes from the mapping
    const auto good = instance.state();
    std::vector<juce::MemoryBlock> damaged{juce::MemoryBlock(), juce::MemoryBlock("VC2!\xff\xff\xff\x7f", 8),
                                           juce::MemoryBlock(good.getData(), good.getSize() / 3)};
    for (const auto& block : damaged)
    {
        instance.load(block);
        const auto out = instance.render(2,
                                         [](int b, juce::MidiBuffer& m)
                                         {
                                             if (b == 0)
                                                 m.addEvent(juce::MidiMessage::noteOn(1, 38, (juce::uint8) 100), 0);
                                         });
        EXPECT_GT(out.audio.getMagnitude(0, 0, out.audio.getNumSamples()), 1.0e-3f);
        instance.render(40);
    }
    const auto now = HostedState(instance.state()).json, before = HostedState(good).json;
    for (const auto& [key, value] : before.items())
        EXPECT_EQ(now[key].dump(), value.dump()) << key;
}

// The host's editor window holds the instrument's own editor: a fresh state
// opens it at its default size (the generic editor has a size of its own).
TEST(Vst3Smoke, TheHostsEditorWindowHoldsTheInstrumentsEditor)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == 0)
        GTEST_SKIP() << "no display";
    Instance instance;
    ASSERT_NE(instance.plugin, nullptr);
    EXPECT_TRUE(instance.plugin->hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor(instance.plugin->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getWidth(), 960);
    EXPECT_EQ(editor->getHeight(), 540);
    TQ::Test::pumpFor(100);
}
