// The note player's per-sample passes two at a time must give what one at a
// time gives: the same differences to the bit, and the same first break of
// the rising order wherever it lies (odd or even place, equal neighbours, a
// step back, NaN on either side).

#include "sequencer/playback/BeatRuns.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace
{
namespace BeatRuns = TQ::Sequencer::BeatRuns;

int firstBreakOneByOne(const std::vector<double>& p, int from)
{
    for (int i = from; i < (int) p.size(); ++i)
        if (!(p[(size_t) i] >= p[(size_t) i - 1]))
            return i;
    return (int) p.size();
}

TEST(BeatRuns, OffsetGivesEachDifference)
{
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> beats(-10.0, 1e4);
    for (int n : {0, 1, 2, 3, 7, 64, 511})
    {
        std::vector<double> in((size_t) n), out((size_t) n);
        for (auto& x : in)
            x = beats(random);
        const double offset = beats(random);
        BeatRuns::offsetAll(out.data(), in.data(), offset, n);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(out[(size_t) i]),
                      std::bit_cast<std::uint64_t>(in[(size_t) i] - offset));
    }
}

TEST(BeatRuns, FirstBreakAsOneByOne)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::mt19937 random(9);
    for (int n : {1, 2, 3, 4, 5, 9, 64})
        for (int at = 0; at < n; ++at)
            for (double odd : {-1.0, 0.0, nan, 1e-12})
            {
                // Rising (with equal neighbours), one odd value at `at`.
                std::vector<double> p((size_t) n);
                for (int i = 0; i < n; ++i)
                    p[(size_t) i] = 0.5 * (double) (i / 2) + (random() % 3 == 0 ? 0.0 : 1e-3 * i);
                for (int i = 1; i < n; ++i)
                    p[(size_t) i] = std::max(p[(size_t) i], p[(size_t) i - 1]);
                p[(size_t) at] = odd < 0.0 ? p[(size_t) at] - 1.0 : odd == 0.0 ? p[(size_t) at] : odd;
                for (int from = 1; from <= n; ++from)
                    ASSERT_EQ(BeatRuns::firstBreak(p.data(), from, n), firstBreakOneByOne(p, from))
                        << "n " << n << " at " << at << " from " << from << " value " << odd;
            }
}
} // namespace
