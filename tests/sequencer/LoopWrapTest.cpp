// A looping slot's positions wrapped without std::fmod must be fmod's, to the
// bit: across loop lengths of every kind, positions far into the song, right
// at and beside multiples of the length, and the values it hands back to fmod.

#include "sequencer/playback/LoopWrap.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace
{
using TQ::Sequencer::LoopWrap;

void expectFmod(const LoopWrap& wrap, double x, double length)
{
    const double expected = std::fmod(x, length), got = wrap(x);
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(got)) << x << " mod " << length;
    else
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
            << std::hexfloat << x << " mod " << length << ": " << got << " instead of " << expected;
}

void expectBlockFmod(const LoopWrap& wrap, const std::vector<double>& block, double length)
{
    for (double x : block)
        expectFmod(wrap, x, length);
}

TEST(LoopWrap, GivesFmodToTheBit)
{
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double lengths[] = {4.0, 1.0, 3.0, 0.25, 1.0 / 3.0, 0.1, 3.75, 7.000000001, 16.0 / 3.0, 1e-3, 12345.678,
                              std::nextafter(4.0, 0.0), std::nextafter(4.0, 8.0), 5e-310};
    for (double length : lengths)
    {
        const LoopWrap wrap(length);
        for (int i = 0; i < 20000; ++i)
        {
            // Uniform over many orders of magnitude of the quotient.
            const double x = length * std::pow(2.0, 30.0 * unit(random) - 2.0) * unit(random);
            expectFmod(wrap, x, length);
        }
        for (double k = 0.0; k < 3000.0; k += 1.0 + std::floor(k / 7.0))
        {
            const double multiple = k * length;
            double x = multiple;
            for (int step = 0; step < 4; ++step)
                x = std::nextafter(x, 0.0);
            for (int step = 0; step < 9; ++step, x = std::nextafter(x, 1e300))
                expectFmod(wrap, x, length);
        }
        // A block's positions: a start beat plus i times the beats per sample
        // (across a loop's end too).
        const double perSample = 120.0 / 60.0 / 48000.0;
        for (double start : {0.0, 96.0 + 1.0 / 3.0, 1e5, 40.0 * length - 0.01, 3.0 * length - 1e-9})
        {
            for (int i = 0; i < 2048; ++i)
                expectFmod(wrap, start + i * (perSample + length * 1e-5), length);
        }
        // Blocks through the first passes (quotients 0 and 1 and on), with
        // steps of every size against the loop.
        for (double step : {length / 700.0, length / 3.0, length * 0.999, std::nextafter(length, 0.0)})
            for (double start : {0.0, -0.0, length - step / 2.0, std::nextafter(length, 0.0), length,
                                 std::nextafter(2.0 * length, 0.0)})
            {
                std::vector<double> block(1500);
                for (int i = 0; i < 1500; ++i)
                    block[(size_t) i] = start + i * step;
                expectBlockFmod(wrap, block, length);
            }
        // A step back inside a pass, at each of the first places.
        for (int back = 1; back < 12; ++back)
        {
            std::vector<double> block(40);
            for (int i = 0; i < 40; ++i)
                block[(size_t) i] = 2.5 * length + i * (length / 100.0);
            block[(size_t) back] = block[(size_t) back - 1] - length / 300.0;
            expectBlockFmod(wrap, block, length);
        }
        // Values of quotients far apart, one after another.
        {
            std::vector<double> mixed;
            for (int i = 0; i < 3000; ++i)
                mixed.push_back(i % 5 == 0 ? -unit(random) : length * std::pow(2.0, 30.0 * unit(random) - 2.0));
            expectBlockFmod(wrap, mixed, length);
        }
        for (double x : {0.0, -0.0, -1.0, -1e-300, 1e300, std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min()})
            expectFmod(wrap, x, length);
    }
}
} // namespace
