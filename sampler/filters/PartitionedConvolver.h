#pragma once

#include "sampler/filters/RealFft.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace TQ::Audio::Filters::Partitioned
{
// Zero-latency partitioned convolution (overlap-save), non-uniform: the
// response is cut into stages of partitions that grow by powers of two (for
// instance B, 8·B, 64·B), each stage beginning where the one before it ends.
//
// The head, stage 0, holds the first partitions of B samples (B = the
// maximum block size rounded up to a power of two) and runs with no latency:
// on every call the partition being filled is transformed with what it holds
// so far and multiplied with the first response partition; the older input
// partitions times the later head partitions are summed once, when a
// partition completes.
//
// A later stage of partitions of L samples begins 2·L into the response. Its
// output for a block of L input samples is first needed 2·L samples after
// that block began, so there is a whole block of L samples to work it out:
// the block is transformed at the start of that time, the stage's products
// are summed a share of the bins at a time (each over every partition) as
// the samples go by, so that each bin's sum is written once, and the sum is
// transformed back at its end. Work per call stays even, and every stage
// needs only a few partitions, the last one as many as the response's length
// asks. Which stage sizes a response gets is chosen from its length (Config),
// as the cheapest layout by a simple count of products and transforms; the
// largest partition is kept to 64·B (and 8192), so that no call does one
// very large transform.
//
// A stage phase starts that stage's blocks that many samples (a multiple of
// B) into their first block, as if silence had come before: the result is
// the same convolution, only the stage's two transforms fall into other
// calls. Owners running several processors one after another give them
// different places, so that no call does all their transforms at once.
//
// Config may be shared by the processors of several channels as long as
// those run one after the other (its transforms' buffers are their scratch).
// The transformed response (Processor::Response) depends only on the
// response and the layout, and nothing writes it once made: any number of
// processors, of one program instance or of several, on any threads, may
// read one. Everything that allocates happens in the constructors; process
// never allocates.

// The layout of stages for a maximum block size and response length, and the
// transforms they need.
class Config
{
public:
    Config(int maximumBlockSize, int responseLength);

    struct Stage
    {
        int size;       // samples per partition
        int start;      // first response sample covered
        int partitions; // how many

        bool operator==(const Stage&) const = default;
    };

    int partitionSize() const noexcept { return stages.front().size; }
    int numStages() const noexcept { return (int) stages.size(); }
    const Stage& stage(int s) const noexcept { return stages[(size_t) s]; }
    const std::vector<Stage>& layout() const noexcept { return stages; }
    // The transform of 2 · stage(s).size.
    const RealFft& fft(int s) const noexcept { return *transforms[(size_t) s]; }

    // The stages for a response: the head only, or the head and stages of
    // larger partitions, the last one covering the rest.
    static std::vector<Stage> layoutFor(int maximumBlockSize, int responseLength);

private:
    std::vector<Stage> stages;
    std::vector<std::unique_ptr<RealFft>> transforms;
};

// Convolves one channel with one response.
class Processor
{
    // Floats for spectra, in storage aligned for the vector unit.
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

    // Where a stage's bins lie. The response and the ring of the input's
    // partitions lie chunk-major: in chunks of 32 bins (real parts, then
    // imaginary parts), every partition's chunk next to the others', so that
    // summing a chunk over all partitions reads memory in order (the ring's
    // slots last to first, as the sums walk them). Sums and new spectra lie
    // split: stride real parts, then stride imaginary parts.
    static constexpr int chunkBins = 32;
    struct Geometry
    {
        int size = 0, bins = 0, stride = 0, partitions = 0;
        int chunks = 0; // chunks of 32 bins (the last may hold 8, 16 or 24)
        static Geometry of(int size, int partitions) noexcept;
        // Floats of a chunk-major array of every partition.
        size_t numFloats() const noexcept { return (size_t) chunks * (size_t) partitions * 2 * chunkBins; }
        std::ptrdiff_t block() const noexcept { return 2 * (std::ptrdiff_t) stride; }
        // From one partition to the next, from one chunk to the next, from
        // real to imaginary parts.
        static constexpr std::ptrdiff_t partitionStep() noexcept { return 2 * chunkBins; }
        std::ptrdiff_t chunkStep() const noexcept { return 2 * chunkBins * (std::ptrdiff_t) partitions; }
        static constexpr std::ptrdiff_t imStep() noexcept { return chunkBins; }
        // The split spectrum (re, im) into a partition's place in a chunk-major array.
        void store(float* to, const float* re, const float* im) const noexcept;
    };

public:
    // One channel's response cut into the partitions of a layout and
    // transformed, every stage's partitions chunk-major: what the processors
    // read and never write.
    class Response
    {
    public:
        // Uses config's transforms (their buffers as scratch): on a thread
        // that does no audio, while no processor of config runs.
        Response(const Config& config, const float* response, int responseLength);

        const std::vector<Config::Stage>& layout() const noexcept { return stages; }
        size_t numBytes() const noexcept;

    private:
        friend class Processor;
        std::vector<Config::Stage> stages;
        std::vector<Spectra> spectra; // per stage, the head's first
    };

    // place of places (0 ≤ place < places) sets every later stage's phase to
    // place / places of its block, rounded down to a multiple of B. The
    // response must have been made for config's layout.
    Processor(std::shared_ptr<const Config> config, std::shared_ptr<const Response> response, int place = 0,
              int places = 1);
    // The same, with a response of its own.
    Processor(std::shared_ptr<const Config> config, const float* response, int responseLength, int place = 0,
              int places = 1);

    const std::shared_ptr<const Response>& getResponse() const noexcept { return response; }

    // In place; any number of samples.
    void process(float* samples, int numSamples) noexcept;

    // Forgets the input history (the response stays).
    void reset() noexcept;

    // Whether every input kept (and every sum made of them) is zero, so that
    // processing zeros would change nothing but the positions.
    bool holdsNoSignal() const noexcept;
    // When holdsNoSignal: moves every position on as processing numSamples
    // zeros would, so that partitions and stage blocks keep their places.
    void skipSilence(int numSamples) noexcept;

    int numPartitions() const noexcept { return head.partitions; }
    int numStages() const noexcept { return 1 + (int) stages.size(); }
    // Phase of stage s ≥ 1.
    int getStagePhase(int s) const noexcept { return stages[(size_t) (s - 1)].phase; }

    // How the products' sums are worked out: four-wide, eight-wide, or
    // eight-wide with fused multiply-add (each bin's two products added in
    // one rounding each). The last two only where the processor has them.
    enum class Arithmetic
    {
        plain,
        wide,
        fused
    };
    // The best this processor offers (checked once).
    static Arithmetic bestArithmetic() noexcept;
    static bool supports(Arithmetic arithmetic) noexcept;

    // to = from + Σ x_k · h_k over count partitions, partition after
    // partition for every bin, where x_k = x + k · xStep and h_k = h + k ·
    // hStep; every block (to, from, each x_k and h_k) holds stride real parts
    // followed by stride imaginary parts (stride a multiple of 8, aligned for
    // the vector unit). from may be to, or null for zeros. Each bin in single
    // precision: re += xr·hr − xi·hi, im += xr·hi + xi·hr, in that order
    // (fused: re = fma(−xi, hi, fma(xr, hr, re)), im = fma(xi, hr, fma(xr, hi, im))).
    static void sumProducts(float* to, const float* from, const float* x, std::ptrdiff_t xStep, const float* h,
                            std::ptrdiff_t hStep, int count, int stride, Arithmetic arithmetic) noexcept;

    // The same sums for spectra laid out in chunks of 32 bins: bin b of a
    // spectrum lies at (b / 32) · chunk + b % 32 from its start, its
    // imaginary part im floats further on. The input is walked in two runs
    // (the second may be empty, as a ring wraps), the response on from h:
    //   to = from + Σ_k x_k · h_k, x_k = first + k · xStep for the first
    //   firstCount terms, then second + j · xStep; h_k = h + k · hStep.
    // to and from hold bins real parts followed, toIm floats on, by their
    // imaginary parts (bins a multiple of 8).
    struct Terms
    {
        const float* first;
        int firstCount;
        const float* second;
        int secondCount;
        std::ptrdiff_t xStep;
        const float* h;
        std::ptrdiff_t hStep;
        std::ptrdiff_t chunk, im;
    };
    static void sumChunks(float* to, const float* from, std::ptrdiff_t toIm, int bins, const Terms& terms,
                          Arithmetic arithmetic) noexcept;

private:
    // What every stage keeps: the response's partitions and a ring of the
    // input's, both as spectra, and the sum of their products being built.
    // The sums (acc) lie split.
    struct Spectral : Geometry
    {
        const RealFft* fft = nullptr;
        const float* response = nullptr; // the shared partitions' spectra
        Spectra input;                   // the ring of partitions, chunk-major
        Spectra acc;                     // split, 2 · stride floats
        Spectra spectrum;                // a new spectrum, split, on its way into the ring
        float* inputAt(int slot) noexcept { return input.data() + (partitions - 1 - slot) * partitionStep(); }
        const float* responseAt(int k) const noexcept { return response + k * partitionStep(); }
        // to = from (zero when null) plus response partitions [first, first +
        // count) times the input that many partitions before newest (the ring
        // walked backwards, in at most two runs), for the bins of chunks
        // [fromChunk, toChunk); to and from split as acc, from their chunk on.
        void sumPartitions(float* to, const float* from, int newest, int first, int count, int fromChunk,
                           int toChunk) const noexcept;
    };

    struct Head : Spectral
    {
        std::vector<float> history; // previous and current input partition, 2B
        Spectra output;             // this call's output spectrum, one block
        int newest = 0;             // ring slot of the partition being filled
        int position = 0;           // samples filled in it
    };

    struct Stage : Spectral
    {
        std::vector<float> output; // the stage's share of the current L output samples
        bool transformPending = false;
        int frameEnd = 0; // input ring position where the last complete block ended
        int newest = 0;   // spectra ring slot of the newest transformed block
        int summed = 0;   // chunks of bins summed over all partitions so far
        int position = 0; // samples of the current block received
        int phase = 0;    // where the first block starts
    };

    // Sizes stage s's spectra and points it at its share of the response.
    void setUp(Spectral& spectral, int s);
    // The head's share in place of the input; returns where that input is kept.
    const float* processChunk(float* samples, int numSamples) noexcept;
    void finishPartition() noexcept;
    void runStage(Stage& stage, float* samples, int numSamples) noexcept;
    // Chunks of bins that this far into the stage's block should be summed.
    static int dueChunks(const Stage& stage) noexcept
    {
        return (int) (((long long) stage.chunks * stage.position + stage.size - 1) / stage.size);
    }
    void accumulate(Stage& stage, int upTo) noexcept;
    void finishBlock(Stage& stage) noexcept;

    std::shared_ptr<const Config> config;
    std::shared_ptr<const Response> response;
    Head head;
    std::vector<Stage> stages;
    std::vector<float> ring; // the stages' input, a power of two ≥ 2·(largest L + B)
    int ringPosition = 0;    // where the next sample goes
};
} // namespace TQ::Audio::Filters::Partitioned
