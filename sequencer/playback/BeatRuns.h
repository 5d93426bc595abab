#pragma once

// The per-sample passes of the note player over a block's beat positions,
// two positions at a time where the processor has the registers: the same
// subtractions and comparisons as one at a time, so the same results to the
// bit. Any thread.

#include <cstddef>

#if defined(__SSE2__)
    #include <emmintrin.h>
#endif

namespace TQ::Sequencer::BeatRuns
{
// out[i] = in[i] − offset for i in [0, n); out and in do not overlap.
inline void offsetAll(double* out, const double* in, double offset, int n) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    const __m128d o = _mm_set1_pd(offset);
    for (; i + 2 <= n; i += 2)
        _mm_storeu_pd(out + i, _mm_sub_pd(_mm_loadu_pd(in + i), o));
#endif
    for (; i < n; ++i)
        out[i] = in[i] - offset;
}

// The first i in [from, n) at which p[i] >= p[i − 1] does not hold (a step
// back, or a NaN on either side), or n; from must be at least 1.
inline int firstBreak(const double* p, int from, int n) noexcept
{
    int i = from;
#if defined(__SSE2__)
    for (; i + 2 <= n; i += 2)
    {
        const int held = _mm_movemask_pd(_mm_cmpge_pd(_mm_loadu_pd(p + i), _mm_loadu_pd(p + i - 1)));
        if (held != 3)
            return (held & 1) != 0 ? i + 1 : i;
    }
#endif
    for (; i < n; ++i)
        if (!(p[i] >= p[i - 1]))
            return i;
    return n;
}
} // namespace TQ::Sequencer::BeatRuns
