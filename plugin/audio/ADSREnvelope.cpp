#include "plugin/audio/ADSREnvelope.h"

#include <algorithm>

namespace TQ::Audio
{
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
    int j = 0;
    while (j < n)
    {
        switch (state)
        {
        case attack:
        {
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
                std::fill(out + j, out + n, s);
                j = n;
                break;
            }
            // Counting towards the end of the hold time.
            const int left = holdSamples - sustainCount;
            const int run = juce::jlimit(0, n - j, left - 1);
            std::fill(out + j, out + j + run, s);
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
            std::fill(out + j, out + n, 0.0f);
            j = n;
            break;
        }
    }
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
