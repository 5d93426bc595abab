#pragma once

// Helpers of the sampler's wide (AVX) kernels. The check whether they may
// run here, wideVectors, lives below the sampler, with the envelope.

#include "plugin/audio/WideVectors.h"

#if TQ_WIDE_VECTORS
namespace TQ::Audio
{

// An 8×8 transpose of eight wide registers: r[k] lane t becomes r[t] lane k.
// For the wide kernels only (always inlined, so they make no call).
[[gnu::always_inline]] __attribute__((target("avx"))) inline void transpose8(__m256 (&r)[8]) noexcept
{
    const __m256 t0 = _mm256_unpacklo_ps(r[0], r[1]), t1 = _mm256_unpackhi_ps(r[0], r[1]);
    const __m256 t2 = _mm256_unpacklo_ps(r[2], r[3]), t3 = _mm256_unpackhi_ps(r[2], r[3]);
    const __m256 t4 = _mm256_unpacklo_ps(r[4], r[5]), t5 = _mm256_unpackhi_ps(r[4], r[5]);
    const __m256 t6 = _mm256_unpacklo_ps(r[6], r[7]), t7 = _mm256_unpackhi_ps(r[6], r[7]);
    const __m256 u0 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 u1 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
    const __m256 u2 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 u3 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
    const __m256 u4 = _mm256_shuffle_ps(t4, t6, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 u5 = _mm256_shuffle_ps(t4, t6, _MM_SHUFFLE(3, 2, 3, 2));
    const __m256 u6 = _mm256_shuffle_ps(t5, t7, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 u7 = _mm256_shuffle_ps(t5, t7, _MM_SHUFFLE(3, 2, 3, 2));
    r[0] = _mm256_permute2f128_ps(u0, u4, 0x20);
    r[1] = _mm256_permute2f128_ps(u1, u5, 0x20);
    r[2] = _mm256_permute2f128_ps(u2, u6, 0x20);
    r[3] = _mm256_permute2f128_ps(u3, u7, 0x20);
    r[4] = _mm256_permute2f128_ps(u0, u4, 0x31);
    r[5] = _mm256_permute2f128_ps(u1, u5, 0x31);
    r[6] = _mm256_permute2f128_ps(u2, u6, 0x31);
    r[7] = _mm256_permute2f128_ps(u3, u7, 0x31);
}

// Samples [i, i + 8) of eight rows, transposed: x[t] lane k is rows[k][i + t].
[[gnu::always_inline]] __attribute__((target("avx"))) inline void loadTransposed(const float* const* rows, int i,
                                                                                   __m256 (&x)[8]) noexcept
{
    #pragma GCC unroll 8
    for (int k = 0; k < 8; ++k)
        x[k] = _mm256_loadu_ps(rows[k] + i);
    transpose8(x);
}

// The inverse of loadTransposed: x[t] lane k goes to rows[k][i + t]. Leaves x
// transposed.
[[gnu::always_inline]] __attribute__((target("avx"))) inline void storeTransposed(float* const* rows, int i,
                                                                                    __m256 (&x)[8]) noexcept
{
    transpose8(x);
    #pragma GCC unroll 8
    for (int k = 0; k < 8; ++k)
        _mm256_storeu_ps(rows[k] + i, x[k]);
}
} // namespace TQ::Audio
#endif
