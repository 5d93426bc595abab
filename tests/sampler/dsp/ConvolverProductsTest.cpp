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

} // namespace
