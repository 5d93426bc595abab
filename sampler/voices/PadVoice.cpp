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
//
// The kernels take C channels (1 or 2) side by side, d[c] into t[c] with
// mode0 for the first and mode1 for the second: a stereo view goes through
// in one loop, with one count, one branch and one call for both channels.
// Each channel's samples get the same steps as alone.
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

// One channel's eight samples from i: scaled, kept, added into t.
template <Level level, bool scaled, Into mode, bool keep>
__attribute__((target("avx"), always_inline)) inline void scaleAddStepWide(float* d, float* t, const float* es,
                                                                           __m256 h, __m256 g, int i) noexcept
{
    __m256 v = envelopedWide<level>(d, es, h, i);
    if (scaled)
        v = _mm256_mul_ps(v, g);
    if (keep)
        _mm256_storeu_ps(d + i, v);
    _mm256_storeu_ps(t + i, outputValueWide<mode>(t + i, v));
}

template <Level level, bool scaled, Into mode0, Into mode1, bool keep, int C>
__attribute__((target("avx"))) int scaleAddWide(float* const* dAt, float* const* tAt, int added, int n, const float* es,
                                                float held, float gain, int& rest) noexcept
{
    // The channels' pointers held here, where no store of a sample can
    // reach them.
    float* const d0 = dAt[0];
    float* const t0 = tAt[0];
    float* const d1 = C > 1 ? dAt[1] : nullptr;
    float* const t1 = C > 1 ? tAt[1] : nullptr;
    const __m256 h = _mm256_set1_ps(held), g = _mm256_set1_ps(gain);
    int i = 0;
#pragma GCC unroll 4
    for (; i + 8 <= added; i += 8)
    {
        scaleAddStepWide<level, scaled, mode0, keep>(d0, t0, es, h, g, i);
        if constexpr (C > 1)
            scaleAddStepWide<level, scaled, mode1, keep>(d1, t1, es, h, g, i);
    }
    const int done = i;
    i = added;
    if (keep)
        for (; i + 8 <= n; i += 8)
            for (int c = 0; c < C; ++c)
            {
                float* d = c == 0 ? d0 : d1;
                __m256 v = envelopedWide<level>(d, es, h, i);
                if (scaled)
                    v = _mm256_mul_ps(v, g);
                _mm256_storeu_ps(d + i, v);
            }
    rest = keep ? i : n;
    return done;
}
#endif

template <Level level, bool scaled, Into mode0, Into mode1, bool keep, int C>
void scaleAdd(float* const* d, float* const* t, int added, int n, const float* es, float held, float gain) noexcept
{
    const __m128 h = _mm_set1_ps(held), g = _mm_set1_ps(gain);
    const auto value = [&](const float* x, int i) {
        __m128 v = _mm_loadu_ps(x + i);
        if constexpr (level != Level::one)
            v = _mm_mul_ps(v, level == Level::moving ? _mm_loadu_ps(es + i) : h);
        return scaled ? _mm_mul_ps(v, g) : v;
    };
    const auto one = [&](const float* x, int i) {
        float v = x[i];
        if constexpr (level != Level::one)
            v = v * (level == Level::moving ? es[i] : held);
        return scaled ? v * gain : v;
    };
    // Channel c's step at i, four samples or one.
    const auto four = [&]<Into mode>(float* dc, float* tc, int i) {
        const __m128 v = value(dc, i);
        if (keep)
            _mm_storeu_ps(dc + i, v);
        _mm_storeu_ps(tc + i, outputValue<mode>(tc + i, v));
    };
    const auto single = [&]<Into mode>(float* dc, float* tc, int i) {
        const float v = one(dc, i);
        if (keep)
            dc[i] = v;
        tc[i] = outputValue<mode>(tc + i, v);
    };
    int i = 0;
    int restFrom = keep ? added : n;
#if TQ_WIDE_VECTORS
    if (wideVectors && n >= 8)
    {
        i = scaleAddWide<level, scaled, mode0, mode1, keep, C>(d, t, added, n, es, held, gain, restFrom);
        if (i == added && restFrom >= n)
            return; // (the usual block: a multiple of 8, all of it added)
    }
#endif
    for (; i + 4 <= added; i += 4)
    {
        four.template operator()<mode0>(d[0], t[0], i);
        if constexpr (C > 1)
            four.template operator()<mode1>(d[1], t[1], i);
    }
    for (; i < added; ++i)
    {
        single.template operator()<mode0>(d[0], t[0], i);
        if constexpr (C > 1)
            single.template operator()<mode1>(d[1], t[1], i);
    }
    i = juce::jmax(i, restFrom);
    for (int c = 0; c < C; ++c)
    {
        int j = i;
        for (; j + 4 <= n; j += 4)
            _mm_storeu_ps(d[c] + j, value(d[c], j));
        for (; j < n; ++j)
            d[c][j] = one(d[c], j);
    }
}

template <Level level, bool scaled, bool keep, int C>
void scaleAddInto(Into mode0, Into mode1, float* const* d, float* const* t, int added, int n, const float* es,
                  float held, float gain) noexcept
{
    if constexpr (C > 1)
    {
        // The pairs an AddPlan gives; any other goes channel by channel.
        if (mode0 == Into::writing && mode1 == Into::ontoZeros)
            scaleAdd<level, scaled, Into::writing, Into::ontoZeros, keep, 2>(d, t, added, n, es, held, gain);
        else if (mode0 == Into::writing && mode1 == Into::adding)
            scaleAdd<level, scaled, Into::writing, Into::adding, keep, 2>(d, t, added, n, es, held, gain);
        else if (mode0 == Into::adding && mode1 == Into::adding)
            scaleAdd<level, scaled, Into::adding, Into::adding, keep, 2>(d, t, added, n, es, held, gain);
        else
        {
            scaleAddInto<level, scaled, keep, 1>(mode0, mode0, d, t, added, n, es, held, gain);
            scaleAddInto<level, scaled, keep, 1>(mode1, mode1, d + 1, t + 1, added, n, es, held, gain);
        }
    }
    else if (mode0 == Into::writing)
        scaleAdd<level, scaled, Into::writing, Into::writing, keep, 1>(d, t, added, n, es, held, gain);
    else if (mode0 == Into::ontoZeros)
        scaleAdd<level, scaled, Into::ontoZeros, Into::ontoZeros, keep, 1>(d, t, added, n, es, held, gain);
    else
        scaleAdd<level, scaled, Into::adding, Into::adding, keep, 1>(d, t, added, n, es, held, gain);
}

template <Level level, int C>
void scaleAddAny(bool scaled, bool keep, Into mode0, Into mode1, float* const* d, float* const* t, int added, int n,
                 const float* es, float held, float gain) noexcept
{
    if (scaled)
        keep ? scaleAddInto<level, true, true, C>(mode0, mode1, d, t, added, n, es, held, gain)
             : scaleAddInto<level, true, false, C>(mode0, mode1, d, t, added, n, es, held, gain);
    else
        keep ? scaleAddInto<level, false, true, C>(mode0, mode1, d, t, added, n, es, held, gain)
             : scaleAddInto<level, false, false, C>(mode0, mode1, d, t, added, n, es, held, gain);
}

template <Level level>
void scaleAddAny(int channels, bool scaled, bool keep, Into mode0, Into mode1, float* const* d, float* const* t,
                 int added, int n, const float* es, float held, float gain) noexcept
{
    if (channels > 1)
        scaleAddAny<level, 2>(scaled, keep, mode0, mode1, d, t, added, n, es, held, gain);
    else
        scaleAddAny<level, 1>(scaled, keep, mode0, mode1, d, t, added, n, es, held, gain);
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

    // How many of the view's channels from c on go through one pass: two
    // where the next one is added as far as c is (both reach the target, or
    // neither), else one.
    int passFrom(int c, int viewChannels) const noexcept
    {
        return c + 1 < viewChannels && (c + 1 < channels) == (c < channels) ? 2 : 1;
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

    // The block's values where its owner keeps them, else the parameters.
    PadValues::Starts read;
    const auto* starts = padValues != nullptr ? padValues->startsOf(*pad, padIndex) : nullptr;
    if (starts == nullptr)
    {
        read = PadValues::readStarts(*pad, 0);
        starts = &read;
    }
    chain.start(starts->chain);
    velocityGain = PadChain::velocityGain(note().noteOnVelocity.as14BitInt());
    layers.setTarget(padList, padIndex, padValues);
    addNoteMessage(0x90);

    envelope.parameters.attack = starts->attack;
    envelope.parameters.hold = 0.0f;
    envelope.parameters.decay = starts->decay;
    envelope.parameters.sustain = starts->sustain;
    envelope.parameters.release = starts->release;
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
    const int channels = view.getNumChannels();
    for (int c = 0, width = 1; c < channels; c += width)
    {
        width = plan.passFrom(c, channels);
        const int added = c < plan.channels ? plan.length : 0;
        float* d[2] = {view.getWritePointer(c), width > 1 ? view.getWritePointer(c + 1) : nullptr};
        float* t[2] = {added > 0 ? target.getWritePointer(c) : nullptr,
                       added > 0 && width > 1 ? target.getWritePointer(c + 1) : nullptr};
        const Into mode1 = plan.modeOf(c + width - 1);
        // A held 1 (a pad envelope at full sustain) leaves its product out.
        if (held == 1.0f)
            scaleAddAny<Level::one>(width, gain != 1.0f, keepView, plan.modeOf(c), mode1, d, t, added, n, nullptr, held,
                                    gain);
        else
            scaleAddAny<Level::held>(width, gain != 1.0f, keepView, plan.modeOf(c), mode1, d, t, added, n, nullptr,
                                     held, gain);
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
        const int channels = view.getNumChannels();
        for (int c = 0, width = 1; c < channels; c += width)
        {
            width = plan.passFrom(c, channels);
            const int added = c < plan.channels ? juce::jlimit(0, m, plan.length - start) : 0;
            float* d[2] = {view.getWritePointer(c, start), width > 1 ? view.getWritePointer(c + 1, start) : nullptr};
            float* t[2] = {added > 0 ? target.getWritePointer(c, start) : nullptr,
                           added > 0 && width > 1 ? target.getWritePointer(c + 1, start) : nullptr};
            scaleAddAny<Level::moving>(width, gain != 1.0f, keepView, plan.modeOf(c), plan.modeOf(c + width - 1), d, t,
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
