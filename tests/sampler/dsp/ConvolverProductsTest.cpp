// The convolver's products of spectra, by every arithmetic this processor
// offers: each bin's sums must be, to the bit, single-precision arithmetic
// partition after partition in the order the kernel promises (with fused
// multiply-add: one rounding per product added).

#include "sampler/filters/PartitionedConvolver.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
using TQ::Audio::Filters::Partitioned::Processor;
using Arithmetic = Processor::Arithmetic;
using Vector = juce::dsp::SIMDRegister<float>;

struct Aligned
{
    explicit Aligned(int floats) : storage((size_t) (floats + 3) / 4) {}
    float* data() { return reinterpret_cast<float*>(storage.data()); }
    std::vector<Vector> storage;
};

TEST(ConvolverProducts, EveryBinSumsAsPlainArithmetic)
{
    // Every path this processor offers runs here, whichever the convolver picks.
    for (auto arithmetic : {Arithmetic::plain, Arithmetic::wide, Arithmetic::fused})
    {
        if (!Processor::supports(arithmetic))
        {
            std::printf("arithmetic %d not offered here: not tested\n", (int) arithmetic);
            continue;
        }
        const bool fused = arithmetic == Arithmetic::fused;
        juce::Random random(3);
        for (int stride : {8, 16, 24, 32, 40, 56, 136})
            for (int count : {0, 1, 5, 17})
                // from: none (zeros), the sums themselves, or elsewhere; the
                // input walked forwards or backwards, as the ring is.
                for (int from : {0, 1, 2})
                    for (bool backwards : {false, true})
                    {
                        const int block = 2 * stride;
                        const int blocks = juce::jmax(1, count);
                        Aligned x(blocks * block), h(blocks * block), to(block), other(block);
                        for (auto* a : {&x, &h, &to, &other})
                            for (int i = 0; i < (int) a->storage.size() * 4; ++i)
                                a->data()[i] = (random.nextFloat() - 0.5f) * (float) (1 + random.nextInt(1000));
                        const float* start = from == 0 ? nullptr : from == 1 ? to.data() : other.data();
                        const float* x0 = x.data() + (backwards ? (blocks - 1) * block : 0);
                        const std::ptrdiff_t xStep = backwards ? -block : block;

                        std::vector<float> expected((size_t) block, 0.0f);
                        if (start != nullptr)
                            expected.assign(start, start + block);
                        for (int b = 0; b < stride; ++b)
                        {
                            float& re = expected[(size_t) b];
                            float& im = expected[(size_t) (stride + b)];
                            for (int k = 0; k < count; ++k)
                            {
                                const float* xk = x0 + k * xStep;
                                const float* hk = h.data() + k * block;
                                const float xr = xk[b], xi = xk[stride + b], hr = hk[b], hi = hk[stride + b];
                                if (fused)
                                {
                                    re = std::fma(-xi, hi, std::fma(xr, hr, re));
                                    im = std::fma(xi, hr, std::fma(xr, hi, im));
                                }
                                else
                                {
                                    const float rr = xr * hr, ii = xi * hi, ri = xr * hi, ir = xi * hr;
                                    re = re + (rr - ii);
                                    im = im + (ri + ir);
                                }
                            }
                        }
                        Processor::sumProducts(to.data(), start, x0, xStep, h.data(), block, count, stride,
                                               arithmetic);
                        for (int i = 0; i < block; ++i)
                            ASSERT_EQ(std::bit_cast<std::uint32_t>(to.data()[i]),
                                      std::bit_cast<std::uint32_t>(expected[(size_t) i]))
                                << "arithmetic " << (int) arithmetic << ", " << stride << " bins, " << count
                                << " partitions, from " << from << (backwards ? ", backwards" : "") << ", float "
                                << i;
                    }
    }
}

// The chunk-major sums (32-bin chunks, every partition's chunk next to the
// others', the input in two runs as a ring wraps) against the split kernel
// on the same spectra summed run after run: the same bits, for shares of
// chunks anywhere in the spectrum.
TEST(ConvolverProducts, ChunkMajorSumsMatchTheSplitOnesBitForBit)
{
    for (auto arithmetic : {Arithmetic::plain, Arithmetic::wide, Arithmetic::fused})
    {
        if (!Processor::supports(arithmetic))
            continue;
        juce::Random random(7);
        for (int stride : {8, 16, 24, 40, 72, 136})
            for (int partitions : {1, 3, 9})
                for (int firstCount = 0; firstCount <= partitions; firstCount += juce::jmax(1, partitions / 3))
                {
                    const int chunks = (stride + 31) / 32;
                    const int block = 2 * stride;
                    const std::ptrdiff_t chunkStep = 64 * partitions;
                    Aligned x(partitions * block), h(partitions * block), sums(block);
                    Aligned xc(chunks * (int) chunkStep), hc(chunks * (int) chunkStep);
                    for (int i = 0; i < block; ++i)
                        sums.data()[i] = random.nextFloat() - 0.5f;
                    for (auto* a : {&x, &h})
                        for (int i = 0; i < partitions * block; ++i)
                            a->data()[i] = (random.nextFloat() - 0.5f) * (float) (1 + random.nextInt(1000));
                    // The same spectra, chunk-major.
                    for (auto [split, chunked] : {std::pair{&x, &xc}, std::pair{&h, &hc}})
                        for (int k = 0; k < partitions; ++k)
                            for (int b = 0; b < stride; ++b)
                            {
                                float* at = chunked->data() + (b / 32) * chunkStep + k * 64 + b % 32;
                                at[0] = split->data()[k * block + b];
                                at[32] = split->data()[k * block + stride + b];
                            }
                    // Input slots firstCount − 1 … 0, then partitions − 1 … on.
                    const int count = partitions;
                    const int secondCount = count - firstCount;
                    for (int fromChunk = 0; fromChunk < chunks; ++fromChunk)
                        for (int toChunk = fromChunk + 1; toChunk <= chunks; ++toChunk)
                        {
                            // From zeros, or from sums already made.
                            const float* from = (fromChunk + toChunk) % 2 == 0 ? nullptr : sums.data();
                            Aligned expected(block), to(block);
                            for (int i = 0; i < block; ++i)
                                expected.data()[i] = to.data()[i] = 0.0f;
                            const float* first = from;
                            if (firstCount > 0)
                            {
                                Processor::sumProducts(expected.data(), from, x.data() + (firstCount - 1) * block,
                                                       -block, h.data(), block, firstCount, stride, arithmetic);
                                first = expected.data();
                            }
                            if (secondCount > 0 || firstCount == 0)
                                Processor::sumProducts(expected.data(), first, x.data() + (partitions - 1) * block,
                                                       -block, h.data() + firstCount * block, block, secondCount,
                                                       stride, arithmetic);
                            const int b0 = fromChunk * 32, bins = juce::jmin(stride, toChunk * 32) - b0;
                            const std::ptrdiff_t at = fromChunk * chunkStep;
                            const Processor::Terms terms{xc.data() + at + juce::jmax(0, firstCount - 1) * 64,
                                                         firstCount,
                                                         xc.data() + at + (partitions - 1) * 64,
                                                         secondCount,
                                                         -64,
                                                         hc.data() + at,
                                                         64,
                                                         chunkStep,
                                                         32};
                            Processor::sumChunks(to.data() + b0, from != nullptr ? from + b0 : nullptr, stride, bins,
                                                 terms, arithmetic);
                            for (int b = 0; b < block; ++b)
                            {
                                const bool inShare = b % stride >= b0 && b % stride < b0 + bins;
                                ASSERT_EQ(std::bit_cast<std::uint32_t>(to.data()[b]),
                                          std::bit_cast<std::uint32_t>(inShare ? expected.data()[b] : 0.0f))
                                    << "arithmetic " << (int) arithmetic << ", " << stride << " bins, "
                                    << partitions << " partitions, " << firstCount << " in the first run, chunks "
                                    << fromChunk << "-" << toChunk << ", float " << b;
                            }
                        }
                }
    }
}
} // namespace
