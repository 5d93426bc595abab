/*
 * Declares and checks the bus layout, and maps an output bus index to a slice of the block's
 * channels. getOutputBuffer reads only the counts cacheLayout stored and the block set last, so
 * both must be current before it is called.
 */
#include "instrument/processor/Buses.h"

namespace TQ::Audio::Plugins::Tambrix::Buses
{
bool isStandaloneProgram()
{
    return juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_Standalone;
}

Properties makeProperties(bool standalone)
{
    auto properties = Properties().withOutput("Main", juce::AudioChannelSet::stereo(), true);
    // Pad k becomes output bus k + 1, the index renderSampler asks for.
    if (!standalone)
        for (const auto* name : padBusNames)
            properties = properties.withOutput(name, juce::AudioChannelSet::stereo(), false);
    return properties;
}

bool isSupported(const juce::AudioProcessor::BusesLayout& layout, bool standalone)
{
    if (!layout.inputBuses.isEmpty() || layout.outputBuses.isEmpty())
        return false;
    if (layout.outputBuses.getReference(0).size() != 2)
        return false;
    if (standalone)
        return true;
    if (layout.outputBuses.size() > maxOutputBuses)
        return false;
    for (int i = 1; i < layout.outputBuses.size(); ++i)
    {
        const auto& set = layout.outputBuses.getReference(i);
        if (!set.isDisabled() && set != juce::AudioChannelSet::stereo())
            return false;
    }
    return true;
}
} // namespace TQ::Audio::Plugins::Tambrix::Buses

namespace TQ::Audio
{
void BusRouter::cacheLayout()
{
    // Buses past the array's 64 entries stay uncached, so getOutputBuffer answers them with bus 0.
    numOutputs = juce::jmin(processor->getBusCount(false), (int) outputChannels.size());
    for (int i = 0; i < numOutputs; ++i)
        outputChannels[(size_t) i] = processor->getChannelCountOfBus(false, i);
}

juce::AudioBuffer<float> BusRouter::getOutputBuffer(int busIndex) const noexcept
{
    if (blockChannels == nullptr || numBlockChannels == 0)
        return {};

    // Output bus channels follow each other in bus order from channel 0 (the
    // inputs, had there been any, would share those channels).
    auto channelsOf = [this](int bus, int& first)
    {
        first = 0;
        // A disabled bus counts 0 channels and takes no room: with counts 2, 0, 2, bus 2 starts at
        // channel 2.
        for (int i = 0; i < bus; ++i)
            first += outputChannels[(size_t) i];
        return outputChannels[(size_t) bus];
    };

    const int available = numBlockChannels;
    int first = 0;
    int count = 0;
    if (busIndex >= 0 && busIndex < numOutputs)
        count = channelsOf(busIndex, first);
    // With those counts, bus 1 falls back for want of channels, and bus 2 does in a 2-channel
    // block, as it would end at channel 4.
    if (count <= 0 || first + count > available)
    {
        count = numOutputs > 0 ? outputChannels[0] : available;
        first = 0;
    }
    count = juce::jmin(count, available);
    // Refers to the block's own samples, so what is added here lands in the output; the view must
    // not outlive the block.
    return juce::AudioBuffer<float>(blockChannels + first, juce::jmax(0, count), numBlockSamples);
}
} // namespace TQ::Audio
