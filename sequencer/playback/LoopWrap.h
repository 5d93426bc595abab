#pragma once

// A beat position wrapped into a loop: what std::fmod(x, length) gives, to
// the bit, without its bit-by-bit division, for the per-sample positions of a
// looping slot. Any thread.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "plugin/audio/WideVectors.h"

#if defined(__SSE2__)
    #include <emmintrin.h>
#endif

namespace TQ::Sequencer
{
#if TQ_WIDE_VECTORS
namespace Detail
{
// The pair loop of LoopWrap::wrapAll four values at a time, each lane doing
// what a lane of the pair loop does: from i on, while every result of a four
// lies in [0, length). last is the result before i, and comes back as the
// last one written; rising is cleared where a result is below the one before
// it. Returns where it stopped. Makes no calls.
__attribute__((target("avx"))) inline int wrapFours(double* out, const double* in, double offset, double kHigh,
                                                    double kLow, double length, int i, int n, double& last,
                                                    bool& rising) noexcept
{
    const __m256d o = _mm256_set1_pd(offset), h = _mm256_set1_pd(kHigh), l = _mm256_set1_pd(kLow),
                  zero = _mm256_setzero_pd(), end = _mm256_set1_pd(length);
    __m256d before = _mm256_set1_pd(last), risen = _mm256_castsi256_pd(_mm256_set1_epi32(-1));
    const int from = i;
    for (; i + 4 <= n; i += 4)
    {
        const __m256d v = _mm256_sub_pd(_mm256_loadu_pd(in + i), o);
        const __m256d r = _mm256_sub_pd(_mm256_sub_pd(v, h), l);
        if (_mm256_movemask_pd(_mm256_and_pd(_mm256_cmp_pd(r, zero, _CMP_GE_OQ), _mm256_cmp_pd(r, end, _CMP_LT_OQ)))
            != 15)
            break;
        _mm256_storeu_pd(out + i, r);
        // Each result against the one before: [b3, r0, r1, r2] from the
        // last four and these.
        const __m256d previous = _mm256_shuffle_pd(_mm256_permute2f128_pd(before, r, 0x21), r, 5);
        risen = _mm256_and_pd(risen, _mm256_cmp_pd(r, previous, _CMP_GE_OQ));
        before = r;
    }
    if (i > from)
    {
        rising = rising && _mm256_movemask_pd(risen) == 15;
        last = out[i - 1];
    }
    return i;
}
} // namespace Detail
#endif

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

    // Every value of x[0 … n) wrapped in place, as operator() wraps it. The
    // positions of a block mostly share one quotient k: each is first tried
    // with the last k seen, whose products are exact; a result outside
    // [0, length) shows that k was not this value's (the exact difference
    // then lies outside, and is representable or at least a length away),
    // and the value is wrapped on its own. Values of the first two passes
    // stand for k = 0 and k = 1, whose results are exact too. Two values at
    // a time where both fit the k in hand: the same steps.
    void wrapAll(double* x, int n) const noexcept { (void) wrapAll(x, x, 0.0, n); }

    // out[i] = the wrap of in[i] − offset, for i in [0, n), in one pass (out
    // may be in; subtracting 0 changes no value). True when every result is
    // at or above the one before it (false may also mean a NaN among them).
    bool wrapAll(double* out, const double* in, double offset, int n) const noexcept
    {
        double kHigh = 0.0, kLow = 0.0;
        bool cached = false;
        bool rising = true;
        double last = -std::numeric_limits<double>::infinity();
        for (int i = 0; i < n; ++i)
        {
            if (cached)
            {
#if TQ_WIDE_VECTORS
                if (Audio::wideVectors && i + 4 <= n)
                {
                    i = Detail::wrapFours(out, in, offset, kHigh, kLow, length, i, n, last, rising);
                    if (i == n)
                        break;
                }
#endif
#if defined(__SSE2__)
                const __m128d o = _mm_set1_pd(offset), h = _mm_set1_pd(kHigh), l = _mm_set1_pd(kLow),
                              zero = _mm_setzero_pd(), end = _mm_set1_pd(length);
                __m128d before = _mm_set1_pd(last), risen = _mm_castsi128_pd(_mm_set1_epi32(-1));
                const int from = i;
                for (; i + 2 <= n; i += 2)
                {
                    const __m128d v = _mm_sub_pd(_mm_loadu_pd(in + i), o);
                    const __m128d r = _mm_sub_pd(_mm_sub_pd(v, h), l);
                    if (_mm_movemask_pd(_mm_and_pd(_mm_cmpge_pd(r, zero), _mm_cmplt_pd(r, end))) != 3)
                        break;
                    _mm_storeu_pd(out + i, r);
                    // Each result against the one before: [last, r0] and [r0, r1].
                    risen = _mm_and_pd(risen, _mm_cmpge_pd(r, _mm_shuffle_pd(before, r, 1)));
                    before = r;
                }
                if (i > from)
                {
                    rising = rising && _mm_movemask_pd(risen) == 3;
                    last = out[i - 1];
                }
                if (i == n)
                    break;
#endif
                const double r = ((in[i] - offset) - kHigh) - kLow;
                if (r >= 0.0 && r < length)
                {
                    out[i] = r;
                    rising = rising && r >= last;
                    last = r;
                    continue;
                }
            }
            const double v = in[i] - offset;
            out[i] = (*this)(v);
            rising = rising && out[i] >= last;
            last = out[i];
            if (usable && v >= 2.0 * length)
            {
                const double k = std::floor(v * reciprocal);
                cached = k >= 2.0 && k < 67108864.0;
                kHigh = k * high;
                kLow = k * low;
            }
            else if (usable && v >= 0.0 && v < 2.0 * length)
            {
                // k = 0 (the value is its own result) or k = 1 (x − length,
                // exact for length ≤ x < 2·length); low is not needed.
                cached = true;
                kHigh = v < length ? 0.0 : length;
                kLow = 0.0;
            }
        }
        return rising;
    }

private:
    double length, reciprocal, high, low;
    bool usable;
};
} // namespace TQ::Sequencer
