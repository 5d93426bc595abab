/*
 * Drives a processor block by block and joins its output into one stream. The constructor attaches
 * the play head and then prepares; render asks the feed for input, processes, and copies audio and
 * MIDI out before the next block overwrites them. The head keeps its position between renders, so
 * a second render carries on from the first.
 */
#include "HostHarness.h"

namespace TQ::Test
{
float Rendered::peak(int channel, juce::int64 from, juce::int64 to) const
{
    // A negative end stands for the end of the render.
    if (to < 0)
        to = audio.getNumSamples();
    return audio.getMagnitude(channel, (int) from, (int) (to - from));
}

std::vector<MidiEvent> Rendered::noteOns() const
{
    std::vector<MidiEvent> out;
    for (const auto& e : midi)
        if (e.message.isNoteOn())
            out.push_back(e);
    return out;
}

Host::Host(bool standalone, double rate, int size)
    : sampleRate(rate), blockSize(size), instance(std::make_unique<Processor>(standalone))
{
    head.sampleRate = rate;
    instance->setPlayHead(&head);
    instance->getSampler().getStreamingThread().stop();
    prepare();
}

Host::~Host() = default;

void Host::prepare()
{
    instance->setRateAndBufferSizeDetails(sampleRate, blockSize);
    instance->prepareToPlay(sampleRate, blockSize);
}

Rendered Host::render(int numBlocks, const Feed& feed, int hostBlockSize)
{
    const int size = hostBlockSize > 0 ? hostBlockSize : blockSize;
    // A negative count gives an empty render instead of wrapping to a huge size_t.
    return render(std::vector<int>((size_t) juce::jmax(0, numBlocks), size), feed);
}

Rendered Host::render(const std::vector<int>& blockSizes, const Feed& feed)
{
    const int channels = juce::jmax(2, instance->getTotalNumOutputChannels());
    int total = 0, largest = 0;
    for (int size : blockSizes)
    {
        total += size;
        largest = juce::jmax(largest, size);
    }
    Rendered r;
    r.audio.setSize(channels, total);
    juce::AudioBuffer<float> storage(channels, largest);
    juce::MidiBuffer midi;
    midi.ensureSize(32768);
    juce::int64 done = 0;
    for (int b = 0; b < (int) blockSizes.size(); ++b)
    {
        const int size = blockSizes[(size_t) b];
        // Refers to storage's memory at this block's exact length, so differing sizes need no new
        // allocation.
        juce::AudioBuffer<float> buffer(storage.getArrayOfWritePointers(), channels, size);
        midi.clear();
        // Runs before processBlock, so a feed can also move the head for this block.
        if (feed)
            feed(b, midi);
        instance->processBlock(buffer, midi);
        instance->getSampler().getStreamingThread().servicePass();
        for (int c = 0; c < channels; ++c)
            r.audio.copyFrom(c, (int) done, buffer, c, 0, size);
        // With blocks of 512, an event at 10 in the third lands at 1034.
        for (const auto meta : midi)
            r.midi.push_back({done + meta.samplePosition, meta.getMessage()});
        done += size;
        if (head.playing)
            head.samplePosition += size;
    }
    return r;
}

AsStandalone::AsStandalone() : previous(juce::PluginHostType::jucePlugInClientCurrentWrapperType)
{
    // The variable is static, so nested objects must end in reverse order.
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
}

AsStandalone::~AsStandalone()
{
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = previous;
}
} // namespace TQ::Test
