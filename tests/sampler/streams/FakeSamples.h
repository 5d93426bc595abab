#pragma once

// Samples held in memory that stand for a threaded playable buffer and its
// source, for the stream and layer playback tests.

#include "sampler/samples/Stream.h"

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

namespace TQ::Test
{
// A sample held in memory; frame i of channel c is value(c, i).
struct FakeSource
{
    // A recognisable pattern: every frame of every sample made with another
    // offset differs.
    FakeSource(int channels, int frames, double rate, float offset) : sampleRate(rate)
    {
        audio.setSize(channels, frames);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < frames; ++i)
                audio.setSample(c, i, offset + (float) c * 0.5f + (float) (i % 1000) * 1e-4f);
        numChannels = channels;
        length = frames;
    }
    FakeSource(juce::AudioBuffer<float> a, double rate) : audio(std::move(a)), sampleRate(rate)
    {
        numChannels = audio.getNumChannels();
        length = audio.getNumSamples();
    }
    ~FakeSource()
    {
        if (destroyed != nullptr)
            *destroyed = true;
    }

    float value(int c, int i) const { return audio.getSample(c, i); }

    juce::AudioBuffer<float> audio;
    int numChannels = 0, length = 0;
    double sampleRate;
    bool unreadable = false;
    std::atomic<int> opens{0};
    bool* destroyed = nullptr;

    // Run once, on the streaming thread, when the next reader opens or the
    // next chunk is read: lets a test act on the voice's side mid-refill.
    std::function<void()> onOpen, onRead;
};

inline void runOnce(std::function<void()>& hook)
{
    if (auto h = std::exchange(hook, nullptr))
        h();
}

class FakeReader : public TQ::Audio::Sampler::Source::SourceReader
{
public:
    explicit FakeReader(std::shared_ptr<FakeSource> s) : source(std::move(s))
    {
        ++source->opens;
        runOnce(source->onOpen);
    }
    void read(juce::AudioBuffer<float>& d, juce::Range<int> range) override
    {
        runOnce(source->onRead);
        if (source->unreadable)
        {
            d.setSize(0, range.getLength(), false, false, true);
            return;
        }
        d.setSize(source->numChannels, range.getLength(), false, false, true);
        for (int c = 0; c < source->numChannels; ++c)
            d.copyFrom(c, 0, source->audio, c, range.getStart(), range.getLength());
    }
    std::shared_ptr<FakeSource> source;
};

// Stands for a threaded playable buffer: the source and its published head.
struct FakeBuffer
{
    FakeBuffer(int channels, int frames, int headSize, double rate = 48000.0, float offset = 0.1f)
        : FakeBuffer(std::make_shared<FakeSource>(channels, frames, rate, offset), headSize)
    {
    }
    FakeBuffer(std::shared_ptr<FakeSource> s, int headSize)
        : source(std::move(s)), headFrames(std::min(headSize, source->length))
    {
        head.setSize(source->numChannels, headFrames);
        for (int c = 0; c < source->numChannels; ++c)
            head.copyFrom(c, 0, source->audio, c, 0, headFrames);
    }

    TQ::Audio::Sampler::Stream::Origin origin() const
    {
        TQ::Audio::Sampler::Stream::Origin o;
        o.buffer = this;
        o.head = head.getArrayOfReadPointers();
        o.headChannels = head.getNumChannels();
        o.headLength = head.getNumSamples();
        o.headFrames = headFrames;
        o.lengthFrames = source->length;
        o.sourceRate = source->sampleRate;
        o.numChannels = source->numChannels;
        o.grabSource = [](const void* b) -> std::shared_ptr<void> { return static_cast<const FakeBuffer*>(b)->source; };
        o.openReader = [](const std::shared_ptr<void>& s) -> std::unique_ptr<TQ::Audio::Sampler::Source::SourceReader> {
            return std::make_unique<FakeReader>(std::static_pointer_cast<FakeSource>(s));
        };
        return o;
    }

    std::shared_ptr<FakeSource> source;
    juce::AudioBuffer<float> head;
    int headFrames;
};

} // namespace TQ::Test
