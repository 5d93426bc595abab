#pragma once

#include <cstddef>

namespace TQ::Audio::Filters
{
// A real transform of one power-of-two size on FFTW, between two work buffers
// of its own aligned for the vector unit (JUCE's FFT plans for unaligned data and so
// runs FFTW without its vector code, about three times slower at the sizes
// the convolver uses).
//
// Threads: construction plans, and runs on a thread that does no audio;
// forward and inverse never allocate or lock. Planning everywhere in the
// program (ours and JUCE's) is made safe across threads once at start-up.
// One object may be shared by processors that run one after another.
class RealFft
{
public:
    explicit RealFft(int size);
    ~RealFft();
    RealFft(const RealFft&) = delete;
    RealFft& operator=(const RealFft&) = delete;

    int size() const noexcept { return n; }
    int numBins() const noexcept { return n / 2 + 1; }

    // size real samples.
    float* signal() const noexcept { return samples; }

    // forward, then the bins split into re[0, numBins) and im[0, numBins).
    void forwardInto(float* re, float* im) const noexcept;
    // The bins from re[0, numBins) and im[0, numBins) into the spectrum, then inverse.
    void inverseFrom(const float* re, const float* im) const noexcept;

private:
    // signal → the interleaved (re, im) bins.
    void forward() const noexcept;
    // bins → signal, times size (not normalised); the bins are lost.
    void inverse() const noexcept;

    int n;
    float* samples;
    float* bins;
    void* forwardPlan;
    void* inversePlan;
};
} // namespace TQ::Audio::Filters
