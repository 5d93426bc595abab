// The convolver's products of spectra, whatever vector width the processor
// offers: each bin's sums must be, to the bit, single-precision arithmetic
// partition after partition in the order the kernel promises.

#include "sampler/filters/PartitionedConvolver.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace
{
using TQ::Audio::Filters::Partitioned::Processor;
using Vector = juce::dsp::SIMDRegister<float>;

struct Aligned
{
    explicit Aligned(int floats) : storage((size_t) (floats + 3) / 4) {}
    float* data() { return reinterpret_cast<float*>(storage.data()); }
    std::vector<Vector> storage;
};

TEST(ConvolverProducts, EveryBinSumsAsPlainArithmetic)
{
    juce::Random random(3);
    for (int numFloats : {8, 16, 24, 32, 40, 56, 136})
        for (int count : {0, 1, 5, 17})
        {
            std::vector<Aligned> parts;
            for (int a = 0; a < 4 * count + 2; ++a)
            {
                parts.emplace_back(numFloats);
                for (int i = 0; i < numFloats; ++i)
                    parts.back().data()[i] = (random.nextFloat() - 0.5f) * (float) (1 + random.nextInt(1000));
            }
            std::vector<const float*> xr, xi, hr, hi;
            for (int k = 0; k < count; ++k)
            {
                xr.push_back(parts[(size_t) (4 * k)].data());
                xi.push_back(parts[(size_t) (4 * k + 1)].data());
                hr.push_back(parts[(size_t) (4 * k + 2)].data());
                hi.push_back(parts[(size_t) (4 * k + 3)].data());
            }
            float* ar = parts[(size_t) (4 * count)].data();
            float* ai = parts[(size_t) (4 * count + 1)].data();
            std::vector<float> er(ar, ar + numFloats), ei(ai, ai + numFloats);
            for (int b = 0; b < numFloats; ++b)
                for (int k = 0; k < count; ++k)
                {
                    const float re = xr[(size_t) k][b] * hr[(size_t) k][b], im = xi[(size_t) k][b] * hi[(size_t) k][b];
                    er[(size_t) b] = er[(size_t) b] + (re - im);
                    const float a = xr[(size_t) k][b] * hi[(size_t) k][b], c = xi[(size_t) k][b] * hr[(size_t) k][b];
                    ei[(size_t) b] = ei[(size_t) b] + (a + c);
                }
            Processor::sumProducts(ar, ai, xr.data(), xi.data(), hr.data(), hi.data(), count, numFloats);
            for (int b = 0; b < numFloats; ++b)
            {
                ASSERT_EQ(std::bit_cast<std::uint32_t>(ar[b]), std::bit_cast<std::uint32_t>(er[(size_t) b]))
                    << numFloats << " floats, " << count << " partitions, bin " << b;
                ASSERT_EQ(std::bit_cast<std::uint32_t>(ai[b]), std::bit_cast<std::uint32_t>(ei[(size_t) b]))
                    << numFloats << " floats, " << count << " partitions, bin " << b;
            }
        }
}
} // namespace
