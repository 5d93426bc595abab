#include "sampler/master/SendStages.h"

#include "sampler/master/BufferView.h"

#include "sampler/filters/Silence.h"
#include "sampler/filters/WideVectors.h"

#include <cmath>

#include <emmintrin.h>

namespace TQ::Audio::DrumSampler
{
namespace
{
constexpr float shaperScale = 1.5707964f;
constexpr float shaperDrive = 0.50999999f;
// Below this, a drive filter's state on a silent input is taken as at rest.
constexpr float restLevel = 1.0e-8f;

bool holdsNothing(const Filters::Biquad& filter) noexcept
{
    for (int c = 0; c < 2; ++c)
        for (float s : filter.getChannel(c).state)
            if (!(s == 0.0f))
                return false;
    return true;
}

#if TQ_WIDE_VECTORS
// data[i] = (data[i] · makeUp) · gain, then out[i] += data[i] when out is
// given: eight samples a step, the same products and sum as the passes of
// applyGain, LinearRamp::applyGain and addFrom. Returns the samples done, a
// multiple of 8. Makes no calls.
template <bool withOut>
__attribute__((target("avx"))) int scaleAndAddWide(float* data, float* out, float makeUp, float gain,
                                                   int numSamples) noexcept
{
    const __m256 m = _mm256_set1_ps(makeUp), g = _mm256_set1_ps(gain);
    int i = 0;
    for (; i + 8 <= numSamples; i += 8)
    {
        const __m256 y = _mm256_mul_ps(_mm256_mul_ps(_mm256_loadu_ps(data + i), m), g);
        _mm256_storeu_ps(data + i, y);
        if constexpr (withOut)
            _mm256_storeu_ps(out + i, _mm256_add_ps(_mm256_loadu_ps(out + i), y));
    }
    _mm256_zeroupper();
    return i;
}
#endif

// scaleAndAddWide for any processor, and the samples it leaves.
void scaleAndAdd(float* data, float* out, float makeUp, float gain, int numSamples) noexcept
{
    int i = 0;
#if TQ_WIDE_VECTORS
    if (wideVectors)
        i = out != nullptr ? scaleAndAddWide<true>(data, out, makeUp, gain, numSamples)
                           : scaleAndAddWide<false>(data, out, makeUp, gain, numSamples);
#endif
    const __m128 m = _mm_set1_ps(makeUp), g = _mm_set1_ps(gain);
    for (; i + 4 <= numSamples; i += 4)
    {
        const __m128 y = _mm_mul_ps(_mm_mul_ps(_mm_loadu_ps(data + i), m), g);
        _mm_storeu_ps(data + i, y);
        if (out != nullptr)
            _mm_storeu_ps(out + i, _mm_add_ps(_mm_loadu_ps(out + i), y));
    }
    for (; i < numSamples; ++i)
    {
        data[i] = (data[i] * makeUp) * gain;
        if (out != nullptr)
            out[i] += data[i];
    }
}
} // namespace

SendStages::SendStages()
{
    // The room and the plate run one after the other: their tails' transforms
    // are spread over different blocks.
    room.setTailStagger(0, 2);
    plate.setTailStagger(1, 2);
    plate.loadImpulseResponse(plateResponse);
    room.loadImpulseResponse(roomResponse);
    driveConvolver.loadImpulseResponse(driveResponse);
    driveHighPass.setType(Filters::Biquad::highPass);
    driveDcBlock.setType(Filters::Biquad::highPass);
    driveLowPass.setType(Filters::Biquad::lowPass);
}

void SendStages::prepare(int numChannels, double sampleRate, int blockSize)
{
    for (auto& bus : buses)
        bus.prepare(numChannels, sampleRate, blockSize);

    const juce::dsp::ProcessSpec spec{sampleRate, (juce::uint32) juce::jmax(1, blockSize),
                                      (juce::uint32) juce::jmax(0, numChannels)};
    plate.prepare(spec);
    room.prepare(spec);
    driveConvolver.prepare(spec);
    // Preparing starts from silence, as the rebuilt convolvers do.
    for (auto* filter : {&driveHighPass, &driveDcBlock, &driveLowPass})
    {
        filter->setSampleRate(sampleRate);
        filter->clearState();
    }
    driveGain.setSampleRate(sampleRate);
    resting.fill(false);
}

void SendStages::setLevels(float roomLevel, float plateLevel, float driveLevel) noexcept
{
    buses[roomBus].level = roomLevel;
    buses[plateBus].level = plateLevel;
    buses[driveBus].level = driveLevel;
}

std::array<juce::AudioBuffer<float>*, SendStages::numBuses> SendStages::getBuffers() noexcept
{
    return {&buses[0].buffer, &buses[1].buffer, &buses[2].buffer, &buses[3].buffer};
}

void SendStages::clear(int numSamples) noexcept
{
    for (auto& bus : buses)
    {
        const int n = juce::jmin(numSamples, bus.buffer.getNumSamples());
        if (n == bus.buffer.getNumSamples())
            bus.buffer.clear();
        else if (n > 0)
            bus.buffer.clear(0, n);
    }
}

float SendStages::clipLimit(float drive) noexcept
{
    const float g = (1.0f - drive) * 60.0f - 60.0f;
    return g > -100.0f ? std::pow(10.0f, g * 0.05f) : 0.0f;
}

template <typename HoldsNothing>
bool SendStages::mayRest(int index, const juce::AudioBuffer<float>& bus, HoldsNothing state) noexcept
{
    bool& rests = resting[(size_t) index];
    if (skipsSilence)
    {
        bool silent = true;
        for (int c = 0; c < bus.getNumChannels() && silent; ++c)
            silent = Filters::isSilent(bus.getReadPointer(c), (size_t) bus.getNumSamples());
        // A stage that skipped stays as empty as it was; one that ran is
        // looked at again.
        if (silent)
        {
            if (!rests)
                rests = state();
            return rests;
        }
    }
    rests = false;
    return false;
}

bool SendStages::runReverb(int index, Filters::IRConvolver& convolver, juce::AudioBuffer<float>& bus) noexcept
{
    // Without a response (or before a usable rate) the send would otherwise
    // come back dry, a second copy of the pads: the reverb stays silent.
    if (!convolver.hasBackEnd())
    {
        bus.clear();
        return false;
    }
    if (mayRest(index, bus, [&] { return convolver.holdsNoSignal(); }))
    {
        convolver.skipSilence(bus);
        return false;
    }
    convolver.process(bus);
    return true;
}

void SendStages::runDrive(juce::AudioBuffer<float>& bus, float drive, float highCut) noexcept
{
    const int n = bus.getNumSamples();
    const int channels = bus.getNumChannels();

    driveHighPass.setParameters(380.0f, 0.5f, 1.0f);
    driveHighPass.updateCoefficients();
    driveGain.setTarget(driveGainTarget);
    driveDcBlock.setParameters(8.0f, 1.0f, 0.0f);
    driveDcBlock.updateCoefficients();
    driveLowPass.setParameters(lowPassFrequency(highCut), 0.3f, 1.0f);
    driveLowPass.updateCoefficients();

    const bool rests = mayRest(driveBus, bus, [this] {
        return holdsNothing(driveHighPass) && holdsNothing(driveDcBlock) && holdsNothing(driveLowPass)
               && driveConvolver.holdsNoSignal();
    });
    if (rests)
    {
        // Zeros through zero states give zeros: only the filters' coefficient
        // sets, the gain ramp and the convolver's positions move on.
        for (auto* filter : {&driveHighPass, &driveDcBlock, &driveLowPass})
            filter->filterChannels(bus, 0, 0);
        for (int i = 0; i < n && driveGain.isMoving(); ++i)
            driveGain.next();
        driveConvolver.skipSilence(bus);
        return;
    }

    driveHighPass.filterChannelsToRest(bus, n, restLevel);
    driveGain.applyGain(bus, n);

    for (int c = 0; c < channels; ++c)
    {
        float* data = bus.getWritePointer(c);
        for (int i = 0; i < n; ++i)
            data[i] = std::atan(data[i] * shaperDrive * shaperScale) / shaperScale;
    }

    driveDcBlock.filterChannelsToRest(bus, n, restLevel);

    const float limit = clipLimit(drive);
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::clip(bus.getWritePointer(c), bus.getReadPointer(c), -limit, limit, n);

    driveLowPass.filterChannelsToRest(bus, n, restLevel);

    // The response only colours the drive; without it the chain still plays.
    driveConvolver.process(bus);
}

void SendStages::process(juce::AudioBuffer<float>& main, int numSamples, float drive, float highCut) noexcept
{
    std::array<float, numBuses> makeUp;
    makeUp.fill(1.0f);
    auto roomView = BufferView::of(buses[roomBus].buffer, numSamples);
    if (runReverb(roomBus, room, roomView))
        makeUp[roomBus] = roomMakeUp;
    auto plateView = BufferView::of(buses[plateBus].buffer, numSamples);
    if (runReverb(plateBus, plate, plateView))
        makeUp[plateBus] = plateMakeUp;
    auto driveView = BufferView::of(buses[driveBus].buffer, numSamples);
    runDrive(driveView, drive, highCut);

    for (int b = 0; b < numBuses; ++b)
    {
        auto& bus = buses[(size_t) b];
        auto view = BufferView::of(bus.buffer, numSamples);
        mixReturn(view, makeUp[(size_t) b], bus.outputGain, bus.level, main);
    }
}

void SendStages::mixReturn(juce::AudioBuffer<float>& bus, float makeUp, LinearRamp& outputGain, float level,
                           juce::AudioBuffer<float>& main) noexcept
{
    const int n = bus.getNumSamples();
    outputGain.setTarget(level);
    // Decided before the gain moves, so that the last block of a fade to
    // silence is still mixed in rather than cut off.
    const bool silent = outputGain.current() == 0.0f && !outputGain.isMoving();
    const int channels = juce::jmin(main.getNumChannels(), bus.getNumChannels());
    if (!silent && !outputGain.isMoving() && !bus.hasBeenCleared() && !main.hasBeenCleared()
        && main.getNumSamples() >= n)
    {
        // A factor of 1 gives the bits of leaving it out.
        for (int c = 0; c < bus.getNumChannels(); ++c)
            scaleAndAdd(bus.getWritePointer(c), c < channels ? main.getWritePointer(c) : nullptr, makeUp,
                        outputGain.current(), n);
        return;
    }
    if (makeUp != 1.0f)
        bus.applyGain(makeUp);
    outputGain.applyGain(bus, n);
    if (silent)
        return; // nothing of this bus reaches the output
    for (int c = 0; c < channels; ++c)
        main.addFrom(c, 0, bus, c, 0, juce::jmin(n, main.getNumSamples()));
}
} // namespace TQ::Audio::DrumSampler
