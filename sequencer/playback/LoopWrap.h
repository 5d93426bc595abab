#pragma once

// A beat position wrapped into a loop: what std::fmod(x, length) gives, to
// the bit, without its bit-by-bit division, for the positions a looping
// slot's player reads. Any thread.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace TQ::Sequencer
{
// x − k·length for k = ⌊x / length⌋ is exact in double (it is fmod's result),
// and so is every step below: length splits into a high part of 26
// significant bits and the low rest, whose products with k (below 2^26) are
// exact; x − k·high lies within a factor of two of x (exact, Sterbenz), and a
// difference whose exact value is representable rounds to itself. A quotient
// one too large or too small (from the rounded reciprocal) is mended by an
// exact step. Negative, huge or non-finite values go to std::fmod.
class LoopWrap
{
public:
    explicit LoopWrap(double loopLength) noexcept
        : length(loopLength), reciprocal(1.0 / loopLength),
          high(std::bit_cast<double>(std::bit_cast<std::uint64_t>(loopLength) & ~((std::uint64_t{1} << 27) - 1))),
          low(loopLength - high),
          usable(loopLength > 0.0 && std::isfinite(reciprocal) && std::isnormal(loopLength))
    {
    }

    double operator()(double x) const noexcept
    {
        if (usable && x >= 0.0)
        {
            if (x < length)
                return x;
            const double q = x * reciprocal;
            if (q < 67108864.0) // 2^26
            {
                const double k = std::floor(q);
                if (k >= 2.0)
                {
                    double r = (x - k * high) - k * low;
                    if (r < 0.0)
                        r = r + length; // k one too large: r was exact, and so is the sum
                    else if (r >= length)
                        r = (x - (k + 1.0) * high) - (k + 1.0) * low; // one too small: again
                    if (r >= 0.0 && r < length)
                        return r;
                }
                else if (x < 2.0 * length)
                    return x - length; // exact: length ≤ x < 2·length
            }
        }
        return std::fmod(x, length);
    }

private:
    double length, reciprocal, high, low;
    bool usable;
};
} // namespace TQ::Sequencer
