#pragma once

// Steps of the wide lane kernels that more than one kernel runs: always
// inlined and making no calls, for code built with the wider registers.

#include "sampler/filters/StateVariableFilter.h"
#include "sampler/filters/WideVectors.h"

#if TQ_WIDE_VECTORS
namespace TQ::Audio::Filters
{
// a · p[0..7], the eight values read by the multiply itself (no load of
// their own): kernels whose state fills the registers keep their
// coefficients in memory this way instead of spilling.
[[gnu::always_inline]] __attribute__((target("avx"))) inline __m256 timesInMemory(__m256 a, const float* p) noexcept
{
    __m256 r;
    asm("vmulps %1, %2, %0" : "=x"(r) : "m"(*reinterpret_cast<const __m256*>(p)), "x"(a));
    return r;
}

// One sample through one state-variable stage in eight lanes, the
// operations of the scalar step in its order (g, h and k + g from memory).
template <int Mode>
[[gnu::always_inline]] __attribute__((target("avx"))) inline __m256
stateVariableStepWide(__m256 x, __m256& s1, __m256& s2, const float* g, const float* h, const float* kg) noexcept
{
    const __m256 hp = timesInMemory(_mm256_sub_ps(_mm256_sub_ps(x, timesInMemory(s1, kg)), s2), h);
    const __m256 ghp = timesInMemory(hp, g);
    const __m256 bp = _mm256_add_ps(ghp, s1);
    const __m256 gbp = timesInMemory(bp, g);
    const __m256 lp = _mm256_add_ps(gbp, s2);
    s1 = _mm256_add_ps(ghp, bp);
    s2 = _mm256_add_ps(gbp, lp);
    return Mode == StateVariableFilter::lowPass ? lp : (Mode == StateVariableFilter::bandPass ? bp : hp);
}
} // namespace TQ::Audio::Filters
#endif
