#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <filesystem>

// A small VST3 host: loads the built bundle the way a host does, and drives
// it through the hosting side of the VST3 interfaces.

namespace
{
juce::String bundlePath()
{
    return std::filesystem::canonical(TAMBRIX_VST3_PATH).string();
}

std::unique_ptr<juce::AudioPluginInstance> loadTambrix(double sampleRate = 48000.0, int blockSize = 512)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, bundlePath());
    if (found.isEmpty())
        return nullptr;

    juce::String error;
    auto instance = format.createInstanceFromDescription(*found[0], sampleRate, blockSize, error);
    EXPECT_TRUE(error.isEmpty()) << error;
    return instance;
}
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
    EXPECT_EQ(d.numInputChannels, 0);
    EXPECT_EQ(d.numOutputChannels, 2);
}

TEST(Vst3Smoke, ProcessesBlocksAndRoundTripsState)
{
    auto plugin = loadTambrix();
    ASSERT_NE(plugin, nullptr);

    plugin->enableAllBuses();
    plugin->prepareToPlay(48000.0, 512);

    juce::AudioBuffer<float> buffer(std::max(2, plugin->getTotalNumOutputChannels()), 512);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 36, (juce::uint8) 100), 10);
    for (int block = 0; block < 8; ++block)
    {
        plugin->processBlock(buffer, midi);
        midi.clear();
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_TRUE(std::isfinite(buffer.getSample(ch, i)));
    }

    juce::MemoryBlock state;
    plugin->getStateInformation(state);
    plugin->setStateInformation(state.getData(), (int) state.getSize());
    juce::MemoryBlock again;
    plugin->getStateInformation(again);
    EXPECT_EQ(state, again);

    plugin->releaseResources();
}
namespace
{
// The instrument's host parameters, as the host sees them: names by the
// group scheme, VST3 IDs made from the host IDs.
const std::pair<const char*, const char*> hostParameters[] = {
    {"Swing", "Swing"},
    {"SwingRef", "Swing Ref"},
    {"Master-Gain", "Master Gain"},
    {"Master-Filter-Cutoff", "Master Filter Cutoff"},
    {"Kick-Volume", "Kick Volume"},
    {"Kick-Mute", "Kick Mute"},
    {"Hi-Hat-Closed-Volume", "Hi Hat Closed Volume"},
    {"Hi-Hat-Closed-Mute", "Hi Hat Closed Mute"},
};

juce::String vst3IdOf(const juce::String& hostId)
{
    // JUCE's VST3 client hashes the ID and clears the top bit.
    return juce::String((juce::int64)((juce::uint32) hostId.hashCode() & 0x7fffffffu));
}

juce::AudioProcessorParameter* parameterNamed(juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* p : plugin.getParameters())
        if (p->getName(100) == name)
            return p;
    return nullptr;
}
} // namespace

TEST(Vst3Smoke, ShowsItsParametersThroughForwardingParametersByTheIdScheme)
{
    auto plugin = loadTambrix();
    ASSERT_NE(plugin, nullptr);

    const auto& parameters = plugin->getParameters();
    ASSERT_GE(parameters.size(), (int) std::size(hostParameters));
    for (int i = 0; i < (int) std::size(hostParameters); ++i)
    {
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(parameters[i]);
        ASSERT_NE(hosted, nullptr);
        EXPECT_EQ(hosted->getName(100), hostParameters[i].second);
        EXPECT_EQ(hosted->getParameterID(), vst3IdOf(hostParameters[i].first)) << hostParameters[i].first;
        EXPECT_TRUE(hosted->isAutomatable());
    }
    EXPECT_EQ(parameters[1]->getCurrentValueAsText(), "1/4");
    EXPECT_EQ(parameters[2]->getCurrentValueAsText(), "0.00 dB");
    EXPECT_EQ(parameters[3]->getCurrentValueAsText(), "20.00 kHz");

    auto* bypass = plugin->getBypassParameter();
    ASSERT_NE(bypass, nullptr);
    EXPECT_EQ(bypass->getName(100), "Bypass");
}

TEST(Vst3Smoke, RoundTripsItsStateThroughTheHost)
{
    auto source = loadTambrix();
    ASSERT_NE(source, nullptr);
    source->prepareToPlay(48000.0, 256);

    // Host edits that no display text keeps exactly.
    const float edits[] = {0.613f, 1.0f, 0.0437f, 0.2718281f, 0.9999f, 1.0f, 0.123456f, 0.0f};
    for (int i = 0; i < (int) std::size(edits); ++i)
        source->getParameters()[i]->setValueNotifyingHost(edits[i]);

    juce::AudioBuffer<float> buffer(2, 256);
    juce::MidiBuffer midi;
    source->processBlock(buffer, midi);

    juce::MemoryBlock state;
    source->getStateInformation(state);

    // Inside the host's block: the instrument's own wrapped JSON.
    auto xml = juce::AudioProcessor::getXmlFromBinary(state.getData(), (int) state.getSize());
    ASSERT_NE(xml, nullptr);
    juce::MemoryBlock component;
    ASSERT_TRUE(component.fromBase64Encoding(xml->getChildElementAllSubText("IComponent", {})));
    const std::string bytes(static_cast<const char*>(component.getData()), component.getSize());
    const auto magic = bytes.find("VC2!");
    ASSERT_NE(magic, std::string::npos);
    const auto text = juce::String::fromUTF8(bytes.c_str() + magic + 8);
    EXPECT_TRUE(text.contains("\"FlatParams\""));
    EXPECT_TRUE(text.contains("\"Hi-Hat-Closed-Volume\""));
    EXPECT_TRUE(text.contains("\"product\": \"Tambrix\""));

    auto target = loadTambrix();
    ASSERT_NE(target, nullptr);
    // The values the instrument saved (its parameters' own readings, which
    // the host's cached edits may differ from in the last bits).
    const auto json = juce::JSON::parse(text);
    ASSERT_TRUE(json.isObject());
    const auto* flat = json["FlatParams"].getDynamicObject();
    ASSERT_NE(flat, nullptr);

    target->setStateInformation(state.getData(), (int) state.getSize());
    for (int i = 0; i < (int) std::size(edits); ++i)
    {
        const auto saved = (float) (double) flat->getProperty(hostParameters[i].first);
        EXPECT_EQ(target->getParameters()[i]->getValue(), saved) << hostParameters[i].first;
        EXPECT_NEAR(saved, edits[i], 1e-6) << hostParameters[i].first;
    }
    EXPECT_EQ(parameterNamed(*target, "Kick Volume")->getValue(), 0.9999f);

    juce::MemoryBlock again;
    target->getStateInformation(again);
    EXPECT_EQ(again, state);
    source->releaseResources();
}
