#pragma once

// The instrument's output buses: a stereo "Main" output and, in the plug-ins,
// one stereo output per pad, off until the host enables it. The standalone
// program has the main output only. BusRouter finds the channels of one
// output bus within the block buffer, so that a pad routed to a bus the host
// left disabled (or that does not exist) plays through the main output.
//
// Threads: cacheLayout runs in prepareToPlay, setBlockBuffer and
// getOutputBuffer in processBlock, all on the audio thread; nothing allocates.

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace TQ::Audio::Plugins::Tambrix::Buses
{
inline constexpr int numPadBuses = 16;
inline constexpr int maxOutputBuses = 1 + numPadBuses;

// The output bus names after "Main", pad 0 first.
inline constexpr std::array<const char*, numPadBuses> padBusNames{
    "Kick",    "Snare",    "Rim",     "Clap",    "HH-Closed", "HH-Open", "Crash 1", "Ride",
    "Crash 2", "High Tom", "Mid Tom", "Low Tom", "Perc 1",    "Perc 2",  "FX 1",    "FX 2"};

// True in the standalone program: the plug-in client that creates the
// processor says so before it does.
bool isStandaloneProgram();

// juce keeps the bus description type for processors; this names it for the
// function below.
struct PropertiesAccess : juce::AudioProcessor
{
    using juce::AudioProcessor::BusesProperties;
};
using Properties = PropertiesAccess::BusesProperties;

// "Main" (stereo, on) and, unless standalone, the 16 pad buses (stereo, off).
Properties makeProperties(bool standalone);

// No input bus and a stereo main output; a plug-in may have up to 16 further
// output buses, each stereo or disabled.
bool isSupported(const juce::AudioProcessor::BusesLayout& layout, bool standalone);
} // namespace TQ::Audio::Plugins::Tambrix::Buses

namespace TQ::Audio
{
class BusRouter
{
public:
    explicit BusRouter(juce::AudioProcessor& owner) : processor(&owner) {}

    // Remembers the channel count of every output bus of the current layout.
    void cacheLayout();

    // The current block's channels: an array of numChannels pointers (kept
    // by reference) to numSamples samples each.
    void setBlock(float* const* channels, int numChannels, int numSamples) noexcept
    {
        blockChannels = channels;
        numBlockChannels = channels != nullptr ? numChannels : 0;
        numBlockSamples = numSamples;
    }
    void setBlockBuffer(juce::AudioBuffer<float>* buffer) noexcept
    {
        if (buffer == nullptr)
            setBlock(nullptr, 0, 0);
        else
            setBlock(buffer->getArrayOfWritePointers(), buffer->getNumChannels(), buffer->getNumSamples());
    }

    // The block buffer's channels of output bus n (all its samples); the
    // channels of bus 0 when bus n is not in the cached layout, has no
    // channel, or lies beyond the block buffer. Empty without a block buffer.
    juce::AudioBuffer<float> getOutputBuffer(int busIndex) const noexcept;

    int getNumCachedOutputBuses() const noexcept { return numOutputs; }
    int getCachedChannels(int busIndex) const noexcept
    {
        return busIndex >= 0 && busIndex < numOutputs ? outputChannels[(size_t) busIndex] : 0;
    }

private:
    juce::AudioProcessor* processor;
    float* const* blockChannels = nullptr;
    int numBlockChannels = 0;
    int numBlockSamples = 0;
    int numOutputs = 0;
    std::array<int, 64> outputChannels{};
};
} // namespace TQ::Audio
