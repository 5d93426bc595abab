#include "sampler/filters/RealFft.h"

#include <fftw3.h>

#include <algorithm>
#include <cstdlib>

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
} // namespace

RealFft::RealFft(int size) : n(size)
{
    (void) plannerIsThreadSafe;
    samples = fftwf_alloc_real((size_t) n);
    bins = fftwf_alloc_real((size_t) n + 2);
    if (samples == nullptr || bins == nullptr)
        std::abort();
    std::fill(samples, samples + n, 0.0f);
    std::fill(bins, bins + n + 2, 0.0f);
    // Estimated plans (never measured), so the numbers are the same on every
    // run; out of place, which FFTW does faster than in place.
    auto* complexBins = reinterpret_cast<fftwf_complex*>(bins);
    forwardPlan = fftwf_plan_dft_r2c_1d(n, samples, complexBins, FFTW_ESTIMATE);
    inversePlan = fftwf_plan_dft_c2r_1d(n, complexBins, samples, FFTW_ESTIMATE);
    if (forwardPlan == nullptr || inversePlan == nullptr)
        std::abort();
}

RealFft::~RealFft()
{
    fftwf_destroy_plan(static_cast<fftwf_plan>(forwardPlan));
    fftwf_destroy_plan(static_cast<fftwf_plan>(inversePlan));
    fftwf_free(samples);
    fftwf_free(bins);
}

void RealFft::forward() const noexcept
{
    fftwf_execute(static_cast<fftwf_plan>(forwardPlan));
}

void RealFft::inverse() const noexcept
{
    fftwf_execute(static_cast<fftwf_plan>(inversePlan));
}

void RealFft::forwardInto(float* re, float* im) const noexcept
{
    forward();
    const int count = numBins();
    int b = 0;
#if TQ_REAL_FFT_SSE
    for (; b + 4 <= count; b += 4)
    {
        const __m128 lo = _mm_load_ps(bins + 2 * b), hi = _mm_load_ps(bins + 2 * b + 4);
        _mm_storeu_ps(re + b, _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)));
        _mm_storeu_ps(im + b, _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1)));
    }
#endif
    for (; b < count; ++b)
    {
        re[b] = bins[2 * b];
        im[b] = bins[2 * b + 1];
    }
}

void RealFft::inverseFrom(const float* re, const float* im) const noexcept
{
    const int count = numBins();
    int b = 0;
#if TQ_REAL_FFT_SSE
    for (; b + 4 <= count; b += 4)
    {
        const __m128 r = _mm_loadu_ps(re + b), i = _mm_loadu_ps(im + b);
        _mm_store_ps(bins + 2 * b, _mm_unpacklo_ps(r, i));
        _mm_store_ps(bins + 2 * b + 4, _mm_unpackhi_ps(r, i));
    }
#endif
    for (; b < count; ++b)
    {
        bins[2 * b] = re[b];
        bins[2 * b + 1] = im[b];
    }
    inverse();
}
} // namespace TQ::Audio::Filters
