#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace TQ::Audio::Filters::Partitioned
{
// Zero-latency partitioned convolution (overlap-save) on JUCE's FFT, in two
// sizes of partition.
//
// The head of the response, its first 2·L samples, is cut into partitions of
// B samples (B = the maximum block size rounded up to a power of two) and
// runs with no latency: on every call the partition being filled is
// transformed with what it holds so far and multiplied with the first
// response partition; the older input partitions times the later head
// partitions are summed once, when a partition completes.
//
// The rest of the response, the tail, is cut into partitions of L = 16·B
// samples (at most 8192). Its output for a block of L input samples is first
// needed 2·L samples after that block began, so there is a whole block of L
// samples to work it out: the block is transformed at the start of that
// time, the tail partitions' products are summed a share at a time as the
// samples go by, and the sum is transformed back at its end. Work per call
// stays even, and the long tail costs a fraction of what B-sized partitions
// would cost.
//
// A tail phase starts the tail's blocks that many samples (a multiple of B)
// into their first block, as if silence had come before: the result is the
// same convolution, only the tail's two transforms fall into other calls.
// Owners running several processors one after another give them different
// phases, so that no call does all their transforms at once.
//
// Config and Scratch may be shared by the processors of several channels as
// long as those run one after the other. Everything that allocates happens in
// the constructors; process never allocates.

// The FFTs sized for a maximum block size.
class Config
{
public:
    explicit Config(int maximumBlockSize);

    int partitionSize() const noexcept { return blockSize; }
    int fftSize() const noexcept { return 2 * blockSize; }
    int numBins() const noexcept { return blockSize + 1; }
    const juce::dsp::FFT& fft() const noexcept { return *transform; }

    // The tail's partition size L and its transform (of 2·L).
    int tailPartitionSize() const noexcept { return tailSize; }
    const juce::dsp::FFT& tailFft() const noexcept { return *tailTransform; }

private:
    int blockSize;
    int tailSize;
    std::unique_ptr<juce::dsp::FFT> transform, tailTransform;
};

// One float array that JUCE's real transforms can work in (twice the larger FFT size).
struct Scratch
{
    explicit Scratch(const Config& config) : data((size_t) (4 * config.tailPartitionSize()), 0.0f) {}
    std::vector<float> data;
};

// Convolves one channel with one response.
class Processor
{
public:
    // tailPhase is rounded down to a multiple of B and taken modulo L.
    Processor(std::shared_ptr<const Config> config, std::shared_ptr<Scratch> scratch, const float* response,
              int responseLength, int tailPhase = 0);

    // In place; any number of samples.
    void process(float* samples, int numSamples) noexcept;

    // Forgets the input history (the response stays).
    void reset() noexcept;

    int numPartitions() const noexcept { return partitions; }
    int numTailPartitions() const noexcept { return tailPartitions; }
    int getTailPhase() const noexcept { return tailPhase; }

    // acc += Σ x[k] · h[k] over count partitions and stride floats (a
    // multiple of 8, arrays aligned for the vector unit), partition after
    // partition for every bin, with the bins' sums held in registers: for
    // each bin re += xr·hr − xi·hi, im += xr·hi + xi·hr, in single precision.
    static void sumProducts(float* ar, float* ai, const float* const* xr, const float* const* xi,
                            const float* const* hr, const float* const* hi, int count, int stride) noexcept;

private:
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
        const float* data() const noexcept { return reinterpret_cast<const float*>(storage.data()); }
        void clear() noexcept { std::fill(storage.begin(), storage.end(), Vector()); }
        std::vector<Vector> storage;
    };

    // Sizes the spectra {response re, im, input re, im, accumulator re, im}
    // and transforms count partitions of size samples of response[from, to).
    void makeSpectra(const juce::dsp::FFT& fft, const float* response, int from, int to, int size, int count,
                     int numFloats, std::initializer_list<Spectra*> spectra);
    void processChunk(float* samples, int numSamples) noexcept;
    void finishPartition() noexcept;
    void runTail(const float* input, float* samples, int numSamples) noexcept;
    void accumulateTail(int upTo) noexcept;
    void finishTailBlock() noexcept;

    // scratch → split spectrum
    static void transformInto(const juce::dsp::FFT& fft, float* buf, int bins, float* re, float* im) noexcept;
    std::shared_ptr<const Config> config;
    std::shared_ptr<Scratch> scratch;
    int blockSize, bins, stride, partitions;

    Spectra responseRe, responseIm; // partitions × stride
    Spectra inputRe, inputIm;       // ring of partitions × stride
    Spectra accRe, accIm;           // older partitions' share of the current output
    std::vector<float> history;     // previous and current input partition, 2B
    int head = 0;                   // ring slot of the partition being filled
    int position = 0;               // samples filled in it

    // The tail: response from sample 2·L on, in partitions of L.
    int tailSize = 0, tailBins = 0, tailStride = 0, tailPartitions = 0;
    Spectra tailResponseRe, tailResponseIm; // tailPartitions × tailStride
    Spectra tailInputRe, tailInputIm;       // ring of tailPartitions × tailStride
    Spectra tailAccRe, tailAccIm;           // the block being worked out
    std::vector<float> tailFrame;           // previous and current input block, 2L
    std::vector<float> tailPending;         // the frame of the last complete block, until transformed
    std::vector<float> tailOutput;          // the tail's share of the current L output samples
    bool tailTransformPending = false;
    int tailNewest = 0;   // ring slot of the newest transformed block
    int tailSummed = 0;   // partitions summed into the accumulator so far
    int tailPosition = 0; // samples of the current block received
    int tailPhase = 0;    // where the first block starts

    // Where each partition's spectra lie for one sum (sized up front).
    std::vector<const float*> terms;
};
} // namespace TQ::Audio::Filters::Partitioned
