#pragma once

// Data sources for the playable-buffer tests: a ramp whose every frame says
// where it is, and a source that only claims a shape (for head sizes of
// samples too long to hold).

#include "sampler/samples/DataSources.h"

#include <atomic>

namespace TQ::Test
{
// frame i of channel c holds (i + c * 0.5) / scale.
inline juce::AudioBuffer<float> makeRamp(int channels, int frames, float scale = 1.0e7f)
{
    juce::AudioBuffer<float> audio(channels, frames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            audio.setSample(c, i, (float(i) + float(c) * 0.5f) / scale);
    return audio;
}

class ShapeOnlySource : public Audio::Sampler::Source::Base
{
public:
    ShapeOnlySource(int lengthToUse, double rateToUse, int channelsToUse = 1)
        : length(lengthToUse), rate(rateToUse), channels(channelsToUse)
    {
    }

    double getSampleRate() override { return rate; }
    int getNumChannels() override { return channels; }
    bool open() override { return rate > 0 && channels > 0; }
    int getLengthInSamples() override { return length; }

    std::unique_ptr<Audio::Sampler::Source::SourceReader> createReader() override
    {
        ++readersMade;
        struct Zeros : Audio::Sampler::Source::SourceReader
        {
            explicit Zeros(int c) : numChannels(c) {}
            void read(juce::AudioBuffer<float>& d, juce::Range<int> range) override
            {
                d.setSize(numChannels, range.getLength(), false, false, true);
                d.clear();
            }
            int numChannels;
        };
        return std::make_unique<Zeros>(channels);
    }

    int length;
    double rate;
    int channels;
    std::atomic<int> readersMade{0};
};
} // namespace TQ::Test
