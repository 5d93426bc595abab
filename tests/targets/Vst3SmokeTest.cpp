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
