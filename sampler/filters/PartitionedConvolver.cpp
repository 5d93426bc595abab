#include "sampler/filters/PartitionedConvolver.h"

#include <algorithm>
#include <cmath>

#include "sampler/filters/Silence.h"
#include "sampler/filters/WideVectors.h"

namespace TQ::Audio::Filters::Partitioned
{
namespace
{
#if TQ_WIDE_VECTORS
// One partition's products for eight bins added into their sums held in
// registers; the imaginary parts lie im floats after the real ones. The
// input's two vectors are held in registers (the empty statement keeps the
// compiler from loading them again for their second use) and the response's
// are read by the arithmetic: two loads per eight bins, once the eight sums
// also take registers.
template <bool fused>
__attribute__((target("avx"), always_inline)) inline void addProductsWide(__m256& r, __m256& i, const float* x,
                                                                          const float* h, std::ptrdiff_t im) noexcept
{
    __m256 xR = _mm256_loadu_ps(x), xI = _mm256_loadu_ps(x + im);
    asm("" : "+x"(xR), "+x"(xI));
    if constexpr (fused)
    {
        // Only ever run where the processor has fused multiply-add (checked
        // once); written out so that this one body serves both paths:
        // r = fma(xR, hR, r), r = fma(−xI, hI, r), i = fma(xR, hI, i), i = fma(xI, hR, i).
        using Unaligned = const __m256_u*;
        asm("vfmadd231ps %4, %2, %0\n\t"
            "vfnmadd231ps %5, %3, %0\n\t"
            "vfmadd231ps %5, %2, %1\n\t"
            "vfmadd231ps %4, %3, %1"
            : "+x"(r), "+x"(i)
            : "x"(xR), "x"(xI), "m"(*reinterpret_cast<Unaligned>(h)), "m"(*reinterpret_cast<Unaligned>(h + im)));
    }
    else
    {
        const __m256 hR = _mm256_loadu_ps(h), hI = _mm256_loadu_ps(h + im);
        r = _mm256_add_ps(r, _mm256_sub_ps(_mm256_mul_ps(xR, hR), _mm256_mul_ps(xI, hI)));
        i = _mm256_add_ps(i, _mm256_add_ps(_mm256_mul_ps(xR, hI), _mm256_mul_ps(xI, hR)));
    }
}

using Terms = Processor::Terms;

// n · 8 bins (n = 1, 2 or 4): the sums' bins from b on, the terms' from at
// on, every partition in turn; the sums are separate variables so that they
// stay in registers.
template <int n, bool fused>
__attribute__((target("avx"), always_inline)) inline void sumBinsWide(float* to, const float* from,
                                                                      std::ptrdiff_t toIm, const Terms& t,
                                                                      std::ptrdiff_t at, int b) noexcept
{
    __m256 r0 = _mm256_setzero_ps(), i0 = r0, r1 = r0, i1 = r0, r2 = r0, i2 = r0, r3 = r0, i3 = r0;
    if (from != nullptr)
    {
        from += b;
        r0 = _mm256_loadu_ps(from);
        i0 = _mm256_loadu_ps(from + toIm);
        if constexpr (n >= 2)
        {
            r1 = _mm256_loadu_ps(from + 8);
            i1 = _mm256_loadu_ps(from + toIm + 8);
        }
        if constexpr (n >= 4)
        {
            r2 = _mm256_loadu_ps(from + 16);
            i2 = _mm256_loadu_ps(from + toIm + 16);
            r3 = _mm256_loadu_ps(from + 24);
            i3 = _mm256_loadu_ps(from + toIm + 24);
        }
    }
    const std::ptrdiff_t im = t.im, xStep = t.xStep, hStep = t.hStep;
    const float* h = t.h + at;
    for (int run = 0; run < 2; ++run)
    {
        const float* x = (run == 0 ? t.first : t.second) + at;
        const int count = run == 0 ? t.firstCount : t.secondCount;
        for (int k = 0; k < count; ++k, x += xStep, h += hStep)
        {
            addProductsWide<fused>(r0, i0, x, h, im);
            if constexpr (n >= 2)
                addProductsWide<fused>(r1, i1, x + 8, h + 8, im);
            if constexpr (n >= 4)
            {
                addProductsWide<fused>(r2, i2, x + 16, h + 16, im);
                addProductsWide<fused>(r3, i3, x + 24, h + 24, im);
            }
        }
    }
    to += b;
    _mm256_storeu_ps(to, r0);
    _mm256_storeu_ps(to + toIm, i0);
    if constexpr (n >= 2)
    {
        _mm256_storeu_ps(to + 8, r1);
        _mm256_storeu_ps(to + toIm + 8, i1);
    }
    if constexpr (n >= 4)
    {
        _mm256_storeu_ps(to + 16, r2);
        _mm256_storeu_ps(to + toIm + 16, i2);
        _mm256_storeu_ps(to + 24, r3);
        _mm256_storeu_ps(to + toIm + 24, i3);
    }
}

// The products eight bins at a time: a chunk of 32 bins per pass over the
// partitions, so that each partition's steps are paid once for more bins;
// then 16 and 8 for the rest (bins is a multiple of 8).
template <bool fused>
__attribute__((target("avx"), always_inline)) inline void
sumChunksWideBody(float* to, const float* from, std::ptrdiff_t toIm, int bins, const Terms& terms) noexcept
{
    const Terms t = terms;
    int b = 0;
    std::ptrdiff_t at = 0;
    for (; b + 32 <= bins; b += 32, at += t.chunk)
        sumBinsWide<4, fused>(to, from, toIm, t, at, b);
    if (b + 16 <= bins)
    {
        sumBinsWide<2, fused>(to, from, toIm, t, at, b);
        b += 16;
        at += 16;
    }
    if (b + 8 <= bins)
        sumBinsWide<1, fused>(to, from, toIm, t, at, b);
    _mm256_zeroupper();
}

// Every lane adds the same products in the same order as the four-wide
// loop (the build enables no contraction), so the numbers are the same.
__attribute__((target("avx"))) void sumChunksWide(float* to, const float* from, std::ptrdiff_t toIm, int bins,
                                                  const Terms& terms) noexcept
{
    sumChunksWideBody<false>(to, from, toIm, bins, terms);
}

__attribute__((target("avx,fma"))) void sumChunksFused(float* to, const float* from, std::ptrdiff_t toIm, int bins,
                                                       const Terms& terms) noexcept
{
    sumChunksWideBody<true>(to, from, toIm, bins, terms);
}

const bool fusedMultiplyAdd = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0 && __builtin_cpu_supports("fma") != 0;
}();
#endif

constexpr int minimumPartition = 16;
constexpr int largestPartitionRatio = 64;
constexpr int largestPartition = 8192;

int partitionFor(int maximumBlockSize)
{
    return juce::nextPowerOfTwo(juce::jmax(minimumPartition, maximumBlockSize));
}

// A stage's two transforms and the copies around them, per sample, counted
// in what one more partition's products per sample cost. Timed here on FFTW's
// estimated plans: a transform pair of 2·L points takes about as long as the
// products of 12 (L = 256) to 20 (L = 8192) partitions.
double transformCost(int size)
{
    return 1.5 * std::log2(2.0 * size) - 1.0;
}
} // namespace

std::vector<Config::Stage> Config::layoutFor(int maximumBlockSize, int responseLength)
{
    const int b = partitionFor(maximumBlockSize);
    const int length = juce::jmax(1, responseLength);
    const int largest = juce::jmax(b, juce::jmin(largestPartitionRatio * b, largestPartition));
    std::vector<int> candidates; // 2·B, 4·B … largest
    for (int size = 2 * b; size <= largest; size *= 2)
        candidates.push_back(size);

    // Every choice of later stage sizes (a handful of powers of two), the
    // cheapest kept; of equal ones, the one with fewer stages.
    std::vector<Stage> best;
    double bestCost = 0.0;
    for (unsigned choice = 0; choice < (1u << candidates.size()); ++choice)
    {
        std::vector<int> sizes{b};
        for (size_t i = 0; i < candidates.size(); ++i)
            if ((choice >> i) & 1u)
                sizes.push_back(candidates[i]);
        // Stage s ≥ 1 begins 2·L_s into the response; the last covers the rest.
        if (sizes.size() > 1 && 2 * sizes.back() >= length)
            continue;
        std::vector<Stage> layout;
        double cost = 0.0;
        for (size_t s = 0; s < sizes.size(); ++s)
        {
            const int start = s == 0 ? 0 : 2 * sizes[s];
            const int end = s + 1 < sizes.size() ? 2 * sizes[s + 1] : length;
            const int partitions = juce::jmax(1, (end - start + sizes[s] - 1) / sizes[s]);
            layout.push_back({sizes[s], start, partitions});
            cost += partitions + (s == 0 ? 0.0 : transformCost(sizes[s]));
        }
        if (best.empty() || cost < bestCost || (cost == bestCost && layout.size() < best.size()))
        {
            best = std::move(layout);
            bestCost = cost;
        }
    }
    return best;
}

Config::Config(int maximumBlockSize, int responseLength) : stages(layoutFor(maximumBlockSize, responseLength))
{
    for (const auto& s : stages)
        transforms.push_back(std::make_unique<RealFft>(2 * s.size));
}

Processor::Geometry Processor::Geometry::of(int size, int partitions) noexcept
{
    Geometry g;
    g.size = size;
    g.bins = size + 1;
    g.stride = (g.bins + 7) & ~7;
    g.partitions = partitions;
    g.chunks = (g.stride + chunkBins - 1) / chunkBins;
    return g;
}

Processor::Response::Response(const Config& config, const float* response, int responseLength)
    : stages(config.layout())
{
    responseLength = juce::jmax(0, responseLength);
    Spectra scratch;
    for (int s = 0; s < config.numStages(); ++s)
    {
        const auto& stage = config.stage(s);
        const auto g = Geometry::of(stage.size, stage.partitions);
        auto& to = spectra.emplace_back();
        to.assign(g.numFloats());
        scratch.assign((size_t) g.block());

        // The spectra carry the inverse transform's 1 / (2·size), a power of
        // two, so scaling them changes no rounding.
        const float scale = 1.0f / (float) (2 * stage.size);
        const RealFft& fft = config.fft(s);
        float* buf = fft.signal();
        for (int p = 0; p < stage.partitions; ++p)
        {
            std::fill(buf, buf + 2 * stage.size, 0.0f);
            const int start = stage.start + p * stage.size;
            const int length = juce::jlimit(0, stage.size, responseLength - start);
            if (length > 0)
                std::copy(response + start, response + start + length, buf);
            float* re = scratch.data();
            float* im = re + g.stride;
            fft.forwardInto(re, im);
            for (int b = 0; b < g.bins; ++b)
            {
                re[b] *= scale;
                im[b] *= scale;
            }
            g.store(to.data() + p * g.partitionStep(), re, im);
        }
    }
}

size_t Processor::Response::numBytes() const noexcept
{
    size_t bytes = 0;
    for (const auto& s : spectra)
        bytes += s.storage.size() * sizeof(Vector);
    return bytes;
}

Processor::Processor(std::shared_ptr<const Config> cfg, const float* responseSamples, int responseLength, int place,
                     int places)
    : Processor(cfg, std::make_shared<const Response>(*cfg, responseSamples, responseLength), place, places)
{
}

Processor::Processor(std::shared_ptr<const Config> cfg, std::shared_ptr<const Response> transformed, int place,
                     int places)
    : config(std::move(cfg)), response(std::move(transformed))
{
    jassert(response->layout() == config->layout());
    places = juce::jmax(1, places);
    place = juce::jlimit(0, places - 1, place);

    const auto& first = config->stage(0);
    head.history.assign((size_t) (2 * first.size), 0.0f);
    setUp(head, 0);
    head.output.assign((size_t) head.block());

    stages.resize((size_t) (config->numStages() - 1));
    for (int s = 1; s < config->numStages(); ++s)
    {
        const auto& layout = config->stage(s);
        auto& stage = stages[(size_t) (s - 1)];
        setUp(stage, s);
        stage.output.assign((size_t) layout.size, 0.0f);
        stage.phase = (int) ((long long) place * layout.size / places) / first.size * first.size;
    }
    if (!stages.empty())
        ring.assign((size_t) juce::nextPowerOfTwo(2 * stages.back().size + 2 * first.size), 0.0f);
    reset();
}

void Processor::setUp(Spectral& spectral, int s)
{
    const auto& layout = config->stage(s);
    static_cast<Geometry&>(spectral) = Geometry::of(layout.size, layout.partitions);
    spectral.fft = &config->fft(s);
    spectral.response = response->spectra[(size_t) s].data();
    spectral.input.assign(spectral.numFloats());
    spectral.acc.assign((size_t) spectral.block());
    spectral.spectrum.assign((size_t) spectral.block());
}

bool Processor::holdsNoSignal() const noexcept
{
    // The last stage first: in a dying tail that is where something is
    // still held, so the answer comes early. A stage's sums count only for
    // the chunks summed so far in its block: the others are summed afresh
    // (from zeros, here) before its inverse needs them.
    const auto silent = [](const Spectra& s) { return isSilent(s.data(), s.storage.size() * Vector::SIMDNumElements); };
    for (auto stage = stages.rbegin(); stage != stages.rend(); ++stage)
    {
        const auto summedBins = (size_t) juce::jmin(stage->stride, stage->summed * chunkBins);
        if (!silent(stage->input) || !isSilent(stage->acc.data(), summedBins) ||
            !isSilent(stage->acc.data() + stage->stride, summedBins) ||
            !isSilent(stage->output.data(), stage->output.size()))
            return false;
    }
    return silent(head.input) && silent(head.acc) && isSilent(ring.data(), ring.size()) &&
           isSilent(head.history.data(), head.history.size());
}

void Processor::skipSilence(int numSamples) noexcept
{
    // process on zeros, its arithmetic left out: every transform and sum
    // would give zeros where zeros already are.
    while (numSamples > 0)
    {
        const int chunk = juce::jmin(numSamples, head.size - head.position);
        head.position += chunk;
        if (head.position == head.size)
        {
            head.newest = (head.newest + 1) % head.partitions;
            head.position = 0;
        }
        if (!stages.empty())
        {
            ringPosition = (ringPosition + chunk) & ((int) ring.size() - 1);
            for (auto& stage : stages)
            {
                stage.position += chunk;
                stage.transformPending = false;
                // The chunks due are summed from zeros: zeros.
                const auto due = juce::jmin(stage.chunks, dueChunks(stage));
                if (due > stage.summed)
                {
                    const int b = stage.summed * chunkBins, n = juce::jmin(stage.stride, due * chunkBins) - b;
                    std::fill_n(stage.acc.data() + b, n, 0.0f);
                    std::fill_n(stage.acc.data() + stage.stride + b, n, 0.0f);
                    stage.summed = due;
                }
                if (stage.position == stage.size)
                {
                    stage.summed = 0;
                    stage.transformPending = true;
                    stage.newest = (stage.newest + 1) % stage.partitions;
                    stage.frameEnd = ringPosition;
                    stage.position = 0;
                }
            }
        }
        numSamples -= chunk;
    }
}

void Processor::reset() noexcept
{
    head.input.clear();
    head.acc.clear();
    std::fill(head.history.begin(), head.history.end(), 0.0f);
    head.newest = 0;
    head.position = 0;
    std::fill(ring.begin(), ring.end(), 0.0f);
    ringPosition = 0;
    for (auto& stage : stages)
    {
        stage.input.clear();
        stage.acc.clear();
        std::fill(stage.output.begin(), stage.output.end(), 0.0f);
        stage.transformPending = false;
        stage.frameEnd = 0;
        stage.newest = 0;
        // Nothing is owed yet: the blocks before the first one were silence.
        stage.summed = stage.chunks;
        stage.position = stage.phase;
    }
}

Processor::Arithmetic Processor::bestArithmetic() noexcept
{
#if TQ_WIDE_VECTORS
    // Fused multiply-add runs on the wide registers, so it follows their
    // switch too (the four-wide kernels can be asked for on any machine).
    if (fusedMultiplyAdd && wideVectors)
        return Arithmetic::fused;
    if (wideVectors)
        return Arithmetic::wide;
#endif
    return Arithmetic::plain;
}

bool Processor::supports(Arithmetic arithmetic) noexcept
{
#if TQ_WIDE_VECTORS
    if (arithmetic == Arithmetic::fused)
        return fusedMultiplyAdd;
    if (arithmetic == Arithmetic::wide)
        return wideVectors;
#endif
    return arithmetic == Arithmetic::plain;
}

void Processor::sumProducts(float* to, const float* from, const float* x, std::ptrdiff_t xStep, const float* h,
                            std::ptrdiff_t hStep, int count, int stride, Arithmetic arithmetic) noexcept
{
    // Split blocks are chunks of 32 bins one after another.
    sumChunks(to, from, stride, stride, Terms{x, count, x, 0, xStep, h, hStep, chunkBins, stride}, arithmetic);
}

void Processor::sumChunks(float* to, const float* from, std::ptrdiff_t toIm, int bins, const Terms& t,
                          Arithmetic arithmetic) noexcept
{
#if TQ_WIDE_VECTORS
    if (arithmetic == Arithmetic::fused)
        return sumChunksFused(to, from, toIm, bins, t);
    if (arithmetic == Arithmetic::wide)
        return sumChunksWide(to, from, toIm, bins, t);
#else
    (void) arithmetic;
#endif
    constexpr int w = (int) Vector::SIMDNumElements;
    const auto start = [from](std::ptrdiff_t at)
    { return from != nullptr ? Vector::fromRawArray(from + at) : Vector::expand(0.0f); };
    const std::ptrdiff_t im = t.im;
    for (int b = 0; b < bins; b += 2 * w)
    {
        Vector r0 = start(b), r1 = start(b + w);
        Vector i0 = start(toIm + b), i1 = start(toIm + b + w);
        const std::ptrdiff_t at = (b / chunkBins) * t.chunk + b % chunkBins;
        const float* hk = t.h + at;
        for (int run = 0; run < 2; ++run)
        {
            const float* xk = (run == 0 ? t.first : t.second) + at;
            const int count = run == 0 ? t.firstCount : t.secondCount;
            for (int k = 0; k < count; ++k, xk += t.xStep, hk += t.hStep)
            {
                const Vector xR0 = Vector::fromRawArray(xk), xI0 = Vector::fromRawArray(xk + im);
                const Vector hR0 = Vector::fromRawArray(hk), hI0 = Vector::fromRawArray(hk + im);
                const Vector xR1 = Vector::fromRawArray(xk + w), xI1 = Vector::fromRawArray(xk + im + w);
                const Vector hR1 = Vector::fromRawArray(hk + w), hI1 = Vector::fromRawArray(hk + im + w);
                r0 = r0 + (xR0 * hR0 - xI0 * hI0);
                i0 = i0 + (xR0 * hI0 + xI0 * hR0);
                r1 = r1 + (xR1 * hR1 - xI1 * hI1);
                i1 = i1 + (xR1 * hI1 + xI1 * hR1);
            }
        }
        r0.copyToRawArray(to + b);
        r1.copyToRawArray(to + b + w);
        i0.copyToRawArray(to + toIm + b);
        i1.copyToRawArray(to + toIm + b + w);
    }
}

namespace
{
const Processor::Arithmetic arithmeticHere = Processor::bestArithmetic();
}

void Processor::Spectral::sumPartitions(float* to, const float* from, int newest, int first, int count,
                                        int fromChunk, int toChunk) const noexcept
{
    // Response partition k meets the input k partitions before newest: the
    // ring backwards from slot newest − first, then on from its top; the
    // slots lie last to first, so that both runs go forwards in memory.
    const int slot = (newest - first + partitions) % partitions;
    const int firstCount = juce::jmin(count, slot + 1);
    const std::ptrdiff_t at = fromChunk * chunkStep();
    const float* ring = input.data() + at;
    const Terms terms{ring + (partitions - 1 - slot) * partitionStep(),
                      firstCount,
                      ring,
                      count - firstCount,
                      partitionStep(),
                      response + at + first * partitionStep(),
                      partitionStep(),
                      chunkStep(),
                      imStep()};
    const int b = fromChunk * chunkBins;
    const int bins = juce::jmin(stride, toChunk * chunkBins) - b;
    sumChunks(to + b, from != nullptr ? from + b : nullptr, stride, bins, terms, arithmeticHere);
}

void Processor::Geometry::store(float* to, const float* re, const float* im) const noexcept
{
    for (int c = 0; c < chunks; ++c, to += chunkStep(), re += chunkBins, im += chunkBins)
    {
        // Whole vectors (stride is a multiple of 8): short copies that a
        // library call would only slow down.
        const int n = juce::jmin(chunkBins, stride - c * chunkBins);
        for (int b = 0; b < n; b += (int) Vector::SIMDNumElements)
        {
            Vector::fromRawArray(re + b).copyToRawArray(to + b);
            Vector::fromRawArray(im + b).copyToRawArray(to + imStep() + b);
        }
    }
}

void Processor::process(float* samples, int numSamples) noexcept
{
    while (numSamples > 0)
    {
        // Every stage's blocks are whole numbers of head partitions, so a
        // chunk that ends no later than the head partition also stays inside
        // every stage's block.
        const int chunk = juce::jmin(numSamples, head.size - head.position);
        const float* input = processChunk(samples, chunk);
        if (!stages.empty())
        {
            // The stages' input, in one ring for all of them (chunks are
            // shorter than it, so one wrap at most).
            const int mask = (int) ring.size() - 1;
            const int first = juce::jmin(chunk, (int) ring.size() - ringPosition);
            std::copy(input, input + first, ring.data() + ringPosition);
            std::copy(input + first, input + chunk, ring.data());
            ringPosition = (ringPosition + chunk) & mask;
            for (auto& stage : stages)
                runStage(stage, samples, chunk);
        }
        samples += chunk;
        numSamples -= chunk;
    }
}

const float* Processor::processChunk(float* samples, int numSamples) noexcept
{
    const int size = head.size;
    const int start = head.position;

    // The frame is the previous partition followed by the current one, whose
    // not yet received samples are still zero.
    std::copy(samples, samples + numSamples, head.history.data() + size + head.position);
    std::copy(head.history.begin(), head.history.end(), head.fft->signal());

    float* spectrum = head.spectrum.data();
    head.fft->forwardInto(spectrum, spectrum + head.stride);
    head.store(head.inputAt(head.newest), spectrum, spectrum + head.stride);

    // This partition's product with the first response partition, added to
    // the older partitions' share.
    float* y = head.output.data();
    head.sumPartitions(y, head.acc.data(), head.newest, 0, 1, 0, head.chunks);
    head.fft->inverseFrom(y, y + head.stride);
    const float* out = head.fft->signal() + size + head.position;
    std::copy(out, out + numSamples, samples);

    // The chunk's input stays in the history, where the stages read it: in
    // the current partition, or in the previous one once that is complete.
    head.position += numSamples;
    if (head.position < size)
        return head.history.data() + size + start;
    finishPartition();
    return head.history.data() + start;
}

void Processor::finishPartition() noexcept
{
    // The spectrum in the newest slot was taken from the complete partition
    // on the last call. The next partition's older share: partition k of the
    // response times the input k partitions back, for k = 1 … P − 1.
    const int partitions = head.partitions;
    head.newest = (head.newest + 1) % partitions;

    head.sumPartitions(head.acc.data(), nullptr, head.newest, 1, partitions - 1, 0, head.chunks);

    std::copy(head.history.begin() + head.size, head.history.end(), head.history.begin());
    std::fill(head.history.begin() + head.size, head.history.end(), 0.0f);
    head.position = 0;
}

void Processor::runStage(Stage& stage, float* samples, int numSamples) noexcept
{
    // The stage's output for these samples was worked out during the last block.
    const int size = stage.size;
    juce::FloatVectorOperations::add(samples, stage.output.data() + stage.position, numSamples);
    stage.position += numSamples;

    if (stage.transformPending)
    {
        // The frame of the block just completed: the block before it and
        // itself, the 2·L ring samples up to where that block ended.
        float* buf = stage.fft->signal();
        const int mask = (int) ring.size() - 1;
        const int from = (stage.frameEnd - 2 * size) & mask;
        const int first = juce::jmin(2 * size, (int) ring.size() - from);
        std::copy(ring.data() + from, ring.data() + from + first, buf);
        std::copy(ring.data(), ring.data() + (2 * size - first), buf + first);
        float* spectrum = stage.spectrum.data();
        stage.fft->forwardInto(spectrum, spectrum + stage.stride);
        stage.store(stage.inputAt(stage.newest), spectrum, spectrum + stage.stride);
        stage.transformPending = false;
    }
    // The share of the bins that this far into the block calls for, summed
    // over every partition.
    accumulate(stage, dueChunks(stage));

    if (stage.position == size)
        finishBlock(stage);
}

void Processor::accumulate(Stage& stage, int upTo) noexcept
{
    upTo = juce::jmin(upTo, stage.chunks);
    if (upTo <= stage.summed)
        return;
    stage.sumPartitions(stage.acc.data(), nullptr, stage.newest, 0, stage.partitions, stage.summed, upTo);
    stage.summed = upTo;
}

void Processor::finishBlock(Stage& stage) noexcept
{
    // The sum for the block before the one just completed is whole: its
    // inverse gives the stage's share of the next L output samples.
    stage.fft->inverseFrom(stage.acc.data(), stage.acc.data() + stage.stride);
    const float* out = stage.fft->signal() + stage.size;
    std::copy(out, out + stage.size, stage.output.begin());

    // The block just completed is transformed at the start of the next one,
    // so that the two transforms fall into different calls. The next share
    // starts the sums afresh.
    stage.summed = 0;
    stage.transformPending = true;
    stage.newest = (stage.newest + 1) % stage.partitions;
    stage.frameEnd = ringPosition;
    stage.position = 0;
}
} // namespace TQ::Audio::Filters::Partitioned
