#include "sampler/voices/PadVoice.h"

#include "sampler/voices/OutputWrite.h"
#include "sampler/voices/PadLookup.h"
#include "plugin/audio/WideVectors.h"

#include <algorithm>
#include <cmath>

#include <xmmintrin.h>

namespace TQ::Audio::DrumSampler
{
namespace
{
// d := (d · e) · gain (the gain left out at 1), and over the first `added`
// samples t := t + d, or t := d (written: the first channel of a cleared
// block), or t := 0 + d (the other channels of a block that is written whole
// as an add into zeros would): the envelope, the velocity gain and the add
// into the pad's block, in one pass with the same products. e is one held
// level, or (moving) the envelope's value for each sample in es, or a held 1,
// whose product is left out (d · 1 is d). keep: d is stored back (else only
// its sum reaches t).
using Into = OutputWrite;
enum class Level { one, held, moving };

#if TQ_WIDE_VECTORS
// scaleAdd's steps eight samples at a time, each lane as in the four-wide
// loop; returns the samples done of the added part (a multiple of 8) and, in
// rest, those done of the part only scaled. Makes no calls.
// d · e for eight samples from i, the held level in h.
template <Level level>
__attribute__((target("avx"), always_inline)) inline __m256 envelopedWide(const float* d, const float* es, __m256 h,
                                                                          int i) noexcept
{
    const __m256 x = _mm256_loadu_ps(d + i);
    if constexpr (level == Level::one)
        return x;
    else
        return _mm256_mul_ps(x, level == Level::moving ? _mm256_loadu_ps(es + i) : h);
}

template <Level level, bool scaled, Into mode, bool keep>
__attribute__((target("avx"))) int scaleAddWide(float* d, float* t, int added, int n, const float* es, float held,
                                                float gain, int& rest) noexcept
{
    const __m256 h = _mm256_set1_ps(held), g = _mm256_set1_ps(gain);
    int i = 0;
#pragma GCC unroll 4
    for (; i + 8 <= added; i += 8)
    {
        __m256 v = envelopedWide<level>(d, es, h, i);
        if (scaled)
            v = _mm256_mul_ps(v, g);
        if (keep)
            _mm256_storeu_ps(d + i, v);
        _mm256_storeu_ps(t + i, outputValueWide<mode>(t + i, v));
    }
    const int done = i;
    i = added;
    if (keep)
        for (; i + 8 <= n; i += 8)
        {
            __m256 v = envelopedWide<level>(d, es, h, i);
            if (scaled)
                v = _mm256_mul_ps(v, g);
            _mm256_storeu_ps(d + i, v);
        }
    rest = keep ? i : n;
    return done;
}
#endif

template <Level level, bool scaled, Into mode, bool keep>
void scaleAdd(float* d, float* t, int added, int n, const float* es, float held, float gain) noexcept
{
    const __m128 h = _mm_set1_ps(held), g = _mm_set1_ps(gain);
    const auto value = [&](int i) {
        __m128 x = _mm_loadu_ps(d + i);
        if constexpr (level != Level::one)
            x = _mm_mul_ps(x, level == Level::moving ? _mm_loadu_ps(es + i) : h);
        return scaled ? _mm_mul_ps(x, g) : x;
    };
    const auto one = [&](int i) {
        float v = d[i];
        if constexpr (level != Level::one)
            v = v * (level == Level::moving ? es[i] : held);
        return scaled ? v * gain : v;
    };
    int i = 0;
    int restFrom = keep ? added : n;
#if TQ_WIDE_VECTORS
    if (wideVectors && n >= 8)
    {
        i = scaleAddWide<level, scaled, mode, keep>(d, t, added, n, es, held, gain, restFrom);
        if (i == added && restFrom >= n)
            return; // (the usual block: a multiple of 8, all of it added)
    }
#endif
    for (; i + 4 <= added; i += 4)
    {
        const __m128 v = value(i);
        if (keep)
            _mm_storeu_ps(d + i, v);
        _mm_storeu_ps(t + i, outputValue<mode>(t + i, v));
    }
    for (; i < added; ++i)
    {
        const float v = one(i);
        if (keep)
            d[i] = v;
        t[i] = outputValue<mode>(t + i, v);
    }
    i = juce::jmax(i, restFrom);
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps(d + i, value(i));
    for (; i < n; ++i)
        d[i] = one(i);
}

template <Level level, bool scaled, bool keep>
void scaleAddInto(Into mode, float* d, float* t, int added, int n, const float* es, float held, float gain) noexcept
{
    if (mode == Into::writing)
        scaleAdd<level, scaled, Into::writing, keep>(d, t, added, n, es, held, gain);
    else if (mode == Into::ontoZeros)
        scaleAdd<level, scaled, Into::ontoZeros, keep>(d, t, added, n, es, held, gain);
    else
        scaleAdd<level, scaled, Into::adding, keep>(d, t, added, n, es, held, gain);
}

template <Level level>
void scaleAddAny(bool scaled, bool keep, Into mode, float* d, float* t, int added, int n, const float* es, float held,
                 float gain) noexcept
{
    if (scaled)
        keep ? scaleAddInto<level, true, true>(mode, d, t, added, n, es, held, gain)
             : scaleAddInto<level, true, false>(mode, d, t, added, n, es, held, gain);
    else
        keep ? scaleAddInto<level, false, true>(mode, d, t, added, n, es, held, gain)
             : scaleAddInto<level, false, false>(mode, d, t, added, n, es, held, gain);
}

// How the view's channels reach the pad's block: decided once, before the
// first sample, as the steps (clear, then addFrom channel by channel) decide.
struct AddPlan
{
    int channels = 0;
    int length = 0;
    bool overwrite = false;
    bool targetCleared = false;

    AddPlan(const juce::AudioBuffer<float>& view, juce::AudioBuffer<float>& target, int wanted,
            bool targetToClear) noexcept
    {
        const int n = view.getNumSamples();
        channels = juce::jmin(view.getNumChannels(), target.getNumChannels());
        length = juce::jlimit(0, juce::jmin(n, target.getNumSamples()), wanted);
        // A target to clear is written whole where the pass covers all of it.
        overwrite = targetToClear && channels == target.getNumChannels() && length == target.getNumSamples();
        if (targetToClear && ! overwrite)
            target.clear();
        targetCleared = overwrite || target.hasBeenCleared();
    }

    Into modeOf(int c) const noexcept
    {
        return c == 0 && targetCleared ? Into::writing : overwrite ? Into::ontoZeros : Into::adding;
    }
};
} // namespace

PadVoice::PadVoice()
{
    notes.ensureSize(noteBufferBytes);
}

PadVoice::~PadVoice() = default;

void PadVoice::setTarget(const Pads* const* list, int pad, PadValues* values) noexcept
{
    padList = list;
    padIndex = pad;
    padValues = values;
}

const Pad* PadVoice::findPad() const noexcept
{
    return padAt(padList, padIndex);
}

PadChain::Values PadVoice::chainValuesOf(const Pad& pad, NormalisedCache* drive) noexcept
{
    const auto& p = *pad.params;
    PadChain::Values v;
    v.hipassOn = p.enable.hipass->get();
    v.driveOn = p.enable.drive->get();
    v.crushOn = p.enable.crush->get();
    v.filterOn = p.filter.enable->get();
    // The chain reads no value of a stage that is off; each would cost a
    // cache miss.
    if (v.hipassOn)
        v.hipass = p.hipass->get();
    if (v.driveOn)
        v.drive = drive != nullptr ? drive->of(*p.drive.gain)
                                   : static_cast<const juce::AudioProcessorParameter&>(*p.drive.gain).getValue();
    if (v.crushOn)
        v.bitCrush = p.bitCrush->get();
    if (v.filterOn)
    {
        v.cutoff = p.filter.cutoff->get();
        v.resonance = p.filter.reso->get();
    }
    return v;
}

PadChain::Values PadVoice::startValuesOf(const Pad& pad) noexcept
{
    const auto& p = *pad.params;
    PadChain::Values v = chainValuesOf(pad);
    v.hipass = p.hipass->get();
    v.drive = static_cast<const juce::AudioProcessorParameter&>(*p.drive.gain).getValue();
    v.bitCrush = p.bitCrush->get();
    v.cutoff = p.filter.cutoff->get();
    v.resonance = p.filter.reso->get();
    return v;
}

void PadVoice::addNoteMessage(int status) noexcept
{
    // Channels outside 1..16 keep to the first and the last channel's status.
    const int channel = juce::jlimit(0, 15, note().midiChannel - 1);
    const float v = (float) note().noteOnVelocity.as14BitInt() / 16383.0f;
    const auto velocity = (int) juce::jlimit(0.0f, 127.0f, std::nearbyint(v * 127.0f));
    const juce::uint8 bytes[] = {(juce::uint8) (status + channel), (juce::uint8) (note().initialNote & 0x7f),
                                 (juce::uint8) velocity};
    notes.addEvent(bytes, 3, 0);
}

void PadVoice::noteStarted()
{
    const Pad* pad = findPad();
    if (pad == nullptr)
    {
        clearNote();
        return;
    }

    auto& playback = *pad->playback;
    auto& active = playback.activeVoices;
    if (std::find(active.begin(), active.end(), this) == active.end())
    {
        if (active.empty())
            playback.restart = true;
        // The list keeps room for far more voices than exist, so this never allocates.
        if (active.size() < active.capacity())
            active.push_back(this);
    }

    chain.start(startValuesOf(*pad));
    velocityGain = PadChain::velocityGain(note().noteOnVelocity.as14BitInt());
    layers.setTarget(padList, padIndex, padValues);
    addNoteMessage(0x90);

    const auto& adsr = pad->params->adsr;
    envelope.parameters.attack = adsr.attack->get();
    envelope.parameters.hold = 0.0f;
    envelope.parameters.decay = adsr.decay->get();
    envelope.parameters.sustain = adsr.sustain->get();
    envelope.parameters.release = adsr.release->get();
    envelope.parameters.oneShot = false;
    envelope.noteOn();
}

void PadVoice::noteStopped(bool allowTailOff)
{
    const Pad* pad = findPad();
    if (pad != nullptr && ! pad->params->oneShot->get())
        envelope.noteOff();
    if (allowTailOff)
        addNoteMessage(0x80);
    else
        end();
}

bool PadVoice::playsOnThroughRelease() const noexcept
{
    // The same reading noteStopped and the layers' release make.
    const Pad* pad = findPad();
    return pad != nullptr && pad->params->oneShot->get();
}

void PadVoice::notePitchbendChanged()
{
    const int channel = juce::jlimit(0, 15, note().midiChannel - 1);
    const int bend = note().pitchbend.as14BitInt();
    const juce::uint8 bytes[] = {(juce::uint8) (0xe0 + channel), (juce::uint8) (bend & 0x7f),
                                 (juce::uint8) ((bend >> 7) & 0x7f)};
    notes.addEvent(bytes, 3, 0);
}

void PadVoice::render(juce::AudioBuffer<float>& view)
{
    Filters::StateVariableFilter* filter = nullptr;
    if (! renderBeforeFilter(view, filter))
        return;
    if (filter != nullptr)
        filter->process(view);
    renderAfterFilter(view);
}

bool PadVoice::renderBeforeFilter(juce::AudioBuffer<float>& view, Filters::StateVariableFilter*& filter)
{
    filter = nullptr;
    Filters::Biquad* hipass = nullptr;
    if (! renderBeforeHighPass(view, hipass))
        return false;
    if (hipass != nullptr)
        hipass->filterChannels(view, 0, view.getNumSamples());
    renderAfterHighPass(view, filter);
    return true;
}

bool PadVoice::renderBeforeHighPass(juce::AudioBuffer<float>& view, Filters::Biquad*& hipass)
{
    hipass = nullptr;
    const Pad* pad = findPad();
    renderingPad = pad;
    if (pad == nullptr)
    {
        view.clear();
        notes.clear();
        layers.stopAll(false);
        clearNote();
        return false;
    }

    const int n = view.getNumSamples();
    layers.renderOwnedBlock(view, notes, 0, n);
    notes.clear();
    // Where the layers said they ended, not where their samples last held
    // something: a sample that ends in zeros ends on one sample in every
    // render.
    const int ended = layers.takeSoundEnd();
    layersSound = layers.hasActiveVoice();
    tailEnd = layersSound ? n : juce::jmin(n, ended);

    const auto* values = padValues != nullptr ? padValues->of(*pad, padIndex) : nullptr;
    renderingValues = values != nullptr ? values->chain : chainValuesOf(*pad);
    hipass = chain.startBeforeFilter(view, renderingValues);
    return true;
}

void PadVoice::renderAfterHighPass(juce::AudioBuffer<float>& view, Filters::StateVariableFilter*& filter)
{
    chain.finishBeforeFilter(view, renderingValues);
    filter = chain.filterFor(renderingValues);
}

void PadVoice::renderAfterFilter(juce::AudioBuffer<float>& view)
{
    bool toClear = false;
    renderAfterFilter(view, toClear, true);
}

void PadVoice::renderAfterFilter(juce::AudioBuffer<float>& view, bool& targetToClear, bool keepView)
{
    const Pad* pad = renderingPad;
    renderingPad = nullptr;
    if (pad == nullptr)
        return;

    const int n = view.getNumSamples();
    // The hit ends with its last layer: what the chain rings on after it is
    // cut where the layers fell silent rather than where the block ends, so
    // that the sound does not depend on the host's blocks.
    if (tailEnd < n)
        for (int c = 0; c < view.getNumChannels(); ++c)
            juce::FloatVectorOperations::clear(view.getWritePointer(c) + tailEnd, n - tailEnd);
    auto& playback = *pad->playback;
    playback.soundedThisBlock = true;
    auto& target = playback.subBlock;
    const int channels = juce::jmin(view.getNumChannels(), target.getNumChannels());
    const int length = juce::jmin(n, target.getNumSamples());

    float held = 0.0f;
    if (view.getNumChannels() > 0 && velocityGain != 0.0f && envelope.isActive() && envelope.holds(n, held))
    {
        // What the steps below give, in one pass: a held envelope scales the
        // block, then the velocity gain, then the block is added to the
        // pad's (an add into a cleared buffer writes its first channel).
        view.setNotClear();
        scaleAndAdd(view, target, length, held, velocityGain, targetToClear, keepView);
        targetToClear = false;
    }
    else if (view.getNumChannels() > 0 && velocityGain != 0.0f && envelope.isActive())
    {
        // The same steps with the envelope's values made a piece at a time.
        view.setNotClear();
        scaleAndAdd(view, target, length, envelope, velocityGain, targetToClear, keepView);
        targetToClear = false;
    }
    else
    {
        if (targetToClear)
            target.clear();
        targetToClear = false;
        envelope.applyTo(view);
        if (! view.hasBeenCleared())
            view.applyGain(velocityGain);
        for (int c = 0; c < channels; ++c)
            target.addFrom(c, 0, view, c, 0, length);
    }

    if (layersSound)
    {
        // The pad's envelope is over: its layers fade out.
        if (! envelope.isActive() || envelope.getLevel() <= 0.0f)
            layers.stopAll(true);
    }
    else
        end();
}

void PadVoice::scaleAndAdd(juce::AudioBuffer<float>& view, juce::AudioBuffer<float>& target, int length, float held,
                           float gain, bool targetToClear, bool keepView) noexcept
{
    const AddPlan plan(view, target, length, targetToClear);
    const int n = view.getNumSamples();
    for (int c = 0; c < view.getNumChannels(); ++c)
    {
        const int added = c < plan.channels ? plan.length : 0;
        float* t = added > 0 ? target.getWritePointer(c) : nullptr;
        // A held 1 (a pad envelope at full sustain) leaves its product out.
        if (held == 1.0f)
            scaleAddAny<Level::one>(gain != 1.0f, keepView, plan.modeOf(c), view.getWritePointer(c), t, added, n,
                                    nullptr, held, gain);
        else
            scaleAddAny<Level::held>(gain != 1.0f, keepView, plan.modeOf(c), view.getWritePointer(c), t, added, n,
                                     nullptr, held, gain);
    }
}

void PadVoice::scaleAndAdd(juce::AudioBuffer<float>& view, juce::AudioBuffer<float>& target, int length,
                           ADSREnvelope& envelope, float gain, bool targetToClear, bool keepView) noexcept
{
    const AddPlan plan(view, target, length, targetToClear);
    const int n = view.getNumSamples();
    // The envelope's values in the pieces applyTo takes them in.
    constexpr int chunk = 256;
    float values[chunk];
    for (int start = 0; start < n; start += chunk)
    {
        const int m = juce::jmin(chunk, n - start);
        envelope.fill(values, m);
        for (int c = 0; c < view.getNumChannels(); ++c)
        {
            const int added = c < plan.channels ? juce::jlimit(0, m, plan.length - start) : 0;
            float* t = added > 0 ? target.getWritePointer(c, start) : nullptr;
            scaleAddAny<Level::moving>(gain != 1.0f, keepView, plan.modeOf(c), view.getWritePointer(c, start), t,
                                       added, m, values, 0.0f, gain);
        }
    }
}

void PadVoice::prepare(int numChannels, double sampleRate, int blockSize)
{
    layers.prepare(numChannels, sampleRate, blockSize);
    envelope.sampleRate = sampleRate;
    chain.prepare(numChannels, sampleRate, blockSize);
}

void PadVoice::leavePad() noexcept
{
    if (const Pad* pad = findPad())
    {
        auto& active = pad->playback->activeVoices;
        for (auto i = active.size(); i-- > 0;)
            if (active[i] == this)
            {
                active.erase(active.begin() + (std::ptrdiff_t) i);
                break;
            }
    }
}

void PadVoice::end() noexcept
{
    leavePad();
    layers.stopAll(false);
    clearNote();
}
} // namespace TQ::Audio::DrumSampler
