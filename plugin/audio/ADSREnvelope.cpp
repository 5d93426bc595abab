#include "plugin/audio/ADSREnvelope.h"

#include "plugin/audio/WideVectors.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include <emmintrin.h>

namespace TQ::Audio
{
namespace
{
// A stage moves its level by a constant rate, one rounded float addition per
// sample: l = l - rate (falling) or l = l + rate (rising). While l stays in
// one binade, every such sum lands on the same grid and rounds the same way,
// so the level falls (or rises) by one constant step: the values of a whole
// run are l ± k·step, each exact in float. These helpers write such runs
// four values at a time and do the steps that cross a binade one by one,
// giving exactly the values of the sample-by-sample loop. They stop before
// the first value that would reach `limit` (the loop's stage end), leaving
// that step to the loop; they also leave to it whatever they cannot prove
// (ties of the rounding, tiny levels).
#if TQ_WIDE_VECTORS
// The run's values l ∓ k·step, k = 1 … count, eight at a time in the wide
// registers, each lane as in the four-wide loop (k exact in float, one
// product and one sum). Returns the values written, a multiple of 8. Makes
// no calls.
template <bool falling>
__attribute__((target("avx"))) int writeRunWide(float* o, float l, float step, int count) noexcept
{
    const __m256 base = _mm256_set1_ps(l), delta = _mm256_set1_ps(step), eight = _mm256_set1_ps(8.0f);
    __m256 index = _mm256_setr_ps(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f);
    int k = 0;
    for (; k + 8 <= count; k += 8)
    {
        const __m256 moved = _mm256_mul_ps(index, delta);
        _mm256_storeu_ps(o + k, falling ? _mm256_sub_ps(base, moved) : _mm256_add_ps(base, moved));
        index = _mm256_add_ps(index, eight);
    }
    return k;
}
#endif

// run: where the caller takes long runs as they are, a run of at least
// `shortest` values is handed over there (count > 0) instead of written, the
// level moved past it, and the function returns the values written before it.
// memo: the run last taken and how far it still reaches; a run that starts
// where that one stopped (the same level, rate, limit and direction) goes on
// by what it says instead of being worked out again, and every run taken
// leaves it for the next.
template <bool falling>
int runStage(float& level, float rate, float limit, float* out, int n, ADSREnvelope::Run* run,
             ADSREnvelope::RunMemo& memo) noexcept
{
    constexpr int shortest = 8; // shorter runs are left to the loop
    int done = 0;
    while (n - done >= shortest)
    {
        const float l = level;
        if (!(l >= 1.0e-30f) || !(l <= 1.0e30f) || !(rate > 0.0f) || !(rate <= 1.0e30f))
            break;
        double step = 0.0;
        int reach = 0; // the values of the run from l on, at most 2^24
        if (memo.steps >= shortest && memo.level == l && memo.rate == rate && memo.limit == limit
            && memo.falling == falling)
        {
            // Every value up to the run's reach stays in the binade and inside
            // the limit (the checks below, in exact arithmetic, say the same
            // of each), so this is the run they would find.
            step = (double) memo.step;
            reach = memo.steps;
        }
        else
        {
            // l in [low, 2·low), where floats lie one grid step apart: both are
            // powers of two made from l's exponent field (l is normal here).
            const auto exponent = (std::uint64_t) (std::bit_cast<std::uint32_t>(l) >> 23);
            const double low = std::bit_cast<double>((exponent - 127 + 1023) << 52), high = 2.0 * low;
            // 1 / grid, a power of two as well: multiplying by it is the exact
            // division, without the divider's latency.
            const double perGrid = std::bit_cast<double>((150 - exponent + 1023) << 52);

            const float next = falling ? l - rate : l + rate;
            if (falling ? !(next > limit) : !(next < limit))
                break;
            const double exact = falling ? (double) l - (double) rate : (double) l + (double) rate;
            if (falling ? exact < low : exact >= high)
            {
                // This step leaves the binade: taken as the loop takes it.
                out[done++] = next;
                level = next;
                continue;
            }
            // Within the binade the rate is below 2^23 grid steps, so the
            // truncation is its floor.
            const double units = (double) rate * perGrid;
            if (units - (double) (std::int64_t) units == 0.5)
                break; // a tie: the rounding may alternate
            step = falling ? (double) l - (double) next : (double) next - (double) l;
            if (step == 0.0)
            {
                // The rate is below half a grid step: the level stays.
                std::fill(out + done, out + n, l);
                return n;
            }

            // Steps k = 0 … m − 1 from l − k·step stay in the binade, and each
            // result lies strictly inside the limit (all of this exact in double).
            const auto inBinade = [&](double k) {
                return falling ? (double) l - k * step - (double) rate >= low
                               : (double) l + k * step + (double) rate < high;
            };
            const auto inside = [&](double k) {
                return falling ? (double) l - k * step > (double) limit : (double) l + k * step < (double) limit;
            };
            const double room =
                falling ? ((double) l - (double) rate - low) / step : (high - (double) rate - (double) l) / step;
            const double toLimit = falling ? ((double) l - (double) limit) / step : ((double) limit - (double) l) / step;
            // Both clamped first, so truncations are floors; the run may reach
            // past this block (the memo keeps the rest).
            constexpr double most = 16777216.0;
            const auto below = [](double x) { return (double) (int) juce::jlimit(0.0, most, x) + 1.0; };
            double m = juce::jmin(below(room), below(toLimit), most);
            while (m > 0.0 && !(inBinade(m - 1.0) && inside(m)))
                m -= 1.0;
            reach = (int) m;
        }
        const int count = juce::jmin(reach, n - done);
        if (count < shortest)
        {
            if (count <= 0)
                break;
            // Too short to bother: the next steps one by one.
            for (int k = 0; k < count; ++k)
            {
                level = falling ? level - rate : level + rate;
                out[done++] = level;
            }
            continue;
        }

        if (run != nullptr)
        {
            // The run's values as the loops below would write them: l ∓ k·step.
            run->level = l;
            run->step = falling ? -(float) step : (float) step;
            run->count = count;
            level = falling ? l - (float) count * (float) step : l + (float) count * (float) step;
            memo = {level, rate, limit, (float) step, falling, reach - count};
            return done;
        }
        const __m128 base = _mm_set1_ps(l), delta = _mm_set1_ps((float) step);
        float* o = out + done;
        int k = 0;
#if TQ_WIDE_VECTORS
        if (wideVectors)
            k = writeRunWide<falling>(o, l, (float) step, count);
#endif
        __m128 index = _mm_add_ps(_mm_setr_ps(1.0f, 2.0f, 3.0f, 4.0f), _mm_set1_ps((float) k));
        const __m128 four = _mm_set1_ps(4.0f);
        for (; k + 4 <= count; k += 4)
        {
            const __m128 moved = _mm_mul_ps(index, delta);
            _mm_storeu_ps(o + k, falling ? _mm_sub_ps(base, moved) : _mm_add_ps(base, moved));
            index = _mm_add_ps(index, four);
        }
        for (; k < count; ++k)
            o[k] = falling ? l - (float) (k + 1) * (float) step : l + (float) (k + 1) * (float) step;
        level = o[count - 1];
        memo = {level, rate, limit, (float) step, falling, reach - count};
        done += count;
    }
    return done;
}
} // namespace
void ADSREnvelope::goIdle()
{
    state = idle;
    sustainCount = 0;
    level = 0.0f;
}

void ADSREnvelope::recalculate()
{
    const auto& p = parameters;
    attackRate = p.attack > 0.0f ? float(1.0 / (double(p.attack) * sampleRate)) : -1.0f;
    decayRate = p.decay > 0.0f ? float((1.0 - double(p.sustain)) / (double(p.decay) * sampleRate)) : -1.0f;
    releaseRate = p.release > 0.0f ? float(double(p.sustain) / (double(p.release) * sampleRate)) : -1.0f;
    holdSamples = int(sampleRate * double(p.hold));

    if (state == attack && attackRate <= 0.0f)
        state = decayRate > 0.0f ? decay : sustain;
    if (state == decay && (decayRate <= 0.0f || level <= p.sustain))
        state = sustain;
    if (state == release && releaseRate <= 0.0f)
    {
        goIdle();
        held = false;
    }
    if (state == sustain && !held && sustainCount >= holdSamples)
    {
        if (releaseRate > 0.0f)
            state = release;
        else
            goIdle();
    }
}

void ADSREnvelope::noteOn()
{
    recalculate();
    held = true;
    sustainCount = 0;
    level = 0.0f;
    if (attackRate > 0.0f)
    {
        state = attack;
    }
    else if (decayRate > 0.0f)
    {
        level = 1.0f;
        state = decay;
    }
    else
    {
        level = parameters.sustain;
        state = sustain;
    }
}

void ADSREnvelope::noteOff()
{
    if (state != idle && held && !parameters.oneShot)
    {
        const float releaseTime = parameters.release;
        if (sustainCount < holdSamples)
        {
            // The release waits for the hold time and then falls from the
            // sustain level the envelope holds meanwhile, in the release time.
            // (A rate taken from the level reached so far would stretch it, or
            // cut the sound dead when the note ended before any attack.)
            state = sustain;
            if (releaseTime > 0.0f)
                releaseRate = float(double(parameters.sustain) / sampleRate / double(releaseTime));
        }
        else if (releaseTime > 0.0f)
        {
            releaseRate = float(double(level) / sampleRate / double(releaseTime));
            state = release;
        }
        else
        {
            goIdle();
        }
    }
    held = false;
}

float ADSREnvelope::getNextSample()
{
    switch (state)
    {
    case attack:
        level += attackRate;
        if (level >= 1.0f)
        {
            level = 1.0f;
            state = decayRate > 0.0f ? decay : sustain;
            return 1.0f;
        }
        return level;
    case decay:
        level -= decayRate;
        if (level <= parameters.sustain)
        {
            level = parameters.sustain;
            state = sustain;
            return level;
        }
        return level;
    case sustain:
        ++sustainCount;
        level = parameters.sustain;
        if ((!held || parameters.oneShot) && sustainCount >= holdSamples)
        {
            held = false;
            if (releaseRate > 0.0f)
            {
                state = release;
                return level;
            }
            goIdle();
            return 0.0f;
        }
        return level;
    case release:
        level -= releaseRate;
        if (level <= 0.0f)
        {
            goIdle();
            held = false;
            return 0.0f;
        }
        return level;
    default:
        return 0.0f;
    }
}

void ADSREnvelope::fill(float* out, int n)
{
    fillPart(out, n, nullptr);
}

int ADSREnvelope::fillUntilRun(float* out, int n, Run& run)
{
    run.count = 0;
    return fillPart(out, n, &run);
}

int ADSREnvelope::fillPart(float* out, int n, Run* run)
{
    int j = 0;
    while (j < n)
    {
        switch (state)
        {
        case attack:
        {
            j += runStage<false>(level, attackRate, 1.0f, out + j, n - j, run, memo);
            if (run != nullptr && run->count > 0)
                return j;
            float l = level;
            const float rate = attackRate;
            for (; j < n; ++j)
            {
                l += rate;
                if (l >= 1.0f)
                    break;
                out[j] = l;
            }
            if (j < n)
            {
                l = 1.0f;
                state = decayRate > 0.0f ? decay : sustain;
                out[j++] = 1.0f;
            }
            level = l;
            break;
        }
        case decay:
        {
            j += runStage<true>(level, decayRate, parameters.sustain, out + j, n - j, run, memo);
            if (run != nullptr && run->count > 0)
                return j;
            float l = level;
            const float rate = decayRate, floor = parameters.sustain;
            for (; j < n; ++j)
            {
                l -= rate;
                if (l <= floor)
                    break;
                out[j] = l;
            }
            if (j < n)
            {
                l = floor;
                state = sustain;
                out[j++] = l;
            }
            level = l;
            break;
        }
        case sustain:
        {
            const float s = parameters.sustain;
            level = s;
            if (held && !parameters.oneShot)
            {
                // Held: the level stays until a note-off, which comes between blocks.
                sustainCount += n - j;
                juce::FloatVectorOperations::fill(out + j, s, n - j);
                j = n;
                break;
            }
            // Counting towards the end of the hold time.
            const int left = holdSamples - sustainCount;
            const int run = juce::jlimit(0, n - j, left - 1);
            juce::FloatVectorOperations::fill(out + j, s, run);
            sustainCount += run;
            j += run;
            if (j < n)
            {
                ++sustainCount;
                held = false;
                if (releaseRate > 0.0f)
                {
                    state = release;
                    out[j++] = s;
                }
                else
                {
                    goIdle();
                    out[j++] = 0.0f;
                }
            }
            break;
        }
        case release:
        {
            j += runStage<true>(level, releaseRate, 0.0f, out + j, n - j, run, memo);
            if (run != nullptr && run->count > 0)
                return j;
            float l = level;
            const float rate = releaseRate;
            for (; j < n; ++j)
            {
                l -= rate;
                if (l <= 0.0f)
                    break;
                out[j] = l;
            }
            level = l;
            if (j < n)
            {
                goIdle();
                held = false;
                out[j++] = 0.0f;
            }
            break;
        }
        default:
            juce::FloatVectorOperations::clear(out + j, n - j);
            j = n;
            break;
        }
    }
    return j;
}

bool ADSREnvelope::holds(int n, float& value) noexcept
{
    // fill's held sustain, which covers the whole block.
    if (state != sustain || !held || parameters.oneShot || n <= 0)
        return false;
    level = parameters.sustain;
    sustainCount += n;
    value = level;
    return true;
}

void ADSREnvelope::applyTo(juce::AudioBuffer<float>& buffer)
{
    if (state == idle)
    {
        if (!buffer.hasBeenCleared())
            buffer.clear();
        return;
    }
    const int channels = buffer.getNumChannels();
    if (channels > 0)
        buffer.setNotClear();
    float value = 0.0f;
    if (holds(buffer.getNumSamples(), value))
    {
        // The same products as by a block of that value.
        for (int c = 0; c < channels; ++c)
            juce::FloatVectorOperations::multiply(buffer.getWritePointer(c), value, buffer.getNumSamples());
        return;
    }
    constexpr int chunk = 256;
    float values[chunk];
    for (int start = 0; start < buffer.getNumSamples(); start += chunk)
    {
        const int n = juce::jmin(chunk, buffer.getNumSamples() - start);
        fill(values, n);
        for (int c = 0; c < channels; ++c)
            juce::FloatVectorOperations::multiply(buffer.getWritePointer(c, start), values, n);
    }
}
} // namespace TQ::Audio
