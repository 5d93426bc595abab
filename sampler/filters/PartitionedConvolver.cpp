#include "sampler/filters/PartitionedConvolver.h"

#include <algorithm>

#include "sampler/filters/WideVectors.h"

namespace TQ::Audio::Filters::Partitioned
{
namespace
{
#if TQ_WIDE_VECTORS
// The products eight bins at a time where the processor has the wider
// registers: every lane adds the same products in the same order as the
// four-wide loop (no fused multiply-add is enabled here), so the numbers are
// the same. Returns the floats done, a multiple of 16.
__attribute__((target("avx"))) int sumProductsWide(float* ar, float* ai, const float* const* xr,
                                                   const float* const* xi, const float* const* hr,
                                                   const float* const* hi, int count, int numFloats) noexcept
{
    int b = 0;
    for (; b + 16 <= numFloats; b += 16)
    {
        __m256 r0 = _mm256_loadu_ps(ar + b), r1 = _mm256_loadu_ps(ar + b + 8);
        __m256 i0 = _mm256_loadu_ps(ai + b), i1 = _mm256_loadu_ps(ai + b + 8);
        for (int k = 0; k < count; ++k)
        {
            const __m256 xR0 = _mm256_loadu_ps(xr[k] + b), xI0 = _mm256_loadu_ps(xi[k] + b);
            const __m256 hR0 = _mm256_loadu_ps(hr[k] + b), hI0 = _mm256_loadu_ps(hi[k] + b);
            const __m256 xR1 = _mm256_loadu_ps(xr[k] + b + 8), xI1 = _mm256_loadu_ps(xi[k] + b + 8);
            const __m256 hR1 = _mm256_loadu_ps(hr[k] + b + 8), hI1 = _mm256_loadu_ps(hi[k] + b + 8);
            r0 = _mm256_add_ps(r0, _mm256_sub_ps(_mm256_mul_ps(xR0, hR0), _mm256_mul_ps(xI0, hI0)));
            i0 = _mm256_add_ps(i0, _mm256_add_ps(_mm256_mul_ps(xR0, hI0), _mm256_mul_ps(xI0, hR0)));
            r1 = _mm256_add_ps(r1, _mm256_sub_ps(_mm256_mul_ps(xR1, hR1), _mm256_mul_ps(xI1, hI1)));
            i1 = _mm256_add_ps(i1, _mm256_add_ps(_mm256_mul_ps(xR1, hI1), _mm256_mul_ps(xI1, hR1)));
        }
        _mm256_storeu_ps(ar + b, r0);
        _mm256_storeu_ps(ar + b + 8, r1);
        _mm256_storeu_ps(ai + b, i0);
        _mm256_storeu_ps(ai + b + 8, i1);
    }
    return b;
}
#endif

constexpr int minimumPartition = 16;
constexpr int tailRatio = 16;
constexpr int largestTailPartition = 8192;

int partitionFor(int maximumBlockSize)
{
    return juce::nextPowerOfTwo(juce::jmax(minimumPartition, maximumBlockSize));
}

int tailPartitionFor(int partition)
{
    return juce::jmax(partition, juce::jmin(tailRatio * partition, largestTailPartition));
}

int orderOf(int size)
{
    return juce::roundToInt(std::log2(size));
}
} // namespace

Config::Config(int maximumBlockSize)
    : blockSize(partitionFor(maximumBlockSize)), tailSize(tailPartitionFor(blockSize)),
      transform(std::make_unique<juce::dsp::FFT>(orderOf(2 * blockSize))),
      tailTransform(std::make_unique<juce::dsp::FFT>(orderOf(2 * tailSize)))
{
}

Processor::Processor(std::shared_ptr<const Config> cfg, std::shared_ptr<Scratch> scr, const float* response,
                     int responseLength, int phase)
    : config(std::move(cfg)), scratch(std::move(scr)), blockSize(config->partitionSize()), bins(config->numBins()),
      stride((bins + 7) & ~7)
{
    responseLength = juce::jmax(0, responseLength);
    tailSize = config->tailPartitionSize();
    const int tailStart = 2 * tailSize;
    const int headLength = juce::jmin(responseLength, tailStart);
    partitions = juce::jmax(1, (headLength + blockSize - 1) / blockSize);
    tailPartitions = juce::jmax(0, (responseLength - tailStart + tailSize - 1) / tailSize);

    history.assign((size_t) (2 * blockSize), 0.0f);
    makeSpectra(config->fft(), response, 0, headLength, blockSize, partitions, stride,
                {&responseRe, &responseIm, &inputRe, &inputIm, &accRe, &accIm});

    if (tailPartitions > 0)
    {
        tailBins = tailSize + 1;
        tailStride = (tailBins + 7) & ~7;
        tailFrame.assign((size_t) (2 * tailSize), 0.0f);
        tailPending.assign((size_t) (2 * tailSize), 0.0f);
        tailOutput.assign((size_t) tailSize, 0.0f);
        makeSpectra(config->tailFft(), response, tailStart, responseLength, tailSize, tailPartitions, tailStride,
                    {&tailResponseRe, &tailResponseIm, &tailInputRe, &tailInputIm, &tailAccRe, &tailAccIm});
        // Nothing is owed yet: the blocks before the first one were silence.
        tailSummed = tailPartitions;
        tailPhase = (juce::jmax(0, phase) % tailSize) / blockSize * blockSize;
        tailPosition = tailPhase;
    }
    terms.assign((size_t) (4 * juce::jmax(partitions, tailPartitions)), nullptr);
}

void Processor::makeSpectra(const juce::dsp::FFT& fft, const float* response, int from, int to, int size, int count,
                            int numFloats, std::initializer_list<Spectra*> spectra)
{
    // Response and input spectra of count partitions, then one accumulator pair.
    auto it = spectra.begin();
    for (int i = 0; i < 4; ++i, ++it)
        (*it)->assign((size_t) count * (size_t) numFloats);
    for (int i = 0; i < 2; ++i, ++it)
        (*it)->assign((size_t) numFloats);

    auto& re = **spectra.begin();
    auto& im = **(spectra.begin() + 1);
    float* buf = scratch->data.data();
    for (int p = 0; p < count; ++p)
    {
        std::fill(scratch->data.begin(), scratch->data.end(), 0.0f);
        const int start = from + p * size;
        const int length = juce::jlimit(0, size, to - start);
        if (length > 0)
            std::copy(response + start, response + start + length, buf);
        transformInto(fft, buf, size + 1, re.data() + (size_t) p * (size_t) numFloats,
                      im.data() + (size_t) p * (size_t) numFloats);
    }
}

void Processor::reset() noexcept
{
    for (auto* s : {&inputRe, &inputIm, &accRe, &accIm, &tailInputRe, &tailInputIm, &tailAccRe, &tailAccIm})
        s->clear();
    std::fill(history.begin(), history.end(), 0.0f);
    head = 0;
    position = 0;
    for (auto* v : {&tailFrame, &tailPending, &tailOutput})
        std::fill(v->begin(), v->end(), 0.0f);
    tailTransformPending = false;
    tailNewest = 0;
    tailSummed = tailPartitions;
    tailPosition = tailPhase;
}

void Processor::transformInto(const juce::dsp::FFT& fft, float* buf, int numBins, float* re, float* im) noexcept
{
    fft.performRealOnlyForwardTransform(buf, true);
    for (int b = 0; b < numBins; ++b)
    {
        re[b] = buf[2 * b];
        im[b] = buf[2 * b + 1];
    }
}

void Processor::sumProducts(float* ar, float* ai, const float* const* xr, const float* const* xi,
                            const float* const* hr, const float* const* hi, int count, int numFloats) noexcept
{
    constexpr int w = (int) Vector::SIMDNumElements;
    int b = 0;
#if TQ_WIDE_VECTORS
    if (wideVectors)
        b = sumProductsWide(ar, ai, xr, xi, hr, hi, count, numFloats);
#endif
    for (; b < numFloats; b += 2 * w)
    {
        Vector r0 = Vector::fromRawArray(ar + b), r1 = Vector::fromRawArray(ar + b + w);
        Vector i0 = Vector::fromRawArray(ai + b), i1 = Vector::fromRawArray(ai + b + w);
        for (int k = 0; k < count; ++k)
        {
            const Vector xR0 = Vector::fromRawArray(xr[k] + b), xI0 = Vector::fromRawArray(xi[k] + b);
            const Vector hR0 = Vector::fromRawArray(hr[k] + b), hI0 = Vector::fromRawArray(hi[k] + b);
            const Vector xR1 = Vector::fromRawArray(xr[k] + b + w), xI1 = Vector::fromRawArray(xi[k] + b + w);
            const Vector hR1 = Vector::fromRawArray(hr[k] + b + w), hI1 = Vector::fromRawArray(hi[k] + b + w);
            r0 = r0 + (xR0 * hR0 - xI0 * hI0);
            i0 = i0 + (xR0 * hI0 + xI0 * hR0);
            r1 = r1 + (xR1 * hR1 - xI1 * hI1);
            i1 = i1 + (xR1 * hI1 + xI1 * hR1);
        }
        r0.copyToRawArray(ar + b);
        r1.copyToRawArray(ar + b + w);
        i0.copyToRawArray(ai + b);
        i1.copyToRawArray(ai + b + w);
    }
}

void Processor::process(float* samples, int numSamples) noexcept
{
    while (numSamples > 0)
    {
        // Tail blocks are whole numbers of head partitions, so a chunk that
        // ends no later than the head partition also stays inside the tail block.
        const int chunk = juce::jmin(numSamples, blockSize - position);
        if (tailPartitions > 0)
        {
            float input[2048];
            const int piece = juce::jmin(chunk, (int) std::size(input));
            std::copy(samples, samples + piece, input);
            processChunk(samples, piece);
            runTail(input, samples, piece);
            samples += piece;
            numSamples -= piece;
            continue;
        }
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
    transformInto(config->fft(), buf, bins, xr, xi);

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
    const int count = partitions - 1;
    const float** xr = terms.data();
    const float** xi = xr + count;
    const float** hr = xi + count;
    const float** hi = hr + count;
    for (int k = 1; k < partitions; ++k)
    {
        const auto slot = (size_t) ((head - k + partitions) % partitions);
        xr[k - 1] = inputRe.data() + slot * (size_t) stride;
        xi[k - 1] = inputIm.data() + slot * (size_t) stride;
        hr[k - 1] = responseRe.data() + (size_t) k * (size_t) stride;
        hi[k - 1] = responseIm.data() + (size_t) k * (size_t) stride;
    }
    if (count > 0)
        sumProducts(accRe.data(), accIm.data(), xr, xi, hr, hi, count, stride);

    std::copy(history.begin() + blockSize, history.end(), history.begin());
    std::fill(history.begin() + blockSize, history.end(), 0.0f);
    position = 0;
}

void Processor::runTail(const float* input, float* samples, int numSamples) noexcept
{
    // The tail's output for these samples was worked out during the last block.
    std::copy(input, input + numSamples, tailFrame.data() + tailSize + tailPosition);
    for (int i = 0; i < numSamples; ++i)
        samples[i] += tailOutput[(size_t) (tailPosition + i)];
    tailPosition += numSamples;

    if (tailTransformPending)
    {
        float* buf = scratch->data.data();
        std::copy(tailPending.begin(), tailPending.end(), buf);
        std::fill(buf + 2 * tailSize, buf + 4 * tailSize, 0.0f);
        transformInto(config->tailFft(), buf, tailBins, tailInputRe.data() + (size_t) tailNewest * (size_t) tailStride,
                      tailInputIm.data() + (size_t) tailNewest * (size_t) tailStride);
        tailTransformPending = false;
    }
    // The share of the products that this far into the block calls for.
    const auto due = (int) (((long long) tailPartitions * tailPosition + tailSize - 1) / tailSize);
    accumulateTail(due);

    if (tailPosition == tailSize)
        finishTailBlock();
}

void Processor::accumulateTail(int upTo) noexcept
{
    upTo = juce::jmin(upTo, tailPartitions);
    const int count = upTo - tailSummed;
    if (count <= 0)
        return;
    const float** xr = terms.data();
    const float** xi = xr + count;
    const float** hr = xi + count;
    const float** hi = hr + count;
    for (int j = 0; j < count; ++j)
    {
        const int k = tailSummed + j;
        const auto slot = (size_t) ((tailNewest - k + tailPartitions) % tailPartitions);
        xr[j] = tailInputRe.data() + slot * (size_t) tailStride;
        xi[j] = tailInputIm.data() + slot * (size_t) tailStride;
        hr[j] = tailResponseRe.data() + (size_t) k * (size_t) tailStride;
        hi[j] = tailResponseIm.data() + (size_t) k * (size_t) tailStride;
    }
    sumProducts(tailAccRe.data(), tailAccIm.data(), xr, xi, hr, hi, count, tailStride);
    tailSummed = upTo;
}

void Processor::finishTailBlock() noexcept
{
    // The sum for the block before the one just completed is whole: its
    // inverse gives the tail's share of the next L output samples.
    float* buf = scratch->data.data();
    const float* ar = tailAccRe.data();
    const float* ai = tailAccIm.data();
    for (int b = 0; b < tailBins; ++b)
    {
        buf[2 * b] = ar[b];
        buf[2 * b + 1] = ai[b];
    }
    std::fill(buf + 2 * tailBins, buf + 4 * tailSize, 0.0f);
    config->tailFft().performRealOnlyInverseTransform(buf);
    std::copy(buf + tailSize, buf + 2 * tailSize, tailOutput.begin());

    // The block just completed is transformed at the start of the next one,
    // so that the two transforms fall into different calls.
    tailAccRe.clear();
    tailAccIm.clear();
    tailSummed = 0;
    std::copy(tailFrame.begin(), tailFrame.end(), tailPending.begin());
    tailTransformPending = true;
    tailNewest = (tailNewest + 1) % tailPartitions;
    std::copy(tailFrame.begin() + tailSize, tailFrame.end(), tailFrame.begin());
    std::fill(tailFrame.begin() + tailSize, tailFrame.end(), 0.0f);
    tailPosition = 0;
}
} // namespace TQ::Audio::Filters::Partitioned
