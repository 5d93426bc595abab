#include "sampler/voices/Compressor.h"

#include "sampler/filters/KeptState.h"
#include "sampler/filters/WideVectors.h"

#include <algorithm>
#include <bit>

namespace TQ::Audio::DrumSampler
{
namespace
{
// The channels of a processTogether call, side by side in lanes.
struct Lanes
{
    static constexpr int width = 32;
    const float* data[width];
    alignas(32) float scale[width]; // what each lane's samples are multiplied by as they are read
    alignas(32) float envelope[width];
    alignas(32) float attack[width];
    alignas(32) float release[width];
    alignas(32) float threshold[width];
    alignas(32) float used[width]; // all bits set for a lane that belongs to a channel
};

// A sample whose detector is at or above its threshold: it takes the gain curve.
struct Crossing
{
    int lane;
    int sample;
    float envelope;
};

constexpr int maxCrossings = 512;

#if TQ_WIDE_VECTORS
    #pragma GCC push_options
    #pragma GCC target("avx")
// The detector of `groups` × 8 lanes from sample `start` on, eight samples a
// step (each lane's detector with the operations of process in their order),
// noting the crossings. Stops early, at a step, when the list could overflow
// in the next one; returns the sample reached. Makes no calls.
template <int groups, bool scaled>
int detectWide(Lanes& lanes, int start, int numSamples, Crossing* crossings,
                                              int& crossingCount) noexcept
{
    __m256 y[groups], attack[groups], release[groups], threshold[groups], used[groups];
    const auto scale = [&](__m256 x, int g) {
        return scaled ? _mm256_mul_ps(x, _mm256_load_ps(lanes.scale + 8 * g)) : x;
    };
    #pragma GCC unroll 4
    for (int g = 0; g < groups; ++g)
    {
        y[g] = _mm256_load_ps(lanes.envelope + 8 * g);
        attack[g] = _mm256_load_ps(lanes.attack + 8 * g);
        release[g] = _mm256_load_ps(lanes.release + 8 * g);
        threshold[g] = _mm256_load_ps(lanes.threshold + 8 * g);
        used[g] = _mm256_load_ps(lanes.used + 8 * g);
    }
    const __m256 signBit = _mm256_set1_ps(-0.0f);
    int count = crossingCount;
    const auto note = [&](__m256 e, int g, int sample) {
        const __m256 crossed = _mm256_and_ps(_mm256_cmp_ps(e, threshold[g], _CMP_NLT_UQ), used[g]);
        int mask = _mm256_movemask_ps(crossed);
        if (mask == 0)
            return;
        alignas(32) float values[8];
        _mm256_store_ps(values, e);
        while (mask != 0)
        {
            const int k = __builtin_ctz((unsigned) mask);
            mask &= mask - 1;
            crossings[count++] = {8 * g + k, sample, values[k]};
        }
    };
    const auto step = [&](__m256 x, __m256& e, int g) {
        const __m256 level = _mm256_andnot_ps(signBit, x);
        const __m256 rising = _mm256_cmp_ps(level, e, _CMP_GT_OQ);
        // The blend written out: the compiler splits its own into lanes.
        __m256 coefficient = release[g];
        asm("vblendvps %[m], %[a], %[c], %[c]" : [c] "+x"(coefficient) : [a] "x"(attack[g]), [m] "x"(rising));
        e = _mm256_add_ps(level, _mm256_mul_ps(coefficient, _mm256_sub_ps(e, level)));
    };
    int i = start;
    for (; i + 8 <= numSamples && count <= maxCrossings - 64 * groups; i += 8)
    {
        __m256 x[groups][8];
        #pragma GCC unroll 4
        for (int g = 0; g < groups; ++g)
        {
            loadTransposed(lanes.data + 8 * g, i, x[g]);
            #pragma GCC unroll 8
            for (int t = 0; t < 8; ++t)
                x[g][t] = scale(x[g][t], g);
        }
        // Each lane's highest detector value of the step: a lane crossed
        // where that is not below its threshold. (A NaN, once in a chain,
        // stays to the step's last sample, and the max keeps a NaN in its
        // second operand.)
        __m256 before[groups], highest[groups];
        #pragma GCC unroll 4
        for (int g = 0; g < groups; ++g)
            before[g] = y[g];
        #pragma GCC unroll 8
        for (int t = 0; t < 8; ++t)
        #pragma GCC unroll 4
            for (int g = 0; g < groups; ++g)
            {
                step(x[g][t], y[g], g);
                highest[g] = t == 0 ? y[g] : _mm256_max_ps(highest[g], y[g]);
            }
        #pragma GCC unroll 4
        for (int g = 0; g < groups; ++g)
            if (_mm256_movemask_ps(_mm256_and_ps(_mm256_cmp_ps(highest[g], threshold[g], _CMP_NLT_UQ), used[g])) != 0)
            {
                // Rare: the step again from where it began, noting each sample.
                __m256 e = before[g];
                for (int t = 0; t < 8; ++t)
                {
                    step(x[g][t], e, g);
                    note(e, g, i + t);
                }
            }
    }
    if (i + 8 > numSamples && count <= maxCrossings - 64 * groups)
        for (; i < numSamples; ++i)
        #pragma GCC unroll 4
            for (int g = 0; g < groups; ++g)
            {
                const float* const* d = lanes.data + 8 * g;
                step(scale(_mm256_setr_ps(d[0][i], d[1][i], d[2][i], d[3][i], d[4][i], d[5][i], d[6][i], d[7][i]), g),
                     y[g], g);
                note(y[g], g, i);
            }
    #pragma GCC unroll 4
    for (int g = 0; g < groups; ++g)
        _mm256_store_ps(lanes.envelope + 8 * g, y[g]);
    crossingCount = count;
    _mm256_zeroupper();
    return i;
}
    #pragma GCC pop_options
#endif
} // namespace

Compressor::Compressor()
{
    attackCoefficient = coefficientFor(attackMs);
    releaseCoefficient = coefficientFor(releaseMs);
}

float Compressor::coefficientFor(float milliseconds) const noexcept
{
    // A one-pole smoother reaching 1 − 1/e of a step in 1/(2π) of the time.
    if (milliseconds < 1.0e-3f)
        return 0.0f;
    return (float) std::exp(-2.0 * juce::MathConstants<double>::pi * 1000.0 / sampleRate / (double) milliseconds);
}

void Compressor::prepare(const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    numChannels = (int) spec.numChannels;
    envelope.assign((size_t) numChannels, 0.0f);
    attackCoefficient = coefficientFor(attackMs);
    releaseCoefficient = coefficientFor(releaseMs);
}

void Compressor::reset() noexcept
{
    std::fill(envelope.begin(), envelope.end(), 0.0f);
}

void Compressor::flushDenormals() noexcept
{
    for (auto& y : envelope)
        y = Filters::keptState(y);
}

void Compressor::setThreshold(float decibels) noexcept
{
    if (decibels == thresholdDb)
        return;
    thresholdDb = decibels;
    threshold = juce::Decibels::decibelsToGain(decibels, -200.0f);
    thresholdInverse = 1.0f / threshold;
}

void Compressor::setRatio(float newRatio) noexcept
{
    if (newRatio == ratio)
        return;
    ratio = newRatio;
    ratioInverse = 1.0f / ratio;
}

void Compressor::setAttack(float milliseconds) noexcept
{
    if (milliseconds == attackMs)
        return;
    attackMs = milliseconds;
    attackCoefficient = coefficientFor(milliseconds);
}

void Compressor::setRelease(float milliseconds) noexcept
{
    if (milliseconds == releaseMs)
        return;
    releaseMs = milliseconds;
    releaseCoefficient = coefficientFor(milliseconds);
}

void Compressor::process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    // What processSample does, with the detector held in a register (a write
    // through the data pointer could otherwise alias it) and the attack or
    // release coefficient picked without a branch.
    const int channels = juce::jmin(numChannels, buffer.getNumChannels());
    const float attack = attackCoefficient, release = releaseCoefficient;
    const float t = threshold, tInverse = thresholdInverse, exponent = ratioInverse - 1.0f;
    int c = 0;
    if (channels >= 2 && buffer.getReadPointer(0) != buffer.getReadPointer(1))
    {
        // The first two channels in one loop: their detectors are independent
        // chains that overlap instead of running one after the other.
        float* left = buffer.getWritePointer(0, startSample);
        float* right = buffer.getWritePointer(1, startSample);
        float yl = envelope[0], yr = envelope[1];
        for (int i = 0; i < numSamples; ++i)
        {
            const float inL = left[i], inR = right[i];
            const float levelL = std::abs(inL), levelR = std::abs(inR);
            yl = levelL + (levelL > yl ? attack : release) * (yl - levelL);
            yr = levelR + (levelR > yr ? attack : release) * (yr - levelR);
            if (! (yl < t))
                left[i] = std::pow(yl * tInverse, exponent) * inL;
            if (! (yr < t))
                right[i] = std::pow(yr * tInverse, exponent) * inR;
        }
        envelope[0] = yl;
        envelope[1] = yr;
        c = 2;
    }
    for (; c < channels; ++c)
    {
        float* data = buffer.getWritePointer(c, startSample);
        float y = envelope[(size_t) c];
        for (int i = 0; i < numSamples; ++i)
        {
            const float input = data[i];
            const float level = std::abs(input);
            const float coefficient = level > y ? attack : release;
            y = level + coefficient * (y - level);
            if (! (y < t))
                data[i] = std::pow(y * tInverse, exponent) * input;
        }
        envelope[(size_t) c] = y;
    }
    flushDenormals();
}

bool Compressor::takesPair(const juce::AudioBuffer<float>& buffer) const noexcept
{
    return numChannels == 2 && buffer.getNumChannels() == 2 && buffer.getReadPointer(0) != buffer.getReadPointer(1);
}

void Compressor::processTogether(Compressor* const* compressors, juce::AudioBuffer<float>* const* buffers, int count,
                                 int numSamples, const Owed* const* owed) noexcept
{
    // Writes the samples a buffer is owed, if any (no more than it holds).
    const auto pay = [numSamples](juce::AudioBuffer<float>& buffer, const Owed* o) {
        if (o == nullptr || ! *o->owed)
            return;
        const int n = juce::jmin(numSamples, buffer.getNumSamples());
        for (int c = 0; c < juce::jmin(2, buffer.getNumChannels()); ++c)
            juce::FloatVectorOperations::multiply(buffer.getWritePointer(c), o->source[c], o->gain[c], n);
        *o->owed = false;
    };
    const auto owedOf = [owed](int k) { return owed != nullptr ? owed[k] : nullptr; };
#if TQ_WIDE_VECTORS
    if (wideVectors && numSamples > 0)
    {
        // A buffer shorter than the call runs on its own.
        constexpr int most = 64;
        Compressor* fitting[most];
        juce::AudioBuffer<float>* fittingBuffers[most];
        const Owed* fittingOwed[most];
        int fits = 0;
        for (int k = 0; k < count; ++k)
        {
            if (buffers[k]->getNumSamples() >= numSamples && fits < most && compressors[k]->takesPair(*buffers[k]))
            {
                fitting[fits] = compressors[k];
                fittingOwed[fits] = owedOf(k) != nullptr && *owedOf(k)->owed ? owedOf(k) : nullptr;
                fittingBuffers[fits++] = buffers[k];
            }
            else
            {
                pay(*buffers[k], owedOf(k));
                compressors[k]->process(*buffers[k], 0, juce::jmin(numSamples, buffers[k]->getNumSamples()));
            }
        }
        compressors = fitting;
        buffers = fittingBuffers;
        count = fits;
        // Sixteen pairs at a time; a lane of no channel reads its group's
        // first channel and notes nothing.
        for (int first = 0; first < count; first += Lanes::width / 2)
        {
            const int here = juce::jmin(Lanes::width / 2, count - first);
            const int used = 2 * here;
            const int groups = (used + 7) / 8;
            Lanes lanes;
            float* target[Lanes::width];
            float exponent[Lanes::width], inverse[Lanes::width];
            bool scaled = false;
            for (int lane = 0; lane < 8 * groups; ++lane)
            {
                const bool real = lane < used;
                const int k = first + (real ? lane / 2 : 0);
                const auto& c = *compressors[k];
                const Owed* o = real ? fittingOwed[k] : nullptr;
                target[lane] = real ? buffers[k]->getWritePointer(lane % 2) : nullptr;
                lanes.data[lane] = ! real ? lanes.data[8 * (lane / 8)] : o != nullptr ? o->source[lane % 2] : target[lane];
                lanes.scale[lane] = o != nullptr ? o->gain[lane % 2] : 1.0f;
                scaled = scaled || o != nullptr;
                lanes.envelope[lane] = real ? c.envelope[(size_t) (lane % 2)] : 0.0f;
                lanes.attack[lane] = c.attackCoefficient;
                lanes.release[lane] = c.releaseCoefficient;
                lanes.threshold[lane] = c.threshold;
                lanes.used[lane] = real ? std::bit_cast<float>(~0u) : 0.0f;
                exponent[lane] = c.ratioInverse - 1.0f;
                inverse[lane] = c.thresholdInverse;
            }
            Crossing crossings[maxCrossings];
            for (int i = 0; i < numSamples;)
            {
                int noted = 0;
                switch (groups + (scaled ? 4 : 0))
                {
                case 1: i = detectWide<1, false>(lanes, i, numSamples, crossings, noted); break;
                case 2: i = detectWide<2, false>(lanes, i, numSamples, crossings, noted); break;
                case 3: i = detectWide<3, false>(lanes, i, numSamples, crossings, noted); break;
                case 4: i = detectWide<4, false>(lanes, i, numSamples, crossings, noted); break;
                case 5: i = detectWide<1, true>(lanes, i, numSamples, crossings, noted); break;
                case 6: i = detectWide<2, true>(lanes, i, numSamples, crossings, noted); break;
                case 7: i = detectWide<3, true>(lanes, i, numSamples, crossings, noted); break;
                default: i = detectWide<4, true>(lanes, i, numSamples, crossings, noted); break;
                }
                // The detector has read these samples: they take their gain,
                // in a buffer that holds its samples.
                for (int k = 0; k < noted; ++k)
                {
                    const auto& x = crossings[k];
                    pay(*buffers[first + x.lane / 2], fittingOwed[first + x.lane / 2]);
                    float& sample = target[x.lane][x.sample];
                    sample = std::pow(x.envelope * inverse[x.lane], exponent[x.lane]) * sample;
                }
            }
            for (int lane = 0; lane < used; ++lane)
                compressors[first + lane / 2]->envelope[(size_t) (lane % 2)] = lanes.envelope[lane];
            for (int k = 0; k < here; ++k)
                compressors[first + k]->flushDenormals();
        }
        return;
    }
#endif
    for (int k = 0; k < count; ++k)
    {
        pay(*buffers[k], owedOf(k));
        compressors[k]->process(*buffers[k], 0, juce::jmin(numSamples, buffers[k]->getNumSamples()));
    }
}
} // namespace TQ::Audio::DrumSampler
