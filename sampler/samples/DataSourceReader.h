#pragma once

// A data source that decodes a file or an embedded sample whenever audio is
// wanted from it: each reader it makes opens its own decoder, so the
// background jobs and the streaming thread never share one.
//
// Only regular files are opened (a FIFO or device could block the thread
// that opens it), and a sample larger than Sampler::Limits allows is refused
// as if it could not be decoded, whatever its header claims.
//
// Threads: open() may run on any loading thread (it serialises itself); the
// shape it records is atomic because the audio and streaming threads read it.

#include "sampler/samples/DataSources.h"

#include "foundation/types/Atomic.h"
#include "plugin/audio/AudioReading.h"

#include <functional>
#include <mutex>

namespace TQ::Audio::Sampler::Source
{
class Reader : public Base
{
public:
    using Factory = std::function<std::unique_ptr<Audio::FileReader>()>;

    explicit Reader(const juce::File& file);
    // The embedded data must outlive the source (registered resources do).
    explicit Reader(const Binaries::BinaryInfo& info);
    explicit Reader(Factory factoryToUse) : factory(std::move(factoryToUse)) {}

    double getSampleRate() override { return sampleRate.load(); }
    int getNumChannels() override { return numChannels.load(); }
    bool open() override;
    int getLengthInSamples() override { return lengthInSamples.load(); }
    std::unique_ptr<SourceReader> createReader() override;

private:
    void record(const juce::AudioFormatReader* reader);

    std::mutex openLock;
    Atomic<bool> opened{false};
    Atomic<bool> valid{false};
    Atomic<double> sampleRate{0.0};
    Atomic<int> numChannels{0};
    Atomic<int> lengthInSamples{0};
    Factory factory;
};

// Reads through one decoder of its own.
class FileSourceReader : public SourceReader
{
public:
    explicit FileSourceReader(std::unique_ptr<Audio::FileReader> readerToUse) : file(std::move(readerToUse)) {}

    void read(juce::AudioBuffer<float>& destination, juce::Range<int> range) override;

private:
    std::unique_ptr<Audio::FileReader> file;
};

// Whether a decoder's output may be taken: a positive rate, at least one
// channel and a shape within Sampler::Limits.
bool isAcceptable(const juce::AudioFormatReader& reader);
} // namespace TQ::Audio::Sampler::Source
