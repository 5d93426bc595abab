#include "sampler/master/MasterStages.h"

#include "sampler/filters/WideVectors.h"

#include <cmath>
#include <type_traits>

namespace TQ::Audio::DrumSampler
{
void MasterStages::prepare(double sampleRate, int blockSize, const Values& startAt)
{
    gain.setSampleRate(sampleRate);
    crusher.prepare(2);
    compressor.prepare(sampleRate, blockSize, 2);
    this->startAt(startAt);
}

void MasterStages::startAt(const Values& values) noexcept
{
    gain.jumpTo(values.gain);
    compressor.restart(values.compressor);
}

void MasterStages::prepare(double sampleRate, int blockSize)
{
    prepare(sampleRate, blockSize, Values{});
}

void MasterStages::process(juce::AudioBuffer<float>& main, int numSamples, const Values& values, bool masterOn) noexcept
{
    numSamples = juce::jlimit(0, main.getNumSamples(), numSamples);
    if (!processInOneLoop(main, numSamples, values, masterOn, nullptr))
        processStepByStep(main, numSamples, values, masterOn);
}

bool MasterStages::process(juce::AudioBuffer<float>& main, int numSamples, const Values& values, bool masterOn,
                           float (&squares)[2]) noexcept
{
    numSamples = juce::jlimit(0, main.getNumSamples(), numSamples);
    if (processInOneLoop(main, numSamples, values, masterOn, numSamples == main.getNumSamples() ? squares : nullptr))
        return numSamples == main.getNumSamples();
    processStepByStep(main, numSamples, values, masterOn);
    return false;
}

void MasterStages::processStepByStep(juce::AudioBuffer<float>& main, int numSamples, const Values& values,
                                     bool masterOn) noexcept
{
    numSamples = juce::jlimit(0, main.getNumSamples(), numSamples);
    if (masterOn)
    {
        compressor.process(main, numSamples, values.compressor);
        crusher.process(main, 0, numSamples, values.crush);
        if (filterRuns(values))
        {
            filter.setParameters(values.filterCutoff, values.filterResonance);
            filter.process(main, 0, numSamples);
        }
    }
    gain.setTarget(values.gain);
    gain.applyGain(main, numSamples);
}

namespace
{
// A ramp's factor for the next sample, as LinearRamp::applyGain takes it:
// the next value while it moves, then the settled value, which is left out
// (the sample kept as it is) when it is 1.
struct Factor
{
    LinearRamp* ramp = nullptr;

    // x · factor in lanes 0 and 1, or x.
    __m128 apply(__m128 x) noexcept
    {
        if (ramp == nullptr)
            return x;
        if (ramp->isMoving())
            return _mm_mul_ps(x, _mm_set1_ps(ramp->next()));
        const float settled = ramp->current();
        return settled != 1.0f ? _mm_mul_ps(x, _mm_set1_ps(settled)) : x;
    }
};

// What one loop carries from sample to sample.
struct Chain
{
    __m128 envelope; // the compressor's detectors in lanes 0 and 1
    Compressor::Curve curve;
    Factor makeUp, gain;
    bool quantises;
    float half, step;
    Filters::StateVariableFilter::Stereo filter;
    __m128 squares; // the output's sums of squares in lanes 0 and 1
};

// BitCrusher::quantiseFour with the rounding in one instruction, as the
// crusher's eight-wide pass rounds: for processors with the wider registers
// (which all have it). Written out, as the build's target lacks it.
inline __m128 quantiseRounding(__m128 x, __m128 half, __m128 step) noexcept
{
    const __m128 one = _mm_set1_ps(1.0f);
    __m128 v = _mm_mul_ps(_mm_add_ps(x, one), half);
    asm("roundps $12, %[v], %[v]" : [v] "+x"(v)); // the current mode, no exceptions
    return _mm_sub_ps(_mm_mul_ps(v, step), one);
}

// The detector's constants in lanes.
struct Detector
{
    __m128 signBit, attack, release, threshold;

    explicit Detector(const Compressor::Curve& c) noexcept
        : signBit(_mm_set1_ps(-0.0f)), attack(_mm_set1_ps(c.attack)), release(_mm_set1_ps(c.release)),
          threshold(_mm_set1_ps(c.threshold))
    {
    }

    // y = level + (level > y ? attack : release) · (y − level) for lanes 0
    // and 1; true where a lane's y is at or above the threshold.
    bool step(__m128& y, __m128 x) const noexcept
    {
        const __m128 level = _mm_andnot_ps(signBit, x);
        const __m128 rising = _mm_cmpgt_ps(level, y);
        const __m128 coefficient = _mm_or_ps(_mm_and_ps(rising, attack), _mm_andnot_ps(rising, release));
        y = _mm_add_ps(level, _mm_mul_ps(coefficient, _mm_sub_ps(y, level)));
        return (_mm_movemask_ps(_mm_cmpnlt_ps(y, threshold)) & 3) != 0;
    }
};

inline __m128 loadPair(const float* left, const float* right, int i) noexcept
{
    return _mm_unpacklo_ps(_mm_load_ss(left + i), _mm_load_ss(right + i));
}

inline void storePair(float* left, float* right, int i, __m128 x) noexcept
{
    _mm_store_ss(left + i, x);
    _mm_store_ss(right + i, _mm_shuffle_ps(x, x, _MM_SHUFFLE(1, 1, 1, 1)));
}

// Samples from..to through every stage in turn, one sample at a time, so
// that the detector's chain and the filter's overlap. Stops at a sample whose
// detector reaches the threshold, before anything after the detector is done
// to it, and returns it (to at the end). Each stage does the operations of
// its own pass, in their order. Makes no calls.
template <bool compresses, bool filters, bool squares, bool rampsMove, bool rounds>
int runChain(Chain& chain, float* left, float* right, int from, int to) noexcept
{
    // Ramps that do not move for the whole run: their factors held here.
    const auto settled = [](const Factor& f, bool& applies)
    {
        applies = f.ramp != nullptr && f.ramp->current() != 1.0f;
        return _mm_set1_ps(applies ? f.ramp->current() : 1.0f);
    };
    bool makeUpApplies = false, gainApplies = false;
    const __m128 makeUp = settled(chain.makeUp, makeUpApplies), gain = settled(chain.gain, gainApplies);
    const bool quantises = chain.quantises;
    __m128 y = chain.envelope;
    const Detector detector(chain.curve);
    const __m128 half = _mm_set1_ps(chain.half), step = _mm_set1_ps(chain.step);
    auto filter = chain.filter;
    __m128 sums = chain.squares;
    int i = from;
    for (; i < to; ++i)
    {
        if (compresses && detector.step(y, loadPair(left, right, i)))
            break;
        __m128 x = loadPair(left, right, i);
        if (rampsMove)
            x = chain.makeUp.apply(x);
        else if (makeUpApplies)
            x = _mm_mul_ps(x, makeUp);
        if (quantises)
            x = rounds ? quantiseRounding(x, half, step) : BitCrusher::quantiseFour(x, half, step);
        if (filters)
            x = filter.step<Filters::StateVariableFilter::lowPass, 2>(x);
        if (rampsMove)
            x = chain.gain.apply(x);
        else if (gainApplies)
            x = _mm_mul_ps(x, gain);
        storePair(left, right, i, x);
        if (squares)
            sums = _mm_add_ps(sums, _mm_mul_ps(x, x));
    }
    chain.squares = sums;
    chain.envelope = y;
    chain.filter = filter;
    return i;
}

// The gain curve where a detector (y, lanes 0 and 1) is at or above the
// threshold, as the compressor applies it.
inline void applyCurve(const Compressor::Curve& c, __m128 y, float* left, float* right, int i) noexcept
{
    alignas(16) float e[4];
    _mm_store_ps(e, y);
    float* const data[] = {left, right};
    for (int ch = 0; ch < 2; ++ch)
        if (!(e[ch] < c.threshold))
            data[ch][i] = std::pow(e[ch] * c.thresholdInverse, c.exponent) * data[ch][i];
}

// The detector alone over from..to, with the gain curve where it crosses.
void detectAlone(Chain& chain, float* left, float* right, int from, int to) noexcept
{
    __m128 y = chain.envelope;
    const Detector detector(chain.curve);
    for (int i = from; i < to; ++i)
        if (detector.step(y, loadPair(left, right, i)))
            applyCurve(chain.curve, y, left, right, i);
    chain.envelope = y;
}
} // namespace

bool MasterStages::processInOneLoop(juce::AudioBuffer<float>& main, int numSamples, const Values& values, bool masterOn,
                                    float* squares) noexcept
{
    // Two distinct channels, a crusher that holds nothing, and more than the
    // gain to do; anything else takes the stages one after another (which
    // set up again what is set up here, to the same values).
    if (!masterOn || main.getNumChannels() != 2 || main.getReadPointer(0) == main.getReadPointer(1) ||
        numSamples == 0 || crusher.getNumChannels() < 2 || crusher.holds(values.crush) || filter.getNumStages() != 2 ||
        filter.getMode() != Filters::StateVariableFilter::lowPass)
        return false;
    Compressor* detector = nullptr;
    LinearRamp* makeUp = nullptr;
    if (!compressor.startInline(main, numSamples, values.compressor, detector, makeUp))
        return false;
    Chain chain{_mm_setzero_ps(), {}, {}, {}, false, 0.0f, 0.0f, {}, _mm_setzero_ps()};
    chain.quantises = crusher.onlyQuantises(values.crush, chain.half, chain.step);
    const bool filters = filterRuns(values);
    if (detector == nullptr && !chain.quantises && !filters)
        return false;
    if (filters)
    {
        filter.setParameters(values.filterCutoff, values.filterResonance);
        chain.filter = filter.takeStereo();
    }
    chain.makeUp.ramp = makeUp;
    gain.setTarget(values.gain);
    chain.gain.ramp = &gain;
    if (detector != nullptr)
    {
        chain.curve = detector->getCurve();
        chain.envelope = _mm_setr_ps(detector->getEnvelope(0), detector->getEnvelope(1), 0.0f, 0.0f);
    }

    float* const left = main.getWritePointer(0);
    float* const right = main.getWritePointer(1);
    const auto run = [&](int from, int to, bool compressing)
    {
        using yes = std::true_type;
        using no = std::false_type;
        // Ramps that move take the loop that asks them at every sample.
        const bool moving = (makeUp != nullptr && makeUp->isMoving()) || gain.isMoving();
        const auto chainOf = [&](auto compresses, auto filtering)
        {
            constexpr bool c = compresses(), f = filtering();
            const auto with = [&](auto sums, auto moves, auto rounds)
            { return runChain<c, f, sums(), moves(), rounds()>(chain, left, right, from, to); };
            if (moving)
                return squares != nullptr ? with(yes{}, yes{}, no{}) : with(no{}, yes{}, no{});
#if TQ_WIDE_VECTORS
            if (wideVectors)
                return squares != nullptr ? with(yes{}, no{}, yes{}) : with(no{}, no{}, yes{});
#endif
            return squares != nullptr ? with(yes{}, no{}, no{}) : with(no{}, no{}, no{});
        };
        if (compressing)
            return filters ? chainOf(yes{}, yes{}) : chainOf(yes{}, no{});
        return filters ? chainOf(no{}, yes{}) : chainOf(no{}, no{});
    };
    // A loud passage crosses the threshold at many samples, and the loop
    // would stop at each: from a crossing on, a stretch goes through the
    // detector alone first and then through the rest of the chain.
    constexpr int stretch = 64;
    for (int i = run(0, numSamples, detector != nullptr); i < numSamples;)
    {
        const int end = juce::jmin(numSamples, i + stretch);
        applyCurve(chain.curve, chain.envelope, left, right, i);
        detectAlone(chain, left, right, i + 1, end);
        run(i, end, false);
        i = end < numSamples ? run(end, numSamples, true) : numSamples;
    }

    if (detector != nullptr)
    {
        alignas(16) float y[4];
        _mm_store_ps(y, chain.envelope);
        detector->setEnvelope(0, y[0]);
        detector->setEnvelope(1, y[1]);
        detector->flushDenormals();
    }
    if (filters)
        filter.giveStereo(chain.filter);
    if (squares != nullptr)
    {
        alignas(16) float sums[4];
        _mm_store_ps(sums, chain.squares);
        squares[0] = sums[0];
        squares[1] = sums[1];
    }
    return true;
}
} // namespace TQ::Audio::DrumSampler
