/*
 * Works in place on audio buffers: mixing, soft clipping, and walking a smoothed gain or pan
 * across a block. Each step of the walk draws one value from the smoother, applies an Operation to
 * a view sharing the buffer's channel pointers, and moves the position to the step's end.
 * applySmoothedGain drives this sample by sample while the smoother moves, then once for the rest.
 */
#include "plugin/audio/Buffers.h"

#include <cmath>

namespace TQ::Audio::Buffers
{
void addAllChannels(const juce::AudioBuffer<float>& source, juce::AudioBuffer<float>& destination, int start,
                    int numSamples)
{
    if (source.getNumChannels() == 0 || start < 0)
        return;
    // With start 100, 64 samples wanted, a source of 128 and a destination of 512, this gives
    // min(64, 28, 412) = 28. A start past either end gives a negative count, which the next test
    // catches.
    numSamples = std::min({numSamples, source.getNumSamples() - start, destination.getNumSamples() - start});
    if (numSamples <= 0 || source.hasBeenCleared())
        return;

    const int channels = std::min(source.getNumChannels(), destination.getNumChannels());
    // Read before the loop, as getWritePointer removes the cleared mark and later channels would
    // then take the add path.
    const bool overwrite = destination.hasBeenCleared();
    for (int c = 0; c < channels; ++c)
    {
        auto* out = destination.getWritePointer(c, start);
        const auto* in = source.getReadPointer(c, start);
        if (overwrite)
            juce::FloatVectorOperations::copy(out, in, numSamples);
        else
            juce::FloatVectorOperations::add(out, in, numSamples);
    }
}

void clip(juce::AudioBuffer<float>& buffer, float limit)
{
    const int n = buffer.getNumSamples();
    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        float* data = buffer.getWritePointer(c);
        // Written as a negation so that a NaN limit also lands here and never reaches the
        // division.
        if (!(limit > 0.0f))
        {
            // The limit towards zero: every sound at full level.
            for (int i = 0; i < n; ++i)
                data[i] = data[i] > 0.0f ? 1.0f : (data[i] < 0.0f ? -1.0f : 0.0f);
            continue;
        }
        const float scale = 1.0f / limit;
        for (int i = 0; i < n; ++i)
        {
            const float u = juce::jlimit(-limit, limit, data[i]) * scale;
            // With limit 0.5, a sample of 0.25 gives u = 0.5 and 0.75 − 0.0625 = 0.6875.
            data[i] = 1.5f * u - 0.5f * u * u * u;
        }
    }
    buffer.setNotClear();
}

void applyGain(juce::AudioBuffer<float>& view, float value)
{
    if (view.getNumChannels() == 0 || view.hasBeenCleared())
        return;
    for (int c = 0; c < view.getNumChannels(); ++c)
        juce::FloatVectorOperations::multiply(view.getWritePointer(c), value, view.getNumSamples());
}

void applyPan(juce::AudioBuffer<float>& view, float value)
{
    if (view.getNumChannels() < 2)
        return;
    // The squares of cosine and sine sum to 1, so total power stays level across the pan.
    const float angle = value * 1.5707964f;
    juce::FloatVectorOperations::multiply(view.getWritePointer(0), std::cos(angle), view.getNumSamples());
    juce::FloatVectorOperations::multiply(view.getWritePointer(1), std::sin(angle), view.getNumSamples());
}

namespace
{
void applySegment(int& position, int end, RampContext& context, Operation operation)
{
    if (end == position)
        return;
    auto& buffer = context.buffer;
    // The view writes through shared pointers and cannot update this buffer's own cleared mark.
    buffer.setNotClear();
    const int length = std::max(end, position) - position;
    juce::AudioBuffer<float> view(buffer.getArrayOfWritePointers(), buffer.getNumChannels(), position, length);
    operation(view, context.smoothed.getNextValue());
    position = end;
}
} // namespace

void applyRampSegment(int& position, int end, RampContext& context)
{
    applySegment(position, end, context, context.operation);
}

void applyPanSegment(int& position, int end, RampContext& context)
{
    applySegment(position, end, context, applyPan);
}

void applySmoothedGain(juce::SmoothedValue<float>& smoothed, juce::AudioBuffer<float>& buffer, float target)
{
    smoothed.setTargetValue(target);
    RampContext context{buffer, applyGain, smoothed};
    const int n = buffer.getNumSamples();
    int position = 0;
    // The pass with i = 0 is empty and draws no value. With n = 4 and a ramp of 2 steps, i = 1 and
    // i = 2 treat samples 0 and 1, then the last call gives samples 2 and 3 the target.
    for (int i = 0; i < n && smoothed.isSmoothing(); ++i)
        applyRampSegment(position, i, context);
    applyRampSegment(position, n, context);
}
} // namespace TQ::Audio::Buffers
