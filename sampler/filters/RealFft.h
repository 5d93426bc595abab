#pragma once

#include <cstddef>
#include <vector>

namespace TQ::Audio::Filters
{
// A real transform of one power-of-two size (at least 16) on FFTW, between
// two work buffers of its own aligned for the vector unit (JUCE's FFT plans
// for unaligned data and so runs FFTW without its vector code, about three
// times slower at the sizes the convolver uses).
//
// The real transform of n points is done as FFTW's complex transform of n/2
// points (the even samples as real parts, the odd ones as imaginary parts)
// and one pass of our own that splits the two halves' spectra apart, or
// joins them before the inverse: FFTW's estimated plans for real data are
// far slower than its complex ones, and the pass reads and writes the
// convolver's split real/imaginary arrays directly.
//
// Threads: construction plans, and runs on a thread that does no audio;
// forward and inverse never allocate or lock. Planning everywhere in the
// program (ours and JUCE's) is made safe across threads once at start-up.
// One object may be shared by processors that run one after another.
class RealFft
{
public:
    // wideVectors: whether the pass may use the wider vector registers
    // (where the processor has them; the default is what it offers).
    explicit RealFft(int size, bool wideVectors = offersWideVectors());
    ~RealFft();
    RealFft(const RealFft&) = delete;
    RealFft& operator=(const RealFft&) = delete;

    int size() const noexcept { return n; }
    int numBins() const noexcept { return n / 2 + 1; }

    // size real samples.
    float* signal() const noexcept { return samples; }

    // The transform of signal, its bins split into re[0, numBins) and im[0, numBins).
    void forwardInto(float* re, float* im) const noexcept;
    // The inverse of the bins re[0, numBins) and im[0, numBins) into signal,
    // times size (not normalised); the imaginary parts of the first and last
    // bins are taken as zero.
    void inverseFrom(const float* re, const float* im) const noexcept;

private:
    static bool offersWideVectors() noexcept;

    int n;
    bool wide;
    float* samples;
    float* bins; // n/2 + 1 complex values, interleaved
    void* forwardPlan;
    void* inversePlan;
    // cos and −sin of 2πk/n for k < n/2.
    std::vector<float> cosines, sines;
};
} // namespace TQ::Audio::Filters
