#include "sampler/voices/LayerPlayer.h"

#include "sampler/voices/OutputWrite.h"

#include "plugin/audio/WideVectors.h"

#include <cmath>

#include <xmmintrin.h>

namespace TQ::Audio::DrumSampler
{
ADSREnvelope::Parameters LayerPlayer::envelopeFor(float attack, float decay, float sustain, bool oneShot,
                                                  float length, double longestSeconds) noexcept
{
    ADSREnvelope::Parameters p;
    p.attack = attack;
    p.hold = 0.0f;
    p.decay = decay;
    p.sustain = sustain;
    p.release = releaseSeconds;
    p.oneShot = false;
    if (oneShot)
    {
        const double d = longestSeconds - 0.01;
        p.decay = (float) ((1.0 - (double) length) * d + 0.01);
        p.sustain = 0.0f;
    }
    return p;
}

void LayerPlayer::prepare(int, double sampleRate, int blockSize)
{
    position.prepare(sampleRate, blockSize);
    envelope.sampleRate = sampleRate;
    if (stream != nullptr)
        stream->setHostRate(sampleRate);
    gain.setSampleRate(sampleRate);
}

void LayerPlayer::start(const Note& note) noexcept
{
    std::int64_t length = note.lengthFrames;
    untuned = nullptr;
    untunedSoFar = false;
    positionBehind = false;
    if (note.valid)
    {
        started = true;
        if (stream != nullptr && note.origin != nullptr)
        {
            stream->start(*note.origin);
            // A sample longer than the stream's memory plays as far as it reaches.
            if (stream->isCurrent())
                length = juce::jmin<std::int64_t>(length, stream->getLengthFrames());
            const auto* d = stream->getDecoded();
            if (d != nullptr && d->getLengthFrames() == length && d->getSampleRate() == note.sourceRate)
                untuned = d->untunedFor(position.getOutputRate());
            untunedSoFar = untuned != nullptr;
        }
        framesPlayed = 0;
        interpolationLatched = false;
        playing = true;
    }
    position.start(length, note.sourceRate);

    gain.jumpTo(note.volume);
    envelope.parameters = note.envelope;
    envelope.noteOn();
}

bool LayerPlayer::render(juce::AudioBuffer<float>& view, double ratio, float volume) noexcept
{
    const int n = juce::jmin(view.getNumSamples(), position.getCapacity());
    const ADSREnvelope atStart = envelope;
    position.setRatio(ratio);
    untunedSoFar = untunedSoFar && ratio == 1.0;

    if (playing && produceUntuned(view, n))
        framesPlayed += n;
    else
    {
        if (positionBehind)
        {
            // (A stopped voice has let go of the copy.)
            if (untuned != nullptr)
                position.resumeAt(untuned->positionAt((int) framesPlayed));
            positionBehind = false;
        }
        position.advance(n);
        dataEnd = playing ? position.getSoundingCount() : 0;
        if (playing)
        {
            produce(view, n);
            framesPlayed += n;
        }
        else
            view.clear();
    }

    envelope.applyTo(view);
    gain.setTarget(volume);
    gain.applyGain(view, view.getNumSamples());
    return goesOn(atStart, dataEnd, n);
}

bool LayerPlayer::interpolates() noexcept
{
    const bool interpolate = interpolationLatched
                             || (settings.interpolateAlwaysA
                                 && (settings.interpolateAlwaysB
                                     || std::abs(position.getRatio() - 1.0) >= 2.220446049250313e-16));
    if (interpolate)
        interpolationLatched = true;
    return interpolate;
}

bool LayerPlayer::produceUntuned(juce::AudioBuffer<float>& view, int n) noexcept
{
    if (! untunedSoFar || settings.kind != InterpolationSettings::catmullRom || stream == nullptr
        || ! stream->isCurrent())
        return false;
    // Only where the copy is made already; the interpolating path would have
    // had every frame it reads (the whole sample is decoded by then).
    const int first = (int) framesPlayed;
    const int end = untuned->getEndIndex();
    if (end < 0 && untuned->getReadyFrames() < first + n)
        return false;
    if (! interpolates())
        return false;

    const int available = end >= 0 ? juce::jlimit(0, n, end + 2 - first) : n;
    const int channels = untuned->getNumChannels();
    for (int c = 0; c < view.getNumChannels(); ++c)
    {
        float* out = view.getWritePointer(c);
        juce::FloatVectorOperations::copy(out, untuned->getChannel(c % channels) + first, available);
        juce::FloatVectorOperations::clear(out + available, n - available);
    }
    // Over once the frame after the end index is out too, as the
    // interpolating path ends: a block that stops short leaves it to the next.
    dataEnd = n;
    if (end >= 0 && first + n >= end + 2)
    {
        position.finish();
        dataEnd = available;
    }
    positionBehind = true;
    wantFramesOfCopied(first + n);
    return true;
}

void LayerPlayer::wantFramesOfCopied(std::int64_t outputs) noexcept
{
    if (untuned == nullptr || untuned->getEndIndex() >= 0 || stream == nullptr)
        return;
    const std::int64_t length = stream->getLengthFrames();
    const double reach = (double) outputs * position.getIncrement() * (double) juce::jmax<std::int64_t>(0, length - 1);
    if (std::isfinite(reach))
        stream->setWantedFrames(juce::jlimit<std::int64_t>(0, length, (std::int64_t) reach + 3));
}

namespace
{
// y = (s · e) · g, g per sample (gains) or constant (g, when scaled), s zero
// where src is null; then out[c] := out[c] + y, or, as the output is written
// (LayerPlayer::Into), y for the first channel and 0 + y for the others (what
// an add into zeros gives). Output channel c comes from source channel
// c mod the source channels. The operations of the separate passes, in their
// order, so the same numbers.
enum class Gain { none, constant, perSample };

// The envelope: a block of values, or one value held for the whole block.
struct BlockShape
{
    const float* e;
    __m128 at(int j) const noexcept { return _mm_loadu_ps(e + j); }
    float scalarAt(int j) const noexcept { return e[j]; }
};

struct HeldShape
{
    float value;
    __m128 values = _mm_set1_ps(value);
    __m128 at(int) const noexcept { return values; }
    float scalarAt(int) const noexcept { return value; }
};

// A run of the envelope worked out here instead of written and read back:
// value j of the piece is the run's value first + j (the envelope's own
// product and sum).
struct RunShape
{
    float level, step;
    int first;
    __m128 at(int j) const noexcept
    {
        const __m128 k = _mm_add_ps(_mm_set1_ps((float) (first + j)), _mm_setr_ps(1.0f, 2.0f, 3.0f, 4.0f));
        return _mm_add_ps(_mm_set1_ps(level), _mm_mul_ps(k, _mm_set1_ps(step)));
    }
    float scalarAt(int j) const noexcept { return level + (float) (first + j + 1) * step; }
};

template <bool hasSource, Gain kind, class Shape>
inline __m128 productAt(const float* s, const Shape& e, const float* gains, __m128 g, int j) noexcept
{
    __m128 y = _mm_mul_ps(hasSource ? _mm_loadu_ps(s + j) : _mm_setzero_ps(), e.at(j));
    if constexpr (kind == Gain::perSample)
        y = _mm_mul_ps(y, _mm_loadu_ps(gains + j));
    else if constexpr (kind == Gain::constant)
        y = _mm_mul_ps(y, g);
    return y;
}

template <bool hasSource, Gain kind, class Shape>
inline float productAt(const float* s, const Shape& e, const float* gains, float g, int j) noexcept
{
    float y = (hasSource ? s[j] : 0.0f) * e.scalarAt(j);
    if constexpr (kind == Gain::perSample)
        y = y * gains[j];
    else if constexpr (kind == Gain::constant)
        y = y * g;
    return y;
}

using Into = LayerPlayer::Into;

// What output channel c takes: the first channel of a cleared or an
// overwritten block is written; the other channels of an overwritten block
// are added onto zeros (its old samples are never read); every other channel
// is added to.
constexpr OutputWrite writeFor(Into mode, bool first) noexcept
{
    if (first && mode != Into::adding)
        return OutputWrite::writing;
    return mode == Into::overwriting ? OutputWrite::ontoZeros : OutputWrite::adding;
}

template <Into mode, bool first> inline void put(float* o, __m128 y) noexcept
{
    _mm_storeu_ps(o, outputValue<writeFor(mode, first)>(o, y));
}

template <Into mode, bool first> inline void put(float* o, float y) noexcept
{
    *o = outputValue<writeFor(mode, first)>(o, y);
}

#if TQ_WIDE_VECTORS
// productAt for eight samples in the wide registers, the envelope's values in ev.
template <bool hasSource, Gain kind>
__attribute__((target("avx"), always_inline)) inline __m256 productWide(const float* s, __m256 ev, const float* gains,
                                                                         __m256 gv, int j) noexcept
{
    __m256 y = _mm256_mul_ps(hasSource ? _mm256_loadu_ps(s + j) : _mm256_setzero_ps(), ev);
    if constexpr (kind == Gain::perSample)
        y = _mm256_mul_ps(y, _mm256_loadu_ps(gains + j));
    else if constexpr (kind == Gain::constant)
        y = _mm256_mul_ps(y, gv);
    return y;
}

// addStereo's steps eight samples at a time, each lane doing what a lane of
// the four-wide loop does. Returns the samples done, a multiple of 8. Makes
// no calls.
template <Into mode, bool first>
__attribute__((target("avx"), always_inline)) inline void putWide(float* o, __m256 y) noexcept
{
    _mm256_storeu_ps(o, outputValueWide<writeFor(mode, first)>(o, y));
}

// The envelope in the wide kernel: a block of values (e), one held value
// (level), or a run (level + k · step, k counted on from first + 1).
enum class WideShape { block, held, run };

template <WideShape shape>
__attribute__((target("avx"), always_inline)) inline __m256 envelopeWide(const float* e, __m256 lv, __m256 sv, __m256& k,
                                                                          int j) noexcept
{
    if constexpr (shape == WideShape::block)
        return _mm256_loadu_ps(e + j);
    else if constexpr (shape == WideShape::run)
    {
        const __m256 ev = _mm256_add_ps(lv, _mm256_mul_ps(k, sv));
        k = _mm256_add_ps(k, _mm256_set1_ps(8.0f));
        return ev;
    }
    else
        return lv;
}

template <bool hasSource, Gain kind, Into mode, WideShape shape>
__attribute__((target("avx"))) int addStereoWide(float* o0, float* o1, const float* s0, const float* s1, bool same,
                                                  const float* e, float level, float step, int first,
                                                  const float* gains, float g, int count) noexcept
{
    const __m256 gv = _mm256_set1_ps(g), lv = _mm256_set1_ps(level), sv = _mm256_set1_ps(step);
    // The run's k, exact in float: the envelope's own lanes count them alike.
    __m256 k = _mm256_add_ps(_mm256_set1_ps((float) first),
                             _mm256_setr_ps(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f));
    int j = 0;
    // Four steps a loop: the loop's own count and branch are a fifth of a step.
    if (same)
#pragma GCC unroll 4
        for (; j + 8 <= count; j += 8)
        {
            const __m256 ev = envelopeWide<shape>(e, lv, sv, k, j);
            const __m256 y = productWide<hasSource, kind>(s0, ev, gains, gv, j);
            putWide<mode, true>(o0 + j, y);
            putWide<mode, false>(o1 + j, y);
        }
    else
#pragma GCC unroll 4
        for (; j + 8 <= count; j += 8)
        {
            const __m256 ev = envelopeWide<shape>(e, lv, sv, k, j);
            const __m256 y0 = productWide<hasSource, kind>(s0, ev, gains, gv, j);
            const __m256 y1 = productWide<hasSource, kind>(s1, ev, gains, gv, j);
            putWide<mode, true>(o0 + j, y0);
            putWide<mode, false>(o1 + j, y1);
        }
    return j;
}

template <bool hasSource, Gain kind, Into mode>
int addStereoWide(float* o0, float* o1, const float* s0, const float* s1, bool same, const BlockShape& e,
                  const float* gains, float g, int count) noexcept
{
    return addStereoWide<hasSource, kind, mode, WideShape::block>(o0, o1, s0, s1, same, e.e, 0.0f, 0.0f, 0, gains, g,
                                                                  count);
}

template <bool hasSource, Gain kind, Into mode>
int addStereoWide(float* o0, float* o1, const float* s0, const float* s1, bool same, const HeldShape& e,
                  const float* gains, float g, int count) noexcept
{
    return addStereoWide<hasSource, kind, mode, WideShape::held>(o0, o1, s0, s1, same, nullptr, e.value, 0.0f, 0, gains,
                                                                 g, count);
}

template <bool hasSource, Gain kind, Into mode>
int addStereoWide(float* o0, float* o1, const float* s0, const float* s1, bool same, const RunShape& e,
                  const float* gains, float g, int count) noexcept
{
    return addStereoWide<hasSource, kind, mode, WideShape::run>(o0, o1, s0, s1, same, nullptr, e.level, e.step, e.first,
                                                                gains, g, count);
}
#endif

// Two output channels (the mix is stereo), from one source channel or two.
template <bool hasSource, Gain kind, Into mode, class Shape>
void addStereo(float* const* out, const float* const* src, int srcChannels, const Shape& e, const float* gains,
               float g, int count) noexcept
{
    const float* s0 = hasSource ? src[0] : nullptr;
    const float* s1 = hasSource && srcChannels > 1 ? src[1] : s0;
    const bool same = srcChannels == 1;
    float* o0 = out[0];
    float* o1 = out[1];
    const __m128 gv = _mm_set1_ps(g);
    int j = 0;
#if TQ_WIDE_VECTORS
    if (wideVectors && count >= 8)
        j = addStereoWide<hasSource, kind, mode>(o0, o1, s0, s1, same, e, gains, g, count);
#endif
    if (same)
        for (; j + 4 <= count; j += 4)
        {
            const __m128 y = productAt<hasSource, kind>(s0, e, gains, gv, j);
            put<mode, true>(o0 + j, y);
            put<mode, false>(o1 + j, y);
        }
    else
        for (; j + 4 <= count; j += 4)
        {
            put<mode, true>(o0 + j, productAt<hasSource, kind>(s0, e, gains, gv, j));
            put<mode, false>(o1 + j, productAt<hasSource, kind>(s1, e, gains, gv, j));
        }
    for (; j < count; ++j)
    {
        const float y0 = productAt<hasSource, kind>(s0, e, gains, g, j);
        const float y1 = same ? y0 : productAt<hasSource, kind>(s1, e, gains, g, j);
        put<mode, true>(o0 + j, y0);
        put<mode, false>(o1 + j, y1);
    }
}

template <bool hasSource, Gain kind, class Shape>
void addAny(float* const* out, int channels, Into mode, const float* const* src, int srcChannels,
            const Shape& e, const float* gains, float g, int count) noexcept
{
    if (channels == 2)
    {
        if (mode == Into::adding)
            addStereo<hasSource, kind, Into::adding>(out, src, srcChannels, e, gains, g, count);
        else if (mode == Into::cleared)
            addStereo<hasSource, kind, Into::cleared>(out, src, srcChannels, e, gains, g, count);
        else
            addStereo<hasSource, kind, Into::overwriting>(out, src, srcChannels, e, gains, g, count);
        return;
    }
    const __m128 gv = _mm_set1_ps(g);
    for (int sc = 0; sc < srcChannels && sc < channels; ++sc)
    {
        const float* s = hasSource ? src[sc] : nullptr;
        int j = 0;
        for (; j + 4 <= count; j += 4)
        {
            const __m128 y = productAt<hasSource, kind>(s, e, gains, gv, j);
            for (int c = sc; c < channels; c += srcChannels)
                _mm_storeu_ps(out[c] + j, c == 0 && mode != Into::adding ? y
                                          : _mm_add_ps(mode == Into::overwriting ? _mm_setzero_ps()
                                                                                 : _mm_loadu_ps(out[c] + j), y));
        }
        for (; j < count; ++j)
        {
            const float y = productAt<hasSource, kind>(s, e, gains, g, j);
            for (int c = sc; c < channels; c += srcChannels)
                out[c][j] = c == 0 && mode != Into::adding ? y : (mode == Into::overwriting ? 0.0f : out[c][j]) + y;
        }
    }
}

// A whole 512-sample block in one piece: the envelope's and the gain's
// set-up is paid once per block.
constexpr int chunk = 512;

// addUntuned's usual block in one piece: two output channels, the settled
// gain g (kind none or constant) and the sample's copy under every sample.
// Each stretch of the envelope goes straight to the stereo kernel; the
// values, the runs and their order are those of the general path.
template <Gain kind, Into mode>
void addSettledStereo(float* const* out, const float* const* src, int srcChannels, ADSREnvelope& envelope,
                      float* values, float g, int n) noexcept
{
    float held = 0.0f;
    if (envelope.holds(n, held))
    {
        addStereo<true, kind, mode>(out, src, srcChannels, HeldShape{held}, nullptr, g, n);
        return;
    }
    const auto piece = [&](int from, int count, const auto& shape) {
        float* const o[2] = {out[0] + from, out[1] + from};
        const float* const s[2] = {src[0] + from, srcChannels > 1 ? src[1] + from : nullptr};
        addStereo<true, kind, mode>(o, s, srcChannels, shape, nullptr, g, count);
    };
    for (int done = 0; done < n;)
    {
        ADSREnvelope::Run run;
        const int written = envelope.fillUntilRun(values + done, n - done, run);
        if (written > 0)
            piece(done, written, BlockShape{values + done});
        done += written;
        if (run.count > 0)
            piece(done, run.count, RunShape{run.level, run.step, 0});
        done += run.count;
    }
}

template <Gain kind>
void addSettledStereo(float* const* out, Into mode, const float* const* src, int srcChannels, ADSREnvelope& envelope,
                      float* values, float g, int n) noexcept
{
    if (mode == Into::adding)
        addSettledStereo<kind, Into::adding>(out, src, srcChannels, envelope, values, g, n);
    else if (mode == Into::cleared)
        addSettledStereo<kind, Into::cleared>(out, src, srcChannels, envelope, values, g, n);
    else
        addSettledStereo<kind, Into::overwriting>(out, src, srcChannels, envelope, values, g, n);
}

template <class Shape>
void addProducts(float* const* out, int channels, Into mode, const float* const* src, int srcChannels,
                 const Shape& shape, const float* gains, float g, bool scaled, int count) noexcept
{
    const auto withGain = [&]<bool hasSource>(const auto& shape) {
        if (gains != nullptr)
            addAny<hasSource, Gain::perSample>(out, channels, mode, src, srcChannels, shape, gains, g, count);
        else if (scaled)
            addAny<hasSource, Gain::constant>(out, channels, mode, src, srcChannels, shape, gains, g, count);
        else
            addAny<hasSource, Gain::none>(out, channels, mode, src, srcChannels, shape, gains, g, count);
    };
    if (src != nullptr)
        withGain.template operator()<true>(shape);
    else
        withGain.template operator()<false>(shape);
}
} // namespace

bool LayerPlayer::goesOn(const ADSREnvelope& atStart, int end, int n) noexcept
{
    const bool enveloped = envelope.isActive() && envelope.getLevel() > 0.0f;
    if (enveloped && started && ! position.isDone())
    {
        soundEnd = n;
        return true;
    }
    soundEnd = started ? juce::jlimit(0, n, end) : 0;
    if (! enveloped)
    {
        // The envelope fell silent in this block: its values once more, up
        // to the data's end, for the last one that was not 0.
        ADSREnvelope replay = atStart;
        float values[chunk];
        int last = 0;
        for (int from = 0; from < soundEnd; from += chunk)
        {
            const int m = juce::jmin(chunk, soundEnd - from);
            replay.fill(values, m);
            for (int k = 0; k < m; ++k)
                if (values[k] != 0.0f)
                    last = from + k + 1;
        }
        soundEnd = last;
    }
    stop();
    return false;
}

bool LayerPlayer::canAddUntuned(int n, double ratio) const noexcept
{
    // The conditions of produceUntuned, with an envelope that shapes the block
    // (an idle one clears it, which the usual path does).
    return playing && untunedSoFar && ratio == 1.0 && n > 0 && n <= position.getCapacity()
           && settings.kind == InterpolationSettings::catmullRom
           && (interpolationLatched || (settings.interpolateAlwaysA && settings.interpolateAlwaysB))
           && stream != nullptr && stream->isCurrent() && envelope.isActive() && untuned->getNumChannels() > 0
           && (untuned->getEndIndex() >= 0 || untuned->getReadyFrames() >= framesPlayed + n);
}

void LayerPlayer::addUntunedPieces(float* const* output, int channels, Into into, int n, int first,
                                   int available) noexcept
{
    const int srcChannels = untuned->getNumChannels();
    float envelopeValues[chunk], gains[chunk];
    const float* src[maxAddedChannels] = {};
    float* out[maxAddedChannels];
    for (int start = 0; start < n; start += chunk)
    {
        const int m = juce::jmin(chunk, n - start);
        float held = 0.0f;
        const bool holds = envelope.holds(m, held);
        int moving = 0;
        while (moving < m && gain.isMoving())
            gains[moving++] = gain.next();
        const float settled = gain.current();
        const int copied = juce::jlimit(0, m, available - start);

        // [a, b) of the chunk with one envelope shape, in runs with one kind
        // of gain (gliding or settled) and one kind of source (the copy, or
        // the silence after the sample's end); shapeFrom(from) gives the
        // shape from sample `from` on.
        const auto addPiece = [&](int a, int b, const auto& shapeFrom) {
            for (int from = a; from < b;)
            {
                int to = b;
                if (from < moving)
                    to = juce::jmin(to, moving);
                if (from < copied)
                    to = juce::jmin(to, copied);
                for (int c = 0; c < channels; ++c)
                    out[c] = output[c] + start + from;
                for (int c = 0; c < srcChannels && c < maxAddedChannels; ++c)
                    src[c] = untuned->getChannel(c) + first + start + from;
                addProducts(out, channels, into, from < copied ? src : nullptr, srcChannels, shapeFrom(from),
                            from < moving ? gains + from : nullptr, settled, settled != 1.0f, to - from);
                from = to;
            }
        };
        if (holds)
            addPiece(0, m, [&](int) { return HeldShape{held}; });
        else
            // The envelope's values where it writes them, its long runs
            // worked out in the add itself.
            for (int done = 0; done < m;)
            {
                ADSREnvelope::Run run;
                const int written = envelope.fillUntilRun(envelopeValues + done, m - done, run);
                addPiece(done, done + written, [&](int from) { return BlockShape{envelopeValues + from}; });
                done += written;
                const int runStart = done;
                addPiece(done, done + run.count,
                         [&](int from) { return RunShape{run.level, run.step, from - runStart}; });
                done += run.count;
            }
    }
}

bool LayerPlayer::addUntuned(float* const* output, int channels, Into into, int n, double ratio,
                             float volume) noexcept
{
    // render's steps: pitch, the copy, the envelope, the gain, the end check.
    const ADSREnvelope atStart = envelope;
    position.setRatio(ratio);
    interpolationLatched = true;
    const int first = (int) framesPlayed;
    const int end = untuned->getEndIndex();
    const int available = end >= 0 ? juce::jlimit(0, n, end + 2 - first) : n;
    gain.setTarget(volume);

    const int srcChannels = untuned->getNumChannels();
    if (channels == 2 && n <= chunk && available == n && ! gain.isMoving())
    {
        // The usual block: one piece, one gain, the copy all through.
        float envelopeValues[chunk];
        const float* src[maxAddedChannels] = {};
        const float settled = gain.current();
        for (int c = 0; c < srcChannels && c < maxAddedChannels; ++c)
            src[c] = untuned->getChannel(c) + first;
        if (settled != 1.0f)
            addSettledStereo<Gain::constant>(output, into, src, srcChannels, envelope, envelopeValues, settled, n);
        else
            addSettledStereo<Gain::none>(output, into, src, srcChannels, envelope, envelopeValues, settled, n);
    }
    else
        addUntunedPieces(output, channels, into, n, first, available);

    // The next block's frames are fetched while the other voices render:
    // fifty voices reading a few lines of their own samples each block are
    // more streams than the processor follows by itself.
    const int ahead = juce::jmin(first + 2 * n, untuned->getReadyFrames());
    for (int c = 0; c < srcChannels; ++c)
#pragma GCC unroll 4
        for (int j = first + n; j < ahead; j += 16)
            _mm_prefetch((const char*) (untuned->getChannel(c) + j), _MM_HINT_T0);

    framesPlayed += n;
    positionBehind = true;
    wantFramesOfCopied(framesPlayed);
    // Over once the frame after the end index is out too, as the
    // interpolating path ends: a block that stops short leaves it to the next.
    dataEnd = n;
    if (end >= 0 && first + n >= end + 2)
    {
        position.finish();
        dataEnd = available;
    }
    return goesOn(atStart, dataEnd, n);
}

void LayerPlayer::produce(juce::AudioBuffer<float>& view, int n) noexcept
{
    const bool interpolate = interpolates();

    auto* s = stream;
    const int loaded = s != nullptr ? s->getLoadedFrames() : 0;
    if (s == nullptr || ! s->isCurrent() || loaded <= 0)
    {
        view.clear();
        return;
    }
    const auto& data = s->getView();
    const Interpolation::Source source{data.getArrayOfReadPointers(), data.getNumChannels(), data.getNumSamples()};
    const std::int64_t needed =
        interpolate ? Interpolation::framesNeeded(position.getPositions(), n, source.numFrames)
                    : juce::jlimit<std::int64_t>(0, source.numFrames, framesPlayed + n);
    s->setWantedFrames(needed);
    if (loaded < needed)
    {
        view.clear();
        return;
    }
    if (interpolate)
        Interpolation::render(source, position.getPositions(), n, view, settings.kind);
    else
        Interpolation::copy(source, framesPlayed, n, view);
}

void LayerPlayer::release(bool oneShot) noexcept
{
    if (! oneShot)
        envelope.noteOff();
}

void LayerPlayer::stop() noexcept
{
    // The untuned copy belongs to the stream's sample, which may go once the
    // stream stops; the next start sets the position afresh.
    untuned = nullptr;
    untunedSoFar = false;
    playing = false;
    started = false;
    if (stream != nullptr)
        stream->stop();
}
} // namespace TQ::Audio::DrumSampler
