/*
 * Runs recursive filters, mostly of second order, over one channel, a stereo pair or many pairs at
 * once. Setters only store values and mark the set dirty; updateCoefficients turns them into b0,
 * b1, b2, a1, a2 and has to run before the filtering calls, of which only processRange does so
 * itself. The pair, lane and to-rest routes repeat the arithmetic of the plain channel loop in the
 * same order and share its per-channel state, so a filter can change route between blocks. Each
 * route ends by passing the state through keptState.
 */
#include "sampler/filters/Biquad.h"
#include "sampler/filters/KeptState.h"
#include "sampler/filters/WideVectors.h"

#include <xmmintrin.h>

#include <cmath>

namespace TQ::Audio::Filters
{
namespace
{
constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;

// Row 0 of the table: the prewarped bilinear low-pass.
void lowPassSet(Biquad::Coefficients& out, float fs, float f, float q) noexcept
{
    // n is the cotangent of the prewarped angle. With fs 48000, f 12000 and q 0.7071, n is 1 and
    // c1 is 1 / 3.4142 = 0.2929, giving b = 0.2929, 0.5858, 0.2929, a1 = 0 and a2 = 0.1716. The b
    // values and 1 + a1 + a2 both sum to 1.1716, so the gain at zero frequency is 1.
    const float n = 1.0f / std::tan(f * pi / fs);
    const float c1 = 1.0f / (1.0f + n / q + n * n);
    out.clear();
    out.append(c1);
    out.append(2.0f * c1);
    out.append(c1);
    out.append(2.0f * c1 * (1.0f - n * n));
    out.append(c1 * (1.0f - n / q + n * n));
}

// One channel of a second-order set c (b0, b1, b2, a1, a2) over count
// samples, its state in state1 and state2. toRest: where the input is 0 and both states lie
// below restBelow after a sample, they drop to 0 there.
template <bool toRest>
void secondOrder(float* samples, int count, const float* c, float& state1, float& state2,
                 float restBelow = 0.0f) noexcept
{
    // Transposed direct form II: two state values per channel carry everything a later sample
    // needs from earlier ones.
    const float b0 = c[0], b1 = c[1], b2 = c[2], a1 = c[3], a2 = c[4];
    float s1 = state1, s2 = state2;
    for (int i = 0; i < count; ++i)
    {
        const float x = samples[i];
        const float y = b0 * x + s1;
        // s1 takes the old s2, so it must be updated before s2 is overwritten.
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        samples[i] = y;
        if constexpr (toRest)
            if (x == 0.0f && std::abs(s1) < restBelow && std::abs(s2) < restBelow)
                s1 = s2 = 0.0f;
    }
    state1 = s1;
    state2 = s2;
}

bool differs(float a, float b) noexcept
{
    // 0.0 and -0.0 count as equal here, so a change of sign alone causes no recalculation.
    return !(a == b);
} // a NaN always differs

#if TQ_WIDE_VECTORS
// Channels of several filters side by side, eight to a wide register.
struct PairLanes
{
    // Each lane is one channel of one filter, so 6 groups of 8 give 48 lanes, enough for 24 stereo
    // pairs. The arrays need their 32-byte alignment because the loads and stores on them are the
    // aligned kind.
    static constexpr int groups = 6;
    static constexpr int width = 8 * groups;
    float* data[width];
    alignas(32) float b0[width], b1[width], b2[width], a1[width], a2[width], z1[width], z2[width];
};

    #pragma GCC push_options
    #pragma GCC target("avx")
// filterPair's recursion in every lane, the same operations in the same
// order; `groups` registers of eight lanes. A padding lane is a copy of the
// first lane of its group (its samples, coefficients and state), so it
// computes the same bits and may store them over that lane's. Makes no calls.
template <int groups> void filterLanesWide(PairLanes& lanes, int numSamples) noexcept
{
    __m256 z1[groups], z2[groups];
    #pragma GCC unroll 6
    for (int g = 0; g < groups; ++g)
    {
        z1[g] = _mm256_load_ps(lanes.z1 + 8 * g);
        z2[g] = _mm256_load_ps(lanes.z2 + 8 * g);
    }
    // One sample for the eight lanes of group g. z1 is renewed before z2 because it needs the old
    // z2. Multiplication and addition stay separate steps: a fused one would round once instead of
    // twice and could change the bits.
    const auto step = [&](__m256 x, int g) {
        const __m256 y = _mm256_add_ps(_mm256_mul_ps(_mm256_load_ps(lanes.b0 + 8 * g), x), z1[g]);
        z1[g] = _mm256_add_ps(_mm256_sub_ps(_mm256_mul_ps(_mm256_load_ps(lanes.b1 + 8 * g), x),
                                            _mm256_mul_ps(_mm256_load_ps(lanes.a1 + 8 * g), y)),
                              z2[g]);
        z2[g] = _mm256_sub_ps(_mm256_mul_ps(_mm256_load_ps(lanes.b2 + 8 * g), x),
                              _mm256_mul_ps(_mm256_load_ps(lanes.a2 + 8 * g), y));
        return y;
    };
    float* const* data = lanes.data;
    int i = 0;
    // Whole runs of eight samples go first and the loop below takes the remainder: 20 samples make
    // two runs and four single steps.
    for (; i + 8 <= numSamples; i += 8)
    {
        __m256 x[groups][8];
        #pragma GCC unroll 6
        for (int g = 0; g < groups; ++g)
            loadTransposed(data + 8 * g, i, x[g]);
        #pragma GCC unroll 8
        // Time is the outer loop since each step needs the state left by the previous sample. The
        // groups do not depend on each other, so their steps can overlap inside one sample.
        for (int t = 0; t < 8; ++t)
        #pragma GCC unroll 6
            for (int g = 0; g < groups; ++g)
                x[g][t] = step(x[g][t], g);
        #pragma GCC unroll 6
        for (int g = 0; g < groups; ++g)
        storeTransposed(data + 8 * g, i, x[g]);
    }
    for (; i < numSamples; ++i)
    #pragma GCC unroll 6
        for (int g = 0; g < groups; ++g)
        {
            float* const* d = data + 8 * g;
            alignas(32) float out[8];
            // All eight inputs are read before an output is stored. This matters for padding
            // lanes, whose pointers equal that of their group's first lane: they must see the
            // input sample, not its filtered value.
            _mm256_store_ps(out, step(_mm256_setr_ps(d[0][i], d[1][i], d[2][i], d[3][i], d[4][i], d[5][i], d[6][i],
                                                     d[7][i]),
                                      g));
            for (int k = 0; k < 8; ++k)
                d[k][i] = out[k];
        }
    #pragma GCC unroll 6
    // The caller reads the final state from lanes, so it has to be written back from the
    // registers.
    for (int g = 0; g < groups; ++g)
    {
        _mm256_store_ps(lanes.z1 + 8 * g, z1[g]);
        _mm256_store_ps(lanes.z2 + 8 * g, z2[g]);
    }
    // Clears the upper register halves, which avoids the slowdown some processors have when SSE
    // code follows AVX code.
    _mm256_zeroupper();
}
    #pragma GCC pop_options
#endif
} // namespace

// Filters one channel in place with its own copy of the coefficients, for orders 1 to 3. Other
// orders leave the samples as they are.
void Biquad::ChannelFilter::processSamples(float* samples, int count) noexcept
{
    const int n = coefficients.order();
    // State left by another order has a different meaning for the new recursion, so filtering
    // restarts from zero.
    if (n != order)
    {
        order = n;
        state.fill(0.0f);
    }
    if (n <= 0 || n > 3)
        return;

    const auto& c = coefficients.values;
    const float* b = c.data();
    // The set holds n + 1 feedforward values followed by n feedback values. For n = 3 that is b0
    // to b3 at 0 to 3 and a1 to a3 from index 4.
    const float* a = c.data() + n + 1; // a[0] is a1

    if (n == 2)
        secondOrder<false>(samples, count, c.data(), state[0], state[1]);
    else
    {
        // The general form of secondOrder. Ascending j reads state j + 1 before it is replaced,
        // and the last state has no successor, so it is set after the inner loop. For n = 1 the
        // inner loop does not run at all.
        for (int i = 0; i < count; ++i)
        {
            const float x = samples[i];
            const float y = b[0] * x + state[0];
            for (int j = 0; j < n - 1; ++j)
                state[(size_t) j] = b[j + 1] * x - a[j] * y + state[(size_t) j + 1];
            state[(size_t) n - 1] = b[n] * x - a[n - 1] * y;
            samples[i] = y;
        }
    }

    // Silence must not leave the recursion running on denormal numbers.
    for (int j = 0; j < n; ++j)
        state[(size_t) j] = keptState(state[(size_t) j]);
}

// Takes effect at the next updateCoefficients; until then filtering goes on with the old set.
void Biquad::setType(int newType) noexcept
{
    if (newType != type)
    {
        type = newType;
        dirty = true;
    }
}

void Biquad::setParameters(float newFrequency, float newQ, float newGain) noexcept
{
    // The comparison is exact, so repeating the same values costs no recalculation, while a NaN
    // marks the set dirty on each call.
    if (differs(newFrequency, frequency) || differs(newQ, q) || differs(newGain, gain))
    {
        frequency = newFrequency;
        q = newQ;
        gain = newGain;
        dirty = true;
    }
}

void Biquad::setSampleRate(double rate) noexcept
{
    if (rate != sampleRate)
    {
        sampleRate = rate;
        dirty = true;
    }
}

// Rebuilds the set only after a change. When there is no sample rate yet, dirty stays set, so the
// first call after setSampleRate does the work that was put off.
void Biquad::updateCoefficients() noexcept
{
    if (!dirty)
        return;
    // Without a rate every coefficient would be NaN: the set stays as it is
    // (silence for a filter never computed) until the owner's prepare gives one.
    if (!(sampleRate > 0.0))
        return;
    dirty = false;
    // This test and the one against allPass below depend on the order of the type constants:
    // lowPass is the lowest, peak the highest, and those up to allPass use no gain. A type outside
    // the range keeps the previous coefficients.
    if (type < lowPass || type > peak)
        return;

    const float fs = (float) sampleRate;
    // Keeps the frequency between 1 and half the sample rate: at 48000, a request for 30000
    // becomes 24000.
    const float f = juce::jmin(juce::jmax(frequency, 1.0f), fs * 0.5f);

    if (type <= allPass)
    {
        if (type == lowPass)
        {
            lowPassSet(coefficients, fs, f, q);
            return;
        }
        const float w = f * pi / fs;
        // High-pass uses the tangent where the others use its reciprocal. The denominator keeps
        // its shape, but the sign of a1 turns round, which is why a1 has two forms.
        const float n = type == highPass ? std::tan(w) : 1.0f / std::tan(w);
        const float c1 = 1.0f / (1.0f + n / q + n * n);
        const float a1 = type == highPass ? 2.0f * c1 * (n * n - 1.0f) : 2.0f * c1 * (1.0f - n * n);
        const float a2 = c1 * (1.0f - n / q + n * n);
        float b0 = 0, b1 = 0, b2 = 0;
        switch (type)
        {
        case highPass:
            // The three values sum to 0, so a constant input is removed.
            b0 = c1;
            b1 = -2.0f * c1;
            b2 = c1;
            break;
        case bandPass:
            // b0 and b2 cancel at zero frequency and at half the sample rate, and the gain at the
            // centre is 1 whatever q is.
            b0 = c1 * n / q;
            b1 = 0.0f;
            b2 = -c1 * n / q;
            break;
        case notch:
            // b1 equals a1 here, and the gain at zero frequency works out as 4 c1 / 4 c1 = 1.
            b0 = c1 * (1.0f + n * n);
            b1 = 2.0f * c1 * (1.0f - n * n);
            b2 = b0;
            break;
        default:
            // The numerator is the denominator in reverse order, which leaves every magnitude
            // unchanged and alters only the phase.
            b0 = a2;
            b1 = a1;
            b2 = 1.0f;
            break; // all-pass
        }
        coefficients.clear();
        // The order of appending is the layout the filter loops index, so it must not change.
        for (float v : {b0, b1, b2, a1, a2})
            coefficients.append(v);
        return;
    }

    // gain is a linear factor and A its square root, because the formulas apply A once in the
    // numerator and once more through the denominator. A gain of 4 gives A = 2, and the peak
    // filter then multiplies its centre frequency by 4.
    const float A = gain < 0.0f ? 0.0f : std::sqrt(gain);
    // The shelves and the peak stop at 2 where the types above stop at 1.
    const float omega = juce::jmax(2.0f, f) * twoPi / fs;
    const float cs = std::cos(omega);
    const float sn = std::sin(omega);
    float b0, b1, b2, a0, a1, a2;
    if (type == peak)
    {
        const float alpha = sn / (q + q);
        // With gain 1, A is 1 and the b values equal the a values, so apart from rounding the
        // input passes unchanged.
        b0 = 1.0f + alpha * A;
        b1 = -2.0f * cs;
        b2 = 1.0f - alpha * A;
        a0 = 1.0f + alpha / A;
        a1 = -2.0f * cs;
        a2 = 1.0f - alpha / A;
    }
    else
    {
        const float beta = sn * std::sqrt(A) / q;
        if (type == lowShelf)
        {
            // At zero frequency the b values sum to 4 A² (1 - cs) and the a values to 4 (1 - cs),
            // so the plateau has gain A², the gain that was set.
            b0 = A * (A + 1.0f - (A - 1.0f) * cs + beta);
            b1 = 2.0f * A * ((A - 1.0f) - (A + 1.0f) * cs);
            b2 = A * (A + 1.0f - (A - 1.0f) * cs - beta);
            a0 = A + 1.0f + (A - 1.0f) * cs + beta;
            a1 = -2.0f * ((A - 1.0f) + (A + 1.0f) * cs);
            a2 = A + 1.0f + (A - 1.0f) * cs - beta;
        }
        else
        {
            // The low shelf mirrored: the terms with cs change sign, which moves the plateau to
            // half the sample rate.
            b0 = A * (A + 1.0f + (A - 1.0f) * cs + beta);
            b1 = -2.0f * A * ((A - 1.0f) + (A + 1.0f) * cs);
            b2 = A * (A + 1.0f + (A - 1.0f) * cs - beta);
            a0 = A + 1.0f - (A - 1.0f) * cs + beta;
            a1 = 2.0f * ((A - 1.0f) - (A + 1.0f) * cs);
            a2 = A + 1.0f - (A - 1.0f) * cs - beta;
        }
    }
    // The recursions assume a leading feedback coefficient of 1, so the other five are divided by
    // a0.
    const float inv = 1.0f / a0;
    coefficients.clear();
    for (float v : {b0, b1, b2, a1, a2})
        coefficients.append(v * inv);
}

// Filters count samples from start in place. The channels receive the current set even when count
// is 0, and buffer channels beyond those the filter holds are left alone.
void Biquad::filterChannels(juce::AudioBuffer<float>& buffer, int start, int count) noexcept
{
    for (auto& ch : channels)
        ch.coefficients = coefficients;
    if (count <= 0)
        return;
    const int numChannels = juce::jmin(buffer.getNumChannels(), (int) channels.size());
    if (filtersAsPair(buffer))
    {
        filterPair(buffer.getWritePointer(0, start), buffer.getWritePointer(1, start), count);
        return;
    }
    for (int c = 0; c < numChannels; ++c)
        channels[(size_t) c].processSamples(buffer.getWritePointer(c, start), count);
}

// Like filterChannels from sample 0, but lets the state fall to exactly 0 once the input is
// silent, after which zero input gives exactly zero output. Other orders, empty blocks and two
// channels sharing one memory block take the plain route, without the drop to rest.
void Biquad::filterChannelsToRest(juce::AudioBuffer<float>& buffer, int count, float restBelow) noexcept
{
    const int numChannels = juce::jmin(buffer.getNumChannels(), (int) channels.size());
    if (coefficients.order() != 2 || count <= 0
        || (numChannels == 2 && buffer.getReadPointer(0) == buffer.getReadPointer(1)))
    {
        filterChannels(buffer, 0, count);
        return;
    }
    for (auto& ch : channels)
        ch.coefficients = coefficients;
    takePairState();
    for (int ch = 0; ch < numChannels; ++ch)
    {
        // filterPair's steps, channel by channel: the same numbers.
        auto& state = channels[(size_t) ch].state;
        secondOrder<true>(buffer.getWritePointer(ch), count, coefficients.values.data(), state[0], state[1],
                          restBelow);
        state[0] = keptState(state[0]);
        state[1] = keptState(state[1]);
    }
}

// Channels sharing memory are excluded because the joint loop reads both inputs before writing
// either output. One after the other, the second channel filters what the first has written, a
// different result.
bool Biquad::filtersAsPair(const juce::AudioBuffer<float>& buffer) const noexcept
{
    return juce::jmin(buffer.getNumChannels(), (int) channels.size()) == 2 && coefficients.order() == 2
           && buffer.getReadPointer(0) != buffer.getReadPointer(1);
}

// Does for the routes that bypass processSamples what it does on a change of order: without it,
// state left by order 1 or 3 would enter a second-order recursion.
void Biquad::takePairState() noexcept
{
    for (auto& ch : channels)
        if (ch.order != 2)
        {
            ch.order = 2;
            ch.state.fill(0.0f);
        }
}

void Biquad::keepPairState(float l1, float l2, float r1, float r2) noexcept
{
    // The four at once, as processSamples keeps them.
    const __m128 kept = keptState(_mm_setr_ps(l1, l2, r1, r2));
    // The low half of the vector holds l1 and l2, the high half r1 and r2, so each store fills the
    // first two states of one channel.
    _mm_storel_pi(reinterpret_cast<__m64*>(channels[0].state.data()), kept);
    _mm_storeh_pi(reinterpret_cast<__m64*>(channels[1].state.data()), kept);
}

// Hands the state out as left 1, left 2, right 1, right 2, for a caller that runs the recursion
// itself. The filter's own copy is out of date until endPairSteps puts z back.
void Biquad::beginPairSteps(float (&z)[4]) noexcept
{
    takePairState();
    z[0] = channels[0].state[0];
    z[1] = channels[0].state[1];
    z[2] = channels[1].state[0];
    z[3] = channels[1].state[1];
}

void Biquad::endPairSteps(const float (&z)[4]) noexcept
{
    keepPairState(z[0], z[1], z[2], z[3]);
}

// Needs an order of 2 and two separate sample blocks, as filtersAsPair tests. It reads the
// filter's own set rather than the copies in the channels.
void Biquad::filterPair(float* left, float* right, int count) noexcept
{
    // Both channels in one loop, each exactly as processSamples filters it:
    // the two recursions are independent and overlap instead of running one
    // after the other.
    takePairState();
    const auto& c = coefficients.values;
    const float b0 = c[0], b1 = c[1], b2 = c[2], a1 = c[3], a2 = c[4];
    float l1 = channels[0].state[0], l2 = channels[0].state[1];
    float r1 = channels[1].state[0], r2 = channels[1].state[1];
    for (int i = 0; i < count; ++i)
    {
        const float xl = left[i], xr = right[i];
        const float yl = b0 * xl + l1, yr = b0 * xr + r1;
        l1 = b1 * xl - a1 * yl + l2;
        r1 = b1 * xr - a1 * yr + r2;
        l2 = b2 * xl - a2 * yl;
        r2 = b2 * xr - a2 * yr;
        left[i] = yl;
        right[i] = yr;
    }
    keepPairState(l1, l2, r1, r2);
}

// count is the number of filters, numSamples the length of each channel. Every filter must hold a
// second-order set, and none may occur twice: states are loaded before the loop and stored after
// it, so one occurrence would overwrite the other's result.
void Biquad::filterPairsTogether(Biquad* const* filters, float* const* left, float* const* right, int count,
                                 int numSamples) noexcept
{
    // Four filters' pairs side by side in two vectors of four lanes (left
    // and right channels), each lane with the operations of filterPair in
    // their order: the same numbers, eight recursions overlapping. A group of
    // fewer than four runs sample by sample through the same lanes.
    if (numSamples <= 0)
        return;
#if TQ_WIDE_VECTORS
    if (wideVectors)
    {
        // Up to 24 pairs at a time in wide lanes, the batches as even as
        // the groups of eight allow.
        constexpr int most = PairLanes::width / 2;
        // Rounds up, then shares out what is left at each batch. 50 filters make 3 batches of 16,
        // 17 and 17 rather than 24, 24 and 2.
        const int batches = (count + most - 1) / most;
        for (int first = 0, b = 0; b < batches; ++b)
        {
            const int here = (count - first) / (batches - b);
            const int rows = 2 * here;
            // 15 filters give 30 rows and so 4 groups, with lanes 30 and 31 as padding.
            const int groups = (rows + 7) / 8;
            PairLanes lanes;
            for (int r = 0; r < rows; ++r)
            {
                // Even rows are left channels and odd rows right ones: row 5 is the right channel
                // of the batch's third filter. takePairState runs on the even row, before either
                // state is read.
                auto* f = filters[first + r / 2];
                if (r % 2 == 0)
                    f->takePairState();
                lanes.data[r] = (r % 2 == 0 ? left : right)[first + r / 2];
                const auto& c = f->coefficients.values;
                lanes.b0[r] = c[0];
                lanes.b1[r] = c[1];
                lanes.b2[r] = c[2];
                lanes.a1[r] = c[3];
                lanes.a2[r] = c[4];
                lanes.z1[r] = f->channels[(size_t) (r % 2)].state[0];
                lanes.z2[r] = f->channels[(size_t) (r % 2)].state[1];
            }
            for (int r = rows; r < 8 * groups; ++r)
            {
                // The first lane of the last group is always a real one, so it is filled by now:
                // lanes 30 and 31 copy lane 24.
                const int copy = 8 * (r / 8);
                lanes.data[r] = lanes.data[copy];
                lanes.b0[r] = lanes.b0[copy];
                lanes.b1[r] = lanes.b1[copy];
                lanes.b2[r] = lanes.b2[copy];
                lanes.a1[r] = lanes.a1[copy];
                lanes.a2[r] = lanes.a2[copy];
                lanes.z1[r] = lanes.z1[copy];
                lanes.z2[r] = lanes.z2[copy];
            }
            // The group count is a template argument, so each size has its own function. A batch
            // has at most 48 rows, which leaves only 6 for the default.
            switch (groups)
            {
            case 1: filterLanesWide<1>(lanes, numSamples); break;
            case 2: filterLanesWide<2>(lanes, numSamples); break;
            case 3: filterLanesWide<3>(lanes, numSamples); break;
            case 4: filterLanesWide<4>(lanes, numSamples); break;
            case 5: filterLanesWide<5>(lanes, numSamples); break;
            default: filterLanesWide<6>(lanes, numSamples); break;
            }
            // Only real lanes go back to their filters; the padding is dropped.
            for (int k = 0; k < here; ++k)
                filters[first + k]->keepPairState(lanes.z1[2 * k], lanes.z2[2 * k], lanes.z1[2 * k + 1],
                                                  lanes.z2[2 * k + 1]);
            first += here;
        }
        return;
    }
#endif
    for (int first = 0; first < count; first += 4)
    {
        const int here = juce::jmin(4, count - first);
        // Lanes 0 to 3 are the left channels and 4 to 7 the right ones. Zero coefficients and
        // states let the lanes of a missing filter compute harmlessly.
        alignas(16) float lane[5][8] = {}, s1[8] = {}, s2[8] = {};
        float* data[8];
        for (int k = 0; k < 4; ++k)
        {
            if (k >= here)
            {
                data[k] = data[4 + k] = nullptr;
                continue;
            }
            auto* f = filters[first + k];
            f->takePairState();
            for (int j = 0; j < 5; ++j)
                lane[j][k] = lane[j][4 + k] = f->coefficients.values[(size_t) j];
            s1[k] = f->channels[0].state[0];
            s2[k] = f->channels[0].state[1];
            s1[4 + k] = f->channels[1].state[0];
            s2[4 + k] = f->channels[1].state[1];
            data[k] = left[first + k];
            data[4 + k] = right[first + k];
        }
        __m128 b0[2], b1[2], b2[2], a1[2], a2[2], z1[2], z2[2];
        for (int v = 0; v < 2; ++v)
        {
            b0[v] = _mm_load_ps(lane[0] + 4 * v);
            b1[v] = _mm_load_ps(lane[1] + 4 * v);
            b2[v] = _mm_load_ps(lane[2] + 4 * v);
            a1[v] = _mm_load_ps(lane[3] + 4 * v);
            a2[v] = _mm_load_ps(lane[4] + 4 * v);
            z1[v] = _mm_load_ps(s1 + 4 * v);
            z2[v] = _mm_load_ps(s2 + 4 * v);
        }
        const auto stepOne = [&](__m128 x, int v) noexcept {
            const __m128 y = _mm_add_ps(_mm_mul_ps(b0[v], x), z1[v]);
            z1[v] = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(b1[v], x), _mm_mul_ps(a1[v], y)), z2[v]);
            z2[v] = _mm_sub_ps(_mm_mul_ps(b2[v], x), _mm_mul_ps(a2[v], y));
            return y;
        };
        float* const* rows = data;
        // The block loop loads through all eight pointers, and a group of fewer than four filters
        // has null ones.
        const bool full = here == 4;
        int i = 0;
        if (full)
            for (; i + 4 <= numSamples; i += 4)
            {
                __m128 x[2][4];
                for (int v = 0; v < 2; ++v)
                {
                    for (int k = 0; k < 4; ++k)
                        x[v][k] = _mm_loadu_ps(rows[4 * v + k] + i);
                    // Before this x[v][k] holds four samples of filter k; after it x[v][t] holds
                    // sample t of four filters, the form one step needs. The second transposition
                    // restores the layout for storing.
                    _MM_TRANSPOSE4_PS(x[v][0], x[v][1], x[v][2], x[v][3]);
                }
                for (int t = 0; t < 4; ++t)
                    for (int v = 0; v < 2; ++v)
                        x[v][t] = stepOne(x[v][t], v);
                for (int v = 0; v < 2; ++v)
                {
                    _MM_TRANSPOSE4_PS(x[v][0], x[v][1], x[v][2], x[v][3]);
                    for (int k = 0; k < 4; ++k)
                        _mm_storeu_ps(rows[4 * v + k] + i, x[v][k]);
                }
            }
        // Takes the last numSamples % 4 samples of a full group, or all samples of a smaller one.
        // Null rows read as 0 and are not written.
        for (; i < numSamples; ++i)
            for (int v = 0; v < 2; ++v)
            {
                alignas(16) float in[4];
                for (int k = 0; k < 4; ++k)
                    in[k] = rows[4 * v + k] != nullptr ? rows[4 * v + k][i] : 0.0f;
                _mm_store_ps(in, stepOne(_mm_load_ps(in), v));
                for (int k = 0; k < 4; ++k)
                    if (rows[4 * v + k] != nullptr)
                        rows[4 * v + k][i] = in[k];
            }
        _mm_store_ps(s1, z1[0]);
        _mm_store_ps(s1 + 4, z1[1]);
        _mm_store_ps(s2, z2[0]);
        _mm_store_ps(s2 + 4, z2[1]);
        for (int k = 0; k < here; ++k)
            filters[first + k]->keepPairState(s1[k], s2[k], s1[4 + k], s2[4 + k]);
    }
}

// Uses the set as it stands, so updateCoefficients has to come first.
void Biquad::processBlock(juce::AudioBuffer<float>& buffer) noexcept
{
    filterChannels(buffer, 0, buffer.getNumSamples());
}

void Biquad::processRange(int& position, int end, RangeContext& context) noexcept
{
    // An empty range returns before prepareRange, so it uses up no step of the cutoff.
    if (end == position)
        return;

    // Only the part inside the buffer is filtered, yet position moves to end in full: for 512
    // samples, a range from 500 to 600 filters 12 and leaves position at 600.
    const int start = juce::jlimit(0, context.buffer.getNumSamples(), position);
    const int stop = juce::jlimit(start, context.buffer.getNumSamples(), end);

    prepareRange(context);
    filterChannels(context.buffer, start, stop - start);
    position = end;
}

void Biquad::prepareRange(RangeContext& context) noexcept
{
    // One value is taken per range, not per sample, so the cutoff is constant within a range and
    // how often it moves depends on how the block is divided.
    const float cutoff = context.cutoff.getNextValue();
    // The gain is set to 0, which the types up to allPass do not read.
    if (differs(cutoff, frequency) || differs(context.q, q) || gain != 0.0f)
        setParameters(cutoff, context.q, 0.0f);
    updateCoefficients();
}

// Applies none of the limits of updateCoefficients, so freq has to lie above 0 and below half the
// rate, and quality must not be 0.
void Biquad::makeLowPass(Coefficients& out, double rate, float freq, float quality) noexcept
{
    lowPassSet(out, (float) rate, freq, quality);
}
} // namespace TQ::Audio::Filters
