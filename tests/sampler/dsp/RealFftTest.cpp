// The real transform, made of a complex one of half the size and a pass of
// our own, against FFTW's own real transforms of the same size (the steps it
// replaces): forward and inverse at every size the convolver uses, with the
// first and last bins and every vector group and leftover bin of the pass,
// with and without the wider vector registers.

#include "sampler/filters/RealFft.h"
#include "sampler/filters/WideVectors.h"

#include <fftw3.h>
#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
using TQ::Audio::Filters::RealFft;

struct FftwReal
{
    explicit FftwReal(int n)
        : samples(fftwf_alloc_real((size_t) n)), bins(fftwf_alloc_complex((size_t) n / 2 + 1)),
          forward(fftwf_plan_dft_r2c_1d(n, samples, bins, FFTW_ESTIMATE)),
          inverse(fftwf_plan_dft_c2r_1d(n, bins, samples, FFTW_ESTIMATE))
    {
    }
    ~FftwReal()
    {
        fftwf_destroy_plan(forward);
        fftwf_destroy_plan(inverse);
        fftwf_free(samples);
        fftwf_free(bins);
    }
    float* samples;
    fftwf_complex* bins;
    fftwf_plan forward, inverse;
};

float largest(const std::vector<float>& values)
{
    float m = 0.0f;
    for (float v : values)
        m = std::max(m, std::abs(v));
    return m;
}

TEST(RealFft, MatchesFftwRealTransforms)
{
    juce::Random random(11);
    for (bool wide : {false, true})
        for (int n : {8, 32, 64, 1024, 8192, 16384})
        {
            if (wide && !TQ::Audio::wideVectors)
            {
                std::printf("no wide vectors here: the wide pass is not tested\n");
                break;
            }
            RealFft fft(n, wide);
            FftwReal reference(n);
            const int bins = n / 2 + 1;

            for (int i = 0; i < n; ++i)
                fft.signal()[i] = reference.samples[i] = random.nextFloat() * 2.0f - 1.0f;
            std::vector<float> re((size_t) bins), im((size_t) bins), expected;
            fft.forwardInto(re.data(), im.data());
            fftwf_execute(reference.forward);
            for (int k = 0; k < bins; ++k)
            {
                expected.push_back(reference.bins[k][0]);
                expected.push_back(reference.bins[k][1]);
            }
            const float tolerance = 2e-6f * largest(expected);
            for (int k = 0; k < bins; ++k)
            {
                ASSERT_NEAR(re[(size_t) k], expected[(size_t) (2 * k)], tolerance)
                    << n << " points" << (wide ? " wide" : "") << ", bin " << k;
                ASSERT_NEAR(im[(size_t) k], expected[(size_t) (2 * k + 1)], tolerance)
                    << n << " points" << (wide ? " wide" : "") << ", bin " << k;
            }

            // Inverse of a spectrum of a real signal (first and last bins real).
            for (int k = 0; k < bins; ++k)
            {
                re[(size_t) k] = reference.bins[k][0] = random.nextFloat() * 2.0f - 1.0f;
                im[(size_t) k] = reference.bins[k][1] =
                    (k == 0 || k == bins - 1) ? 0.0f : random.nextFloat() * 2.0f - 1.0f;
            }
            fft.inverseFrom(re.data(), im.data());
            fftwf_execute(reference.inverse);
            expected.assign(reference.samples, reference.samples + n);
            const float inverseTolerance = 2e-6f * largest(expected);
            for (int i = 0; i < n; ++i)
                ASSERT_NEAR(fft.signal()[i], expected[(size_t) i], inverseTolerance)
                    << n << " points" << (wide ? " wide" : "") << ", sample " << i;
        }
}
} // namespace
