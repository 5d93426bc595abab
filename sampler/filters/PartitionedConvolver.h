#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace TQ::Audio::Filters::Partitioned
{
// Zero-latency uniformly partitioned convolution (overlap-save) on JUCE's FFT.
//
// The response is cut into partitions of B samples (B = the maximum block size
// rounded up to a power of two) and every partition is transformed once, up
// front. On every call the partition being filled is transformed with what it
// holds so far and multiplied with the first response partition; the sum of
// all older input partitions times the later response partitions is computed
// once, when a partition completes. Output therefore has no latency, and the
// heavy multiply-accumulate runs once per B samples whatever the call sizes.
//
// Config and Scratch may be shared by the processors of several channels as
// long as those run one after the other. Everything that allocates happens in
// the constructors; process never allocates.

// The FFT sized for a maximum block size.
class Config
{
public:
    explicit Config(int maximumBlockSize);

    int partitionSize() const noexcept { return blockSize; }
    int fftSize() const noexcept { return 2 * blockSize; }
    int numBins() const noexcept { return blockSize + 1; }
    const juce::dsp::FFT& fft() const noexcept { return *transform; }

private:
    int blockSize;
    std::unique_ptr<juce::dsp::FFT> transform;
};

// One float array that JUCE's real transform can work in (twice the FFT size).
struct Scratch
{
    explicit Scratch(const Config& config) : data((size_t) (2 * config.fftSize()), 0.0f) {}
    std::vector<float> data;
};

// Convolves one channel with one response.
class Processor
{
public:
    Processor(std::shared_ptr<const Config> config, std::shared_ptr<Scratch> scratch, const float* response,
              int responseLength);

    // In place; any number of samples.
    void process(float* samples, int numSamples) noexcept;

    // Forgets the input history (the response stays).
    void reset() noexcept;

    int numPartitions() const noexcept { return partitions; }

private:
    void processChunk(float* samples, int numSamples) noexcept;
    void finishPartition() noexcept;
    void transformInto(float* re, float* im) noexcept; // scratch → split spectrum

    std::shared_ptr<const Config> config;
    std::shared_ptr<Scratch> scratch;
    int blockSize, bins, stride, partitions;

    // Spectra are kept split into real and imaginary arrays, in storage
    // aligned for the vector unit, stride floats per partition.
    using Vector = juce::dsp::SIMDRegister<float>;
    struct Spectra
    {
        void assign(size_t numFloats)
        {
            storage.assign((numFloats + Vector::SIMDNumElements - 1) / Vector::SIMDNumElements, Vector());
        }
        float* data() noexcept { return reinterpret_cast<float*>(storage.data()); }
        void clear() noexcept { std::fill(storage.begin(), storage.end(), Vector()); }
        std::vector<Vector> storage;
    };

    Spectra responseRe, responseIm; // partitions × stride
    Spectra inputRe, inputIm;       // ring of partitions × stride
    Spectra accRe, accIm;           // older partitions' share of the current output
    std::vector<float> history;     // previous and current input partition, 2B
    int head = 0;                   // ring slot of the partition being filled
    int position = 0;               // samples filled in it
};
} // namespace TQ::Audio::Filters::Partitioned
