#pragma once

// Where a playable buffer's audio comes from: audio held in memory
// (StoredBuffer) or a decoder over a file or an embedded sample (Reader,
// in DataSourceReader.h). A source says what it holds (rate, channels,
// length) and makes readers; each reader belongs to the one thread that
// reads with it, so the background jobs and the streaming thread can read
// one source at the same time.
//
// Threads: a source is made on the message thread and then only read (its
// reported shape is fixed once it has opened); readers are made and used on
// whatever thread loads audio, never the audio thread.

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

namespace TQ::Audio::Sampler::Source
{
class SourceReader
{
public:
    virtual ~SourceReader() = default;

    // destination := frames [range.start, range.end) of every channel. The
    // destination is resized without keeping its content (and without
    // reallocating when its memory suffices); a reader that delivers nothing
    // leaves it with no channels.
    virtual void read(juce::AudioBuffer<float>& destination, juce::Range<int> range) = 0;
};

class Base
{
public:
    virtual ~Base() = default;

    virtual double getSampleRate() = 0;
    virtual int getNumChannels() = 0;
    // Whether the source can deliver audio; may open it the first time.
    virtual bool open() = 0;
    virtual int getLengthInSamples() = 0;
    virtual std::unique_ptr<SourceReader> createReader() = 0;
};

// Audio held in memory.
class StoredBuffer : public Base
{
public:
    StoredBuffer() = default;
    StoredBuffer(juce::AudioBuffer<float> audioToUse, double rate) : audio(std::move(audioToUse)), sampleRate(rate) {}

    double getSampleRate() override { return sampleRate; }
    int getNumChannels() override { return audio.getNumChannels(); }
    bool open() override;
    int getLengthInSamples() override { return audio.getNumSamples(); }
    std::unique_ptr<SourceReader> createReader() override;

    juce::AudioBuffer<float> audio;
    double sampleRate = 0.0;
};

// Reads a StoredBuffer's audio, which must outlive it.
class StoredBufferReader : public SourceReader
{
public:
    explicit StoredBufferReader(const juce::AudioBuffer<float>& audioToRead) : audio(audioToRead) {}

    void read(juce::AudioBuffer<float>& destination, juce::Range<int> range) override;

private:
    const juce::AudioBuffer<float>& audio;
};
} // namespace TQ::Audio::Sampler::Source
