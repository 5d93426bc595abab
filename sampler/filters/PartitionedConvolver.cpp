#include "sampler/filters/PartitionedConvolver.h"

#include <algorithm>

namespace TQ::Audio::Filters::Partitioned
{
namespace
{
constexpr int minimumPartition = 16;

int partitionFor(int maximumBlockSize)
{
    return juce::nextPowerOfTwo(juce::jmax(minimumPartition, maximumBlockSize));
}
} // namespace

Config::Config(int maximumBlockSize)
    : blockSize(partitionFor(maximumBlockSize)),
      transform(std::make_unique<juce::dsp::FFT>(juce::roundToInt(std::log2(2 * blockSize))))
{
}

Processor::Processor(std::shared_ptr<const Config> cfg, std::shared_ptr<Scratch> scr, const float* response,
                     int responseLength)
    : config(std::move(cfg)), scratch(std::move(scr)), blockSize(config->partitionSize()), bins(config->numBins()),
      stride((bins + 7) & ~7), partitions(juce::jmax(1, (juce::jmax(0, responseLength) + blockSize - 1) / blockSize))
{
    const size_t spectra = (size_t) partitions * (size_t) stride;
    for (auto* s : {&responseRe, &responseIm, &inputRe, &inputIm})
        s->assign(spectra);
    accRe.assign((size_t) stride);
    accIm.assign((size_t) stride);
    history.assign((size_t) (2 * blockSize), 0.0f);

    float* buf = scratch->data.data();
    for (int p = 0; p < partitions; ++p)
    {
        std::fill(scratch->data.begin(), scratch->data.end(), 0.0f);
        const int start = p * blockSize;
        const int count = juce::jlimit(0, blockSize, responseLength - start);
        if (count > 0)
            std::copy(response + start, response + start + count, buf);
        transformInto(responseRe.data() + (size_t) p * (size_t) stride,
                      responseIm.data() + (size_t) p * (size_t) stride);
    }
}

void Processor::reset() noexcept
{
    for (auto* s : {&inputRe, &inputIm, &accRe, &accIm})
        s->clear();
    std::fill(history.begin(), history.end(), 0.0f);
    head = 0;
    position = 0;
}

void Processor::transformInto(float* re, float* im) noexcept
{
    float* buf = scratch->data.data();
    config->fft().performRealOnlyForwardTransform(buf, true);
    for (int b = 0; b < bins; ++b)
    {
        re[b] = buf[2 * b];
        im[b] = buf[2 * b + 1];
    }
}

void Processor::process(float* samples, int numSamples) noexcept
{
    while (numSamples > 0)
    {
        const int chunk = juce::jmin(numSamples, blockSize - position);
        processChunk(samples, chunk);
        samples += chunk;
        numSamples -= chunk;
    }
}

void Processor::processChunk(float* samples, int numSamples) noexcept
{
    float* buf = scratch->data.data();
    const int fftSize = 2 * blockSize;

    // The frame is the previous partition followed by the current one, whose
    // not yet received samples are still zero.
    std::copy(samples, samples + numSamples, history.data() + blockSize + position);
    std::copy(history.begin(), history.end(), buf);
    std::fill(buf + fftSize, buf + 2 * fftSize, 0.0f);

    float* xr = inputRe.data() + (size_t) head * (size_t) stride;
    float* xi = inputIm.data() + (size_t) head * (size_t) stride;
    transformInto(xr, xi);

    const float* hr = responseRe.data();
    const float* hi = responseIm.data();
    const float* ar = accRe.data();
    const float* ai = accIm.data();
    for (int b = 0; b < bins; ++b)
    {
        buf[2 * b] = ar[b] + xr[b] * hr[b] - xi[b] * hi[b];
        buf[2 * b + 1] = ai[b] + xr[b] * hi[b] + xi[b] * hr[b];
    }
    config->fft().performRealOnlyInverseTransform(buf);
    std::copy(buf + blockSize + position, buf + blockSize + position + numSamples, samples);

    position += numSamples;
    if (position == blockSize)
        finishPartition();
}

void Processor::finishPartition() noexcept
{
    // The spectrum in the head slot was taken from the complete partition on
    // the last call. The next partition's older share: partition k of the
    // response times the input k partitions back, for k = 1 … P − 1.
    head = (head + 1) % partitions;

    accRe.clear();
    accIm.clear();
    float* ar = accRe.data();
    float* ai = accIm.data();
    for (int k = 1; k < partitions; ++k)
    {
        const int slot = (head - k + partitions) % partitions;
        const float* xr = inputRe.data() + (size_t) slot * (size_t) stride;
        const float* xi = inputIm.data() + (size_t) slot * (size_t) stride;
        const float* hr = responseRe.data() + (size_t) k * (size_t) stride;
        const float* hi = responseIm.data() + (size_t) k * (size_t) stride;
        for (int b = 0; b < stride; b += (int) Vector::SIMDNumElements)
        {
            const Vector xR = Vector::fromRawArray(xr + b), xI = Vector::fromRawArray(xi + b);
            const Vector hR = Vector::fromRawArray(hr + b), hI = Vector::fromRawArray(hi + b);
            (Vector::fromRawArray(ar + b) + (xR * hR - xI * hI)).copyToRawArray(ar + b);
            (Vector::fromRawArray(ai + b) + (xR * hI + xI * hR)).copyToRawArray(ai + b);
        }
    }

    std::copy(history.begin() + blockSize, history.end(), history.begin());
    std::fill(history.begin() + blockSize, history.end(), 0.0f);
    position = 0;
}
} // namespace TQ::Audio::Filters::Partitioned
