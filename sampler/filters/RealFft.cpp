#include "sampler/filters/RealFft.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "sampler/filters/WideVectors.h"

#if defined(__SSE__) || defined(__x86_64__)
    #include <xmmintrin.h>
    #define TQ_REAL_FFT_SSE 1
#endif

namespace TQ::Audio::Filters
{
namespace
{
// FFTW's planner is not safe across threads on its own, and JUCE plans its
// own transforms (for instance on the background loader of its convolution)
// under a lock we cannot share: this turns on FFTW's own lock for every
// planner in the process, before any thread could plan.
const bool plannerIsThreadSafe = [] {
    fftwf_make_planner_thread_safe();
    return true;
}();

#if TQ_WIDE_VECTORS
// The passes below eight bins at a time, from bin 1 on; return the first bin
// left (the rest are done four or one at a time). Same steps per bin as the
// narrow loops.
__attribute__((target("avx"))) int splitWide(const float* z, float* re, float* im, const float* c, const float* s,
                                             int half) noexcept
{
    const __m256 halfOf = _mm256_set1_ps(0.5f);
    int k = 1;
    for (; k + 8 <= half; k += 8)
    {
        // Bins k … k+7 in lane order, and n/2−k … n/2−k−7 read backwards.
        const float* a = z + 2 * k;
        const __m256 a0 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(a)), _mm_loadu_ps(a + 8), 1);
        const __m256 a1 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(a + 4)), _mm_loadu_ps(a + 12), 1);
        const float* b = z + 2 * (half - k);
        const __m256 b1 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(b - 2)), _mm_loadu_ps(b - 10), 1);
        const __m256 b0 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(b - 6)), _mm_loadu_ps(b - 14), 1);
        const __m256 ar = _mm256_shuffle_ps(a0, a1, _MM_SHUFFLE(2, 0, 2, 0));
        const __m256 ai = _mm256_shuffle_ps(a0, a1, _MM_SHUFFLE(3, 1, 3, 1));
        const __m256 br = _mm256_shuffle_ps(b1, b0, _MM_SHUFFLE(0, 2, 0, 2));
        const __m256 bi = _mm256_shuffle_ps(b1, b0, _MM_SHUFFLE(1, 3, 1, 3));
        const __m256 sr = _mm256_add_ps(ar, br), si = _mm256_sub_ps(ai, bi);
        const __m256 dr = _mm256_sub_ps(ar, br), di = _mm256_add_ps(ai, bi);
        const __m256 ck = _mm256_loadu_ps(c + k), sk = _mm256_loadu_ps(s + k);
        const __m256 xr = _mm256_add_ps(_mm256_add_ps(sr, _mm256_mul_ps(ck, di)), _mm256_mul_ps(sk, dr));
        const __m256 xi = _mm256_sub_ps(_mm256_add_ps(si, _mm256_mul_ps(sk, di)), _mm256_mul_ps(ck, dr));
        _mm256_storeu_ps(re + k, _mm256_mul_ps(halfOf, xr));
        _mm256_storeu_ps(im + k, _mm256_mul_ps(halfOf, xi));
    }
    _mm256_zeroupper();
    return k;
}

__attribute__((target("avx"))) int joinWide(const float* re, const float* im, float* z, const float* c, const float* s,
                                            int half) noexcept
{
    int k = 1;
    for (; k + 8 <= half; k += 8)
    {
        const __m256 xr = _mm256_loadu_ps(re + k), xi = _mm256_loadu_ps(im + k);
        // Bins n/2−k … n/2−k−7, read backwards.
        const __m256 yrUp = _mm256_loadu_ps(re + half - k - 7), yiUp = _mm256_loadu_ps(im + half - k - 7);
        const __m256 yr = _mm256_permute_ps(_mm256_permute2f128_ps(yrUp, yrUp, 1), _MM_SHUFFLE(0, 1, 2, 3));
        const __m256 yi = _mm256_permute_ps(_mm256_permute2f128_ps(yiUp, yiUp, 1), _MM_SHUFFLE(0, 1, 2, 3));
        const __m256 sr = _mm256_add_ps(xr, yr), si = _mm256_sub_ps(xi, yi);
        const __m256 dr = _mm256_sub_ps(xr, yr), di = _mm256_add_ps(xi, yi);
        const __m256 ck = _mm256_loadu_ps(c + k), sk = _mm256_loadu_ps(s + k);
        const __m256 zr = _mm256_sub_ps(_mm256_add_ps(sr, _mm256_mul_ps(dr, sk)), _mm256_mul_ps(di, ck));
        const __m256 zi = _mm256_add_ps(_mm256_add_ps(si, _mm256_mul_ps(dr, ck)), _mm256_mul_ps(di, sk));
        // Lanes: lo = bins k, k+1 | k+4, k+5; hi = k+2, k+3 | k+6, k+7.
        const __m256 lo = _mm256_unpacklo_ps(zr, zi), hi = _mm256_unpackhi_ps(zr, zi);
        float* out = z + 2 * k;
        _mm_storeu_ps(out, _mm256_castps256_ps128(lo));
        _mm_storeu_ps(out + 4, _mm256_castps256_ps128(hi));
        _mm_storeu_ps(out + 8, _mm256_extractf128_ps(lo, 1));
        _mm_storeu_ps(out + 12, _mm256_extractf128_ps(hi, 1));
    }
    _mm256_zeroupper();
    return k;
}
#endif
} // namespace

RealFft::RealFft(int size, bool wideVectorsHere) : n(size), wide(wideVectorsHere)
{
    (void) plannerIsThreadSafe;
    const int half = n / 2;
    samples = fftwf_alloc_real((size_t) n);
    bins = fftwf_alloc_real((size_t) n + 2);
    if (samples == nullptr || bins == nullptr)
        std::abort();
    std::fill(samples, samples + n, 0.0f);
    std::fill(bins, bins + n + 2, 0.0f);
    // Estimated plans (never measured), so the numbers are the same on every
    // run; out of place, which FFTW does faster than in place. The n real
    // samples are read, and written, as n/2 complex ones.
    auto* complexSamples = reinterpret_cast<fftwf_complex*>(samples);
    auto* complexBins = reinterpret_cast<fftwf_complex*>(bins);
    forwardPlan = fftwf_plan_dft_1d(half, complexSamples, complexBins, FFTW_FORWARD, FFTW_ESTIMATE);
    inversePlan = fftwf_plan_dft_1d(half, complexBins, complexSamples, FFTW_BACKWARD, FFTW_ESTIMATE);
    if (forwardPlan == nullptr || inversePlan == nullptr)
        std::abort();

    cosines.resize((size_t) half);
    sines.resize((size_t) half);
    for (int k = 0; k < half; ++k)
    {
        const double angle = 2.0 * 3.14159265358979323846 * k / n;
        cosines[(size_t) k] = (float) std::cos(angle);
        sines[(size_t) k] = (float) -std::sin(angle);
    }
}

bool RealFft::offersWideVectors() noexcept
{
#if TQ_WIDE_VECTORS
    return wideVectors;
#else
    return false;
#endif
}

RealFft::~RealFft()
{
    fftwf_destroy_plan(static_cast<fftwf_plan>(forwardPlan));
    fftwf_destroy_plan(static_cast<fftwf_plan>(inversePlan));
    fftwf_free(samples);
    fftwf_free(bins);
}

// With Z the complex transform of the n/2 points z[m] = x[2m] + i·x[2m+1] and
// W = e^(−2πik/n) = c + i·s, bin k of the real transform is
//   X[k] = (Z[k] + conj Z[n/2−k]) / 2 − i·W·(Z[k] − conj Z[n/2−k]) / 2,
// and back, 2·Z[k] = (X[k] + conj X[n/2−k]) + i·conj W·(X[k] − conj X[n/2−k]),
// whose inverse complex transform is n times the signal, as a real inverse
// would give.
void RealFft::forwardInto(float* re, float* im) const noexcept
{
    fftwf_execute(static_cast<fftwf_plan>(forwardPlan));
    const int half = n / 2;
    const float* z = bins;
    const float* c = cosines.data();
    const float* s = sines.data();
    re[0] = z[0] + z[1];
    im[0] = 0.0f;
    re[half] = z[0] - z[1];
    im[half] = 0.0f;
    int k = 1;
#if TQ_WIDE_VECTORS
    if (wide)
        k = splitWide(z, re, im, c, s, half);
#endif
#if TQ_REAL_FFT_SSE
    // Four bins k … k+3 against n/2−k … n/2−k−3 (read backwards).
    const __m128 halfOf = _mm_set1_ps(0.5f);
    for (; k + 4 <= half; k += 4)
    {
        const __m128 a0 = _mm_loadu_ps(z + 2 * k), a1 = _mm_loadu_ps(z + 2 * k + 4);
        const __m128 b0 = _mm_loadu_ps(z + 2 * (half - k - 3)), b1 = _mm_loadu_ps(z + 2 * (half - k - 3) + 4);
        const __m128 ar = _mm_shuffle_ps(a0, a1, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 ai = _mm_shuffle_ps(a0, a1, _MM_SHUFFLE(3, 1, 3, 1));
        const __m128 br = _mm_shuffle_ps(b1, b0, _MM_SHUFFLE(0, 2, 0, 2));
        const __m128 bi = _mm_shuffle_ps(b1, b0, _MM_SHUFFLE(1, 3, 1, 3));
        const __m128 sr = _mm_add_ps(ar, br), si = _mm_sub_ps(ai, bi);
        const __m128 dr = _mm_sub_ps(ar, br), di = _mm_add_ps(ai, bi);
        const __m128 ck = _mm_loadu_ps(c + k), sk = _mm_loadu_ps(s + k);
        const __m128 xr = _mm_add_ps(_mm_add_ps(sr, _mm_mul_ps(ck, di)), _mm_mul_ps(sk, dr));
        const __m128 xi = _mm_sub_ps(_mm_add_ps(si, _mm_mul_ps(sk, di)), _mm_mul_ps(ck, dr));
        _mm_storeu_ps(re + k, _mm_mul_ps(halfOf, xr));
        _mm_storeu_ps(im + k, _mm_mul_ps(halfOf, xi));
    }
#endif
    for (; k < half; ++k)
    {
        const float ar = z[2 * k], ai = z[2 * k + 1], br = z[2 * (half - k)], bi = z[2 * (half - k) + 1];
        const float sr = ar + br, si = ai - bi, dr = ar - br, di = ai + bi;
        re[k] = 0.5f * ((sr + c[k] * di) + s[k] * dr);
        im[k] = 0.5f * ((si + s[k] * di) - c[k] * dr);
    }
}

void RealFft::inverseFrom(const float* re, const float* im) const noexcept
{
    const int half = n / 2;
    float* z = bins;
    const float* c = cosines.data();
    const float* s = sines.data();
    z[0] = re[0] + re[half];
    z[1] = re[0] - re[half];
    int k = 1;
#if TQ_WIDE_VECTORS
    if (wide)
        k = joinWide(re, im, z, c, s, half);
#endif
#if TQ_REAL_FFT_SSE
    for (; k + 4 <= half; k += 4)
    {
        const __m128 xr = _mm_loadu_ps(re + k), xi = _mm_loadu_ps(im + k);
        // Bins n/2−k … n/2−k−3, read backwards.
        const __m128 yr =
            _mm_shuffle_ps(_mm_loadu_ps(re + half - k - 3), _mm_loadu_ps(re + half - k - 3), _MM_SHUFFLE(0, 1, 2, 3));
        const __m128 yi =
            _mm_shuffle_ps(_mm_loadu_ps(im + half - k - 3), _mm_loadu_ps(im + half - k - 3), _MM_SHUFFLE(0, 1, 2, 3));
        const __m128 sr = _mm_add_ps(xr, yr), si = _mm_sub_ps(xi, yi);
        const __m128 dr = _mm_sub_ps(xr, yr), di = _mm_add_ps(xi, yi);
        const __m128 ck = _mm_loadu_ps(c + k), sk = _mm_loadu_ps(s + k);
        const __m128 zr = _mm_sub_ps(_mm_add_ps(sr, _mm_mul_ps(dr, sk)), _mm_mul_ps(di, ck));
        const __m128 zi = _mm_add_ps(_mm_add_ps(si, _mm_mul_ps(dr, ck)), _mm_mul_ps(di, sk));
        _mm_storeu_ps(z + 2 * k, _mm_unpacklo_ps(zr, zi));
        _mm_storeu_ps(z + 2 * k + 4, _mm_unpackhi_ps(zr, zi));
    }
#endif
    for (; k < half; ++k)
    {
        const float xr = re[k], xi = im[k], yr = re[half - k], yi = im[half - k];
        const float sr = xr + yr, si = xi - yi, dr = xr - yr, di = xi + yi;
        z[2 * k] = (sr + dr * s[k]) - di * c[k];
        z[2 * k + 1] = (si + dr * c[k]) + di * s[k];
    }
    fftwf_execute(static_cast<fftwf_plan>(inversePlan));
}
} // namespace TQ::Audio::Filters
