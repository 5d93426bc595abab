#include "sampler/filters/Resampler.h"

#include "sampler/filters/Biquad.h"

#include <cmath>

namespace TQ::Audio::Filters
{
namespace
{
constexpr int halfTaps = 200;
constexpr double pi = 3.141592653589793;

void interpolate(const float* src, int n, float* dst, int nOut, double ratio /* destination / source */)
{
    for (int i = 0; i < nOut; ++i)
    {
        const double h = (double) i / ratio;
        const int k0 = (int) std::floor(h);
        // sin(π(h − k)) = ±sin(π(h − r)) for the integer r nearest to h: one
        // sine per output sample instead of one per tap, and an argument small
        // enough to keep the weights accurate to well below float precision.
        const int r = (int) std::nearbyint(h);
        const double s = std::sin(pi * (h - (double) r));
        float sum = 0.0f;
        const int first = juce::jmax(0, k0 - halfTaps);
        const int last = juce::jmin(n - 1, k0 + halfTaps);
        for (int k = first; k <= last; ++k)
        {
            const double u = h - (double) k;
            float weight = 1.0f;
            if (u != 0.0)
            {
                const double sine = ((r - k) & 1) != 0 ? -s : s;
                weight = (float) (sine / (pi * u));
            }
            sum += src[k] * weight;
        }
        dst[i] = sum;
    }
}
} // namespace

int resampledLength(int n, double sourceRate, double destinationRate) noexcept
{
    const double length = juce::jmax((double) n / (sourceRate / destinationRate), 1.0);
    return (int) std::nearbyint(length); // halves go to the even neighbour
}

void resample(const juce::AudioBuffer<float>& source, juce::AudioBuffer<float>& destination, double sourceRate,
              double destinationRate)
{
    const int n = source.getNumSamples();
    const int channels = source.getNumChannels();
    const int nOut = resampledLength(n, sourceRate, destinationRate);
    destination.setSize(channels, nOut, false, false, false);
    if (channels == 0)
        return;

    const double ratio = destinationRate / sourceRate;

    if (sourceRate > destinationRate)
    {
        juce::AudioBuffer<float> filtered(source);
        Biquad::Coefficients lowPass;
        Biquad::makeLowPass(lowPass, sourceRate, (float) (destinationRate / 2.2), 0.70710677f);
        for (int c = 0; c < channels; ++c)
        {
            Biquad::ChannelFilter filter; // every channel starts from zeroed state
            filter.coefficients = lowPass;
            filter.processSamples(filtered.getWritePointer(c), n);
            interpolate(filtered.getReadPointer(c), n, destination.getWritePointer(c), nOut, ratio);
        }
        return;
    }

    for (int c = 0; c < channels; ++c)
        interpolate(source.getReadPointer(c), n, destination.getWritePointer(c), nOut, ratio);
}
} // namespace TQ::Audio::Filters
