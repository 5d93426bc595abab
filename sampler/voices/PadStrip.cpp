#include "sampler/voices/PadStrip.h"

#include <cmath>

#include <emmintrin.h>

#include "sampler/filters/WideVectors.h"

namespace TQ::Audio::DrumSampler
{
namespace
{
constexpr float halfPi = juce::MathConstants<float>::halfPi;

#if TQ_WIDE_VECTORS
// The four running sums of each channel in one wide register, eight samples a
// step as two steps of four: every sum adds the same squares in the same
// order as the four-wide loop. Fills sums (four per channel) and returns the
// samples done, a multiple of 8. Makes no calls.
template <int count>
__attribute__((target("avx"))) int rmsSumsWide(const float* const* data, int numSamples, double* sums) noexcept
{
    __m256d sum[count];
    #pragma GCC unroll 4
    for (int k = 0; k < count; ++k)
        sum[k] = _mm256_setzero_pd();
    int i = 0;
    for (; i + 8 <= numSamples; i += 8)
    #pragma GCC unroll 4
        for (int k = 0; k < count; ++k)
        {
            const __m256 x = _mm256_loadu_ps(data[k] + i);
            const __m256 squares = _mm256_mul_ps(x, x);
            sum[k] = _mm256_add_pd(sum[k], _mm256_cvtps_pd(_mm256_castps256_ps128(squares)));
            sum[k] = _mm256_add_pd(sum[k], _mm256_cvtps_pd(_mm256_extractf128_ps(squares, 1)));
        }
    #pragma GCC unroll 4
    for (int k = 0; k < count; ++k)
        _mm256_storeu_pd(sums + 4 * k, sum[k]);
    return i;
}
#endif

#if TQ_WIDE_VECTORS
// dest[k][i] += source[i] · gain[k] for `count` destinations, eight samples
// a step, the same product and sum as the add of each send alone. Returns
// the samples done, a multiple of 8. Makes no calls.
__attribute__((target("avx"))) int addSendsWide(const float* source, float* const* dest, const float* gain, int count,
                                                int numSamples) noexcept
{
    __m256 g[PadStrip::numSends];
    for (int k = 0; k < count; ++k)
        g[k] = _mm256_set1_ps(gain[k]);
    int i = 0;
    for (; i + 8 <= numSamples; i += 8)
    {
        const __m256 x = _mm256_loadu_ps(source + i);
        for (int k = 0; k < count; ++k)
            _mm256_storeu_ps(dest[k] + i, _mm256_add_ps(_mm256_loadu_ps(dest[k] + i), _mm256_mul_ps(g[k], x)));
    }
    _mm256_zeroupper();
    return i;
}
#endif

// addSendsWide for any processor, and the samples it leaves.
void addSends(const float* source, float* const* dest, const float* gain, int count, int numSamples) noexcept
{
    int i = 0;
#if TQ_WIDE_VECTORS
    if (wideVectors)
        i = addSendsWide(source, dest, gain, count, numSamples);
#endif
    for (; i + 4 <= numSamples; i += 4)
    {
        const __m128 x = _mm_loadu_ps(source + i);
        for (int k = 0; k < count; ++k)
            _mm_storeu_ps(dest[k] + i, _mm_add_ps(_mm_loadu_ps(dest[k] + i), _mm_mul_ps(_mm_set1_ps(gain[k]), x)));
    }
    for (; i < numSamples; ++i)
        for (int k = 0; k < count; ++k)
            dest[k][i] += source[i] * gain[k];
}

// rmsOfEach from where a wide pass left it: i samples done, their four
// running sums per channel in sums (zeros when none).
template <int count> void rmsOfRest(const float* const* data, int i, int numSamples, const double* sums, float* out) noexcept
{
    // Unrolled, so that the sums stay in registers.
    __m128d sum0[count], sum1[count];
#pragma GCC unroll 4
    for (int k = 0; k < count; ++k)
    {
        sum0[k] = _mm_loadu_pd(sums + 4 * k);
        sum1[k] = _mm_loadu_pd(sums + 4 * k + 2);
    }
    for (; i + 4 <= numSamples; i += 4)
#pragma GCC unroll 4
        for (int k = 0; k < count; ++k)
        {
            const __m128 x = _mm_loadu_ps(data[k] + i);
            const __m128 squares = _mm_mul_ps(x, x);
            sum0[k] = _mm_add_pd(sum0[k], _mm_cvtps_pd(squares));
            sum1[k] = _mm_add_pd(sum1[k], _mm_cvtps_pd(_mm_movehl_ps(squares, squares)));
        }
    int k = 0;
    if (i == numSamples)
    {
        // No samples left over: two channels' last steps side by side, each
        // lane the same sum, division, root and rounding as one alone (the
        // root and the division are the long waits of a reading).
        const __m128d length = _mm_set1_pd((double) numSamples);
        for (; k + 2 <= count; k += 2)
        {
            const __m128d a = _mm_add_pd(sum0[k], sum1[k]), b = _mm_add_pd(sum0[k + 1], sum1[k + 1]);
            const __m128d sum = _mm_add_pd(_mm_unpacklo_pd(a, b), _mm_unpackhi_pd(a, b));
            const __m128 level = _mm_cvtpd_ps(_mm_sqrt_pd(_mm_div_pd(sum, length)));
            _mm_storel_pi(reinterpret_cast<__m64*>(out + k), level);
        }
    }
    for (; k < count; ++k)
    {
        double parts[2];
        _mm_storeu_pd(parts, _mm_add_pd(sum0[k], sum1[k]));
        double sum = parts[0] + parts[1];
        for (int j = i; j < numSamples; ++j)
            sum += (double) (data[k][j] * data[k][j]);
        out[k] = (float) std::sqrt(sum / numSamples);
    }
}

// The squares in single precision summed in double, as the buffer's own RMS
// reading does, but in four running sums instead of one long chain; `count`
// channels side by side, each summed exactly as it would be alone.
template <int count> void rmsOfEach(const float* const* data, int numSamples, float* out) noexcept
{
    double sums[4 * count] = {};
    int i = 0;
#if TQ_WIDE_VECTORS
    if (wideVectors && numSamples >= 8)
        i = rmsSumsWide<count>(data, numSamples, sums);
#endif
    rmsOfRest<count>(data, i, numSamples, sums, out);
}

// Where the strip's last pass takes its samples from: the pad buffer with
// the pan (and a make-up of 1, which as a factor gives the same bits as
// leaving it out), the pad buffer with pan and make-up, or working itself
// with make-up.
enum class Source
{
    pad,
    padMadeUp,
    working
};

// Where the last pass puts what it renders: working, working and out, or
// out alone, when nothing reads working after the pass.
enum class Writes
{
    working,
    workingAndOut,
    out
};

#if TQ_WIDE_VECTORS
// The last pass of a strip whose ramps have settled, eight samples a step on
// both channels: y = ((x · pan[c]) · makeUp) · volume, where x is the pad
// buffer (and the pan is taken) or else working itself, as source says,
// written where writes says; y · gain[k] added into each of the `sends`
// buses (send k's channel c at sendTo[2k + c]); and the four running sums of
// y's channels and then the pad buffer's, as rmsSumsWide<4> gives them for
// {working[0], working[1], pad[0], pad[1]}. Each step is the one its own
// pass takes. Without metered the sums are left out (sums is not written).
// Returns the samples done, a multiple of 8. Makes no calls.
template <Source source, Writes writes, bool metered, int sends>
__attribute__((target("avx"))) int stripPassWide(const float* const* padAt, float* const* workingAt, const float* pan,
                                                 float makeUp, float volume, float* const* outAt,
                                                 float* const* sendToAt, const float* gain, int numSamples,
                                                 double* sums) noexcept
{
    // The channels' pointers held here, where no store of a sample can
    // reach them, so that the loop does not load them again at every step.
    const float* const pad[2] = {padAt[0], padAt[1]};
    float* const working[2] = {workingAt[0], workingAt[1]};
    float* const out[2] = {writes != Writes::working ? outAt[0] : nullptr, writes != Writes::working ? outAt[1] : nullptr};
    float* sendTo[2 * (sends > 0 ? sends : 1)];
    #pragma GCC unroll 8
    for (int k = 0; k < 2 * sends; ++k)
        sendTo[k] = sendToAt[k];
    __m256d sum[4];
    #pragma GCC unroll 4
    for (int k = 0; k < 4; ++k)
        sum[k] = _mm256_setzero_pd();
    const __m256 p[2] = {_mm256_set1_ps(pan[0]), _mm256_set1_ps(pan[1])};
    const __m256 m = _mm256_set1_ps(makeUp), v = _mm256_set1_ps(volume);
    __m256 g[sends > 0 ? sends : 1];
    #pragma GCC unroll 4
    for (int k = 0; k < sends; ++k)
        g[k] = _mm256_set1_ps(gain[k]);
    int i = 0;
    // Four steps a loop: the loop's own count and branch are a fourth of a step.
    #pragma GCC unroll 4
    for (; i + 8 <= numSamples; i += 8)
    #pragma GCC unroll 2
        for (int c = 0; c < 2; ++c)
        {
            const __m256 x = _mm256_loadu_ps(pad[c] + i);
            __m256 y = source == Source::working ? _mm256_loadu_ps(working[c] + i) : _mm256_mul_ps(x, p[c]);
            if constexpr (source != Source::pad)
                y = _mm256_mul_ps(y, m);
            y = _mm256_mul_ps(y, v);
            if constexpr (writes != Writes::out)
                _mm256_storeu_ps(working[c] + i, y);
            if constexpr (writes != Writes::working)
                _mm256_storeu_ps(out[c] + i, _mm256_add_ps(_mm256_loadu_ps(out[c] + i), y));
            #pragma GCC unroll 4
            for (int k = 0; k < sends; ++k)
            {
                float* d = sendTo[2 * k + c] + i;
                _mm256_storeu_ps(d, _mm256_add_ps(_mm256_loadu_ps(d), _mm256_mul_ps(g[k], y)));
            }
            if constexpr (! metered)
                continue;
            const __m256 ySquares = _mm256_mul_ps(y, y), xSquares = _mm256_mul_ps(x, x);
            sum[c] = _mm256_add_pd(sum[c], _mm256_cvtps_pd(_mm256_castps256_ps128(ySquares)));
            sum[c] = _mm256_add_pd(sum[c], _mm256_cvtps_pd(_mm256_extractf128_ps(ySquares, 1)));
            sum[2 + c] = _mm256_add_pd(sum[2 + c], _mm256_cvtps_pd(_mm256_castps256_ps128(xSquares)));
            sum[2 + c] = _mm256_add_pd(sum[2 + c], _mm256_cvtps_pd(_mm256_extractf128_ps(xSquares, 1)));
        }
    if constexpr (metered)
    #pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            _mm256_storeu_pd(sums + 4 * k, sum[k]);
    _mm256_zeroupper();
    return i;
}

template <Source source, Writes writes, bool metered>
int stripPassWide(int sends, const float* const* pad, float* const* working, const float* pan, float makeUp,
                  float volume, float* const* out, float* const* sendTo, const float* gain, int numSamples,
                  double* sums) noexcept
{
    switch (sends)
    {
    case 0: return stripPassWide<source, writes, metered, 0>(pad, working, pan, makeUp, volume, out, sendTo, gain, numSamples, sums);
    case 1: return stripPassWide<source, writes, metered, 1>(pad, working, pan, makeUp, volume, out, sendTo, gain, numSamples, sums);
    case 2: return stripPassWide<source, writes, metered, 2>(pad, working, pan, makeUp, volume, out, sendTo, gain, numSamples, sums);
    case 3: return stripPassWide<source, writes, metered, 3>(pad, working, pan, makeUp, volume, out, sendTo, gain, numSamples, sums);
    default: return stripPassWide<source, writes, metered, 4>(pad, working, pan, makeUp, volume, out, sendTo, gain, numSamples, sums);
    }
}

template <Source source, Writes writes>
int stripPassWide(bool metered, int sends, const float* const* pad, float* const* working, const float* pan,
                  float makeUp, float volume, float* const* out, float* const* sendTo, const float* gain,
                  int numSamples, double* sums) noexcept
{
    return metered ? stripPassWide<source, writes, true>(sends, pad, working, pan, makeUp, volume, out, sendTo, gain, numSamples, sums)
                   : stripPassWide<source, writes, false>(sends, pad, working, pan, makeUp, volume, out, sendTo, gain, numSamples, sums);
}

template <Source source>
int stripPassWide(Writes writes, bool metered, int sends, const float* const* pad, float* const* working,
                  const float* pan, float makeUp, float volume, float* const* out, float* const* sendTo,
                  const float* gain, int numSamples, double* sums) noexcept
{
    switch (writes)
    {
    case Writes::working: return stripPassWide<source, Writes::working>(metered, sends, pad, working, pan, makeUp, volume, out, sendTo, gain, numSamples, sums);
    case Writes::workingAndOut: return stripPassWide<source, Writes::workingAndOut>(metered, sends, pad, working, pan, makeUp, volume, out, sendTo, gain, numSamples, sums);
    default: return stripPassWide<source, Writes::out>(metered, sends, pad, working, pan, makeUp, volume, out, sendTo, gain, numSamples, sums);
    }
}
#endif
} // namespace

PadStrip::PadStrip()
{
    for (auto& ramp : sendRamps)
        ramp = LinearRamp(0.1);
}

void PadStrip::prepare(double sampleRate, int blockSize, int numChannels)
{
    compressorStage.prepare(sampleRate, blockSize, numChannels);
    panRamp.setSampleRate(sampleRate);
    volumeRamp.setSampleRate(sampleRate);
    for (auto& ramp : sendRamps)
        ramp.setSampleRate(sampleRate);
}

PadStrip::Level PadStrip::rms(const juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    Level level;
    const int channels = buffer.getNumChannels();
    numSamples = juce::jmin(numSamples, buffer.getNumSamples());
    if (channels == 0 || numSamples <= 0 || buffer.hasBeenCleared())
        return level;
    level.left = rmsOf(buffer.getReadPointer(0), numSamples);
    level.right = channels > 1 ? rmsOf(buffer.getReadPointer(1), numSamples) : level.left;
    return level;
}

float PadStrip::rmsOf(const float* data, int numSamples) noexcept
{
    float level = 0.0f;
    rmsOfEach<1>(&data, numSamples, &level);
    return level;
}

void PadStrip::readMeters(const juce::AudioBuffer<float>& post, const juce::AudioBuffer<float>& pre, int numSamples,
                          Meters& meters) noexcept
{
    // What rms gives for each buffer, their channels read in one pass.
    meters.updated = true;
    if (numSamples <= 0 || post.getNumSamples() < numSamples || pre.getNumSamples() < numSamples)
    {
        meters.post = rms(post, numSamples);
        meters.pre = rms(pre, numSamples);
        return;
    }
    const float* channels[4];
    int count = 0;
    const auto gather = [&](const juce::AudioBuffer<float>& buffer) {
        if (buffer.getNumChannels() == 0 || buffer.hasBeenCleared())
            return 0;
        const int taken = juce::jmin(2, buffer.getNumChannels());
        for (int c = 0; c < taken; ++c)
            channels[count++] = buffer.getReadPointer(c);
        return taken;
    };
    const int fromPost = gather(post);
    const int fromPre = gather(pre);
    float levels[4] = {};
    switch (count)
    {
    case 1: rmsOfEach<1>(channels, numSamples, levels); break;
    case 2: rmsOfEach<2>(channels, numSamples, levels); break;
    case 3: rmsOfEach<3>(channels, numSamples, levels); break;
    case 4: rmsOfEach<4>(channels, numSamples, levels); break;
    default: break;
    }
    const auto levelOf = [&](int taken, const float* at) {
        Level level;
        if (taken > 0)
        {
            level.left = at[0];
            level.right = taken > 1 ? at[1] : at[0];
        }
        return level;
    };
    meters.post = levelOf(fromPost, levels);
    meters.pre = levelOf(fromPre, levels + fromPost);
}

bool PadStrip::process(juce::AudioBuffer<float>& working, Pad& pad, const AuxBuffers& aux, Meters& meters) noexcept
{
    Compressor* compressor = nullptr;
    if (! begin(working, pad, compressor))
        return false;
    if (compressor != nullptr)
    {
        juce::AudioBuffer<float>* buffers[] = {&working};
        Compressor::processTogether(&compressor, buffers, 1, beganSamples);
    }
    finish(working, aux, meters);
    return true;
}

bool PadStrip::begin(juce::AudioBuffer<float>& working, Pad& pad, Compressor*& compressor) noexcept
{
    const Compressor::Owed* owed = nullptr;
    const bool goesOn = begin(working, pad, compressor, owed, false);
    return goesOn;
}

bool PadStrip::begin(juce::AudioBuffer<float>& working, Pad& pad, Compressor*& compressor,
                     const Compressor::Owed*& owed) noexcept
{
    return begin(working, pad, compressor, owed, true);
}

bool PadStrip::begin(juce::AudioBuffer<float>& working, Pad& pad, Compressor*& compressor,
                     const Compressor::Owed*& owed, bool mayOwe) noexcept
{
    compressor = nullptr;
    owed = nullptr;
    beganWith = nullptr;
    copyLeft = false;
    const auto& v = pad.values;
    const float volumeTarget = pad.sounded ? v.volume * volumeScale : 0.0f;
    volumeRamp.setTarget(volumeTarget);
    if (volumeTarget <= 0.0f && !volumeRamp.isMoving())
        return false;
    // A pad that did not sound left only zeros in its buffer (where the owner
    // says so). With the compressor off and no send sounding, its fade would
    // add +0 to every sample it reaches, and the pad's next hit starts the
    // strip afresh (restart): the fade is over at once.
    if (! pad.sounded && pad.silentUnlessSounded && compressorStage.startsOff(v.compressor) && sendsRestAtZero(v))
    {
        volumeRamp.jumpTo(0.0f);
        return false;
    }

    if (pad.restart)
    {
        volumeRamp.jumpTo(volumeTarget);
        panRamp.jumpTo(v.pan);
        compressorStage.restart(v.compressor);
        for (int i = 0; i < numSends; ++i)
            sendRamps[(size_t) i].jumpTo(v.sends[(size_t) i]);
        pad.restart = false;
    }

    const int n = juce::jmin(working.getNumSamples(), pad.buffer.getNumSamples());
    const int copied = juce::jmin(working.getNumChannels(), pad.buffer.getNumChannels());
    panRamp.setTarget(v.pan);
    const bool settledCopy = copied == 2 && n > 0 && ! panRamp.isMoving() && ! pad.buffer.hasBeenCleared();
    // Working may come with an earlier block's samples in it. A settled copy
    // into a stereo working of n samples writes every one of them (here, in
    // the compressors or in finish); anything else starts from a cleared
    // working, as the copy below and the owner's add of all of it expect.
    if (! (settledCopy && working.getNumChannels() == 2 && n == working.getNumSamples()))
        working.clear();
    if (settledCopy)
    {
        // The copy and a settled pan in one pass: the same products.
        float left = 0.0f, right = 0.0f;
        settledPanGains(panRamp.current(), left, right);
        if (working.getNumChannels() == 2 && compressorStage.startsOff(v.compressor))
        {
            // Nothing comes between the copy and finish: the copy is left to
            // finish's own pass over the pad buffer.
            copyLeft = true;
            beganWith = &pad.buffer;
            began = v;
            beganSamples = n;
            return true;
        }
        if (mayOwe && n == working.getNumSamples() && compressorStage.handsOut(working, n, v.compressor))
        {
            // The compressors together read the copy from the pad buffer.
            compressor = compressorStage.startTogether(working, n, v.compressor);
            owedCopy = {{pad.buffer.getReadPointer(0), pad.buffer.getReadPointer(1)}, {left, right}, &copyLeft};
            owed = &owedCopy;
            copyLeft = true;
            beganWith = &pad.buffer;
            began = v;
            beganSamples = n;
            return true;
        }
        juce::FloatVectorOperations::multiply(working.getWritePointer(0), pad.buffer.getReadPointer(0), left, n);
        juce::FloatVectorOperations::multiply(working.getWritePointer(1), pad.buffer.getReadPointer(1), right, n);
    }
    else
    {
        for (int c = 0; c < copied; ++c)
            working.copyFrom(c, 0, pad.buffer, c, 0, n);
        applyPan(working, n, v.pan);
    }
    compressor = compressorStage.startTogether(working, n, v.compressor);
    if (compressor != nullptr && n != working.getNumSamples())
    {
        // The owner runs a compressor on the whole working buffer only.
        compressor->process(working, 0, n);
        compressor = nullptr;
    }
    beganWith = &pad.buffer;
    began = v;
    beganSamples = n;
    return true;
}

void PadStrip::finish(juce::AudioBuffer<float>& working, const AuxBuffers& aux, Meters& meters) noexcept
{
    finish(working, aux, meters, nullptr);
}

bool PadStrip::finish(juce::AudioBuffer<float>& working, const AuxBuffers& aux, Meters& meters,
                      juce::AudioBuffer<float>* out) noexcept
{
    bool added = false;
    if (beganWith == nullptr)
        return added;
    const int n = beganSamples;

    // Settled sends into buses with samples in them go in one pass over each
    // channel (what addFrom does for each); the others one by one.
    Sends sends;
    for (int i = 0; i < numSends; ++i)
    {
        auto& ramp = sendRamps[(size_t) i];
        // (A send off and settled at 0 has nothing to do.)
        if (began.sends[(size_t) i] == 0.0f && ! ramp.isMoving() && ramp.current() == 0.0f)
            continue;
        ramp.setTarget(began.sends[(size_t) i]);
        auto* bus = aux[(size_t) i];
        if (bus != nullptr && ! ramp.isMoving() && ramp.current() > 0.0f && ! bus->hasBeenCleared()
            && bus->getNumSamples() >= n && bus->getNumChannels() >= working.getNumChannels() && n > 0)
        {
            sends.gains[sends.count] = ramp.current();
            sends.settled[sends.count++] = i;
        }
        else if (ramp.isMoving() || (bus != nullptr && ramp.current() > 0.0f))
        {
            // (A send settled at 0 has nothing to do.)
            sends.others[sends.otherCount++] = i;
            // One that adds something: the settled ones wait for it.
            sends.othersAdd = sends.othersAdd || bus != nullptr;
        }
    }

    bool sent = false;
    if (! settledPass(working, n, meters, aux, sends, out, added, sent))
    {
        if (copyLeft)
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::multiply(working.getWritePointer(c), beganWith->getReadPointer(c),
                                                      c == 0 ? panLeft : panRight, n);
        applyMakeUpAndVolume(working, n);
        if (meters.wanted())
            readMeters(working, *beganWith, n, meters);
    }
    copyLeft = false;
    beganWith = nullptr;

    for (int k = 0; k < sends.otherCount; ++k)
        addSend(sends.others[k], working, n, aux[(size_t) sends.others[k]]);
    if (sends.count > 0 && ! sent)
        for (int c = 0; c < working.getNumChannels(); ++c)
        {
            float* dest[numSends];
            for (int k = 0; k < sends.count; ++k)
                dest[k] = aux[(size_t) sends.settled[k]]->getWritePointer(c);
            addSends(working.getReadPointer(c), dest, sends.gains, sends.count, n);
        }
    return added;
}

bool PadStrip::settledPass(juce::AudioBuffer<float>& working, int n, Meters& meters, const AuxBuffers& aux,
                           const Sends& sends, juce::AudioBuffer<float>* out, bool& added, bool& sent) noexcept
{
#if TQ_WIDE_VECTORS
    // The steps finish takes for a stereo strip whose volume and make-up have
    // settled (the copy begin left, or the compressed working; make-up, then
    // volume; readMeters; the settled sends, and the add into out where it
    // can), in one pass over working and the pad buffer for all but the last
    // few samples, each value and running sum worked out as they are.
    if (! wideVectors || n < 8 || volumeRamp.isMoving() || working.getNumChannels() != 2
        || working.getNumSamples() < n)
        return false;
    const auto& pad = *beganWith;
    if (! copyLeft
        && (pad.getNumChannels() < 2 || pad.hasBeenCleared() || pad.getNumSamples() < n || working.hasBeenCleared()))
        return false;
    float makeUp = 1.0f;
    if (! compressorStage.takeSettledMakeUp(makeUp))
        return false;
    const float volume = volumeRamp.current();
    const float pan[2] = {panLeft, panRight};
    const float* source[2] = {pad.getReadPointer(0), pad.getReadPointer(1)};
    float* dest[2] = {working.getWritePointer(0), working.getWritePointer(1)};
    // Into out as addFrom would add all of working: the whole of it, into
    // samples that are not marked clear.
    float* into[2] = {};
    const bool adds = out != nullptr && out->getNumChannels() >= 2 && ! out->hasBeenCleared()
                      && n == working.getNumSamples() && out->getNumSamples() >= n;
    if (adds)
    {
        into[0] = out->getWritePointer(0);
        into[1] = out->getWritePointer(1);
    }
    // The settled sends ride along unless one of the others adds first.
    const int sendCount = sends.othersAdd ? 0 : sends.count;
    float* sendTo[2 * numSends];
    for (int k = 0; k < sendCount; ++k)
        for (int c = 0; c < 2; ++c)
            sendTo[2 * k + c] = aux[(size_t) sends.settled[k]]->getWritePointer(c);
    // Working is read after the pass only by the owner's add and by the
    // sends that do not ride along; without them the pass leaves it out.
    const auto writes = ! adds ? Writes::working
                        : sends.otherCount > 0 || sendCount < sends.count ? Writes::workingAndOut
                                                                          : Writes::out;
    double sums[16];
    int done = 0;
    const bool metered = meters.wanted();
    if (! copyLeft)
        done = stripPassWide<Source::working>(writes, metered, sendCount, source, dest, pan, makeUp, volume, into, sendTo, sends.gains, n, sums);
    else if (makeUp == 1.0f)
        done = stripPassWide<Source::pad>(writes, metered, sendCount, source, dest, pan, makeUp, volume, into, sendTo, sends.gains, n, sums);
    else
        done = stripPassWide<Source::padMadeUp>(writes, metered, sendCount, source, dest, pan, makeUp, volume, into, sendTo, sends.gains, n, sums);
    for (int c = 0; c < 2; ++c)
        for (int i = done; i < n; ++i)
        {
            const float x = copyLeft ? source[c][i] * pan[c] : dest[c][i];
            const float y = (x * makeUp) * volume;
            dest[c][i] = y;
            if (adds)
                into[c][i] += y;
            for (int k = 0; k < sendCount; ++k)
                sendTo[2 * k + c][i] += y * sends.gains[k];
        }
    added = adds;
    sent = sendCount > 0;
    if (! metered)
        return true;
    const float* channels[4] = {dest[0], dest[1], source[0], source[1]};
    float levels[4];
    rmsOfRest<4>(channels, done, n, sums, levels);
    meters.updated = true;
    meters.post = {levels[0], levels[1]};
    meters.pre = {levels[2], levels[3]};
    return true;
#else
    juce::ignoreUnused(working, n, meters, aux, sends, out, added, sent);
    return false;
#endif
}

void PadStrip::applyPan(juce::AudioBuffer<float>& working, int numSamples, float pan) noexcept
{
    panRamp.setTarget(pan);
    if (working.getNumChannels() < 2 || numSamples <= 0)
        return;

    float* left = working.getWritePointer(0);
    float* right = working.getWritePointer(1);
    int i = 0;
    for (; i < numSamples && panRamp.isMoving(); ++i)
    {
        const float p = panRamp.next();
        left[i] *= std::cos(p * halfPi);
        right[i] *= std::sin(p * halfPi);
    }
    if (i < numSamples)
    {
        float leftGain = 0.0f, rightGain = 0.0f;
        settledPanGains(panRamp.current(), leftGain, rightGain);
        juce::FloatVectorOperations::multiply(left + i, leftGain, numSamples - i);
        juce::FloatVectorOperations::multiply(right + i, rightGain, numSamples - i);
    }
}

bool PadStrip::sendsRestAtZero(const Values& v) const noexcept
{
    for (int i = 0; i < numSends; ++i)
    {
        const auto& ramp = sendRamps[(size_t) i];
        if (v.sends[(size_t) i] != 0.0f || ramp.isMoving() || ramp.current() != 0.0f)
            return false;
    }
    return true;
}

void PadStrip::settledPanGains(float pan, float& left, float& right) noexcept
{
    if (! (pan == panOfGains))
    {
        panOfGains = pan;
        panLeft = std::cos(pan * halfPi);
        panRight = std::sin(pan * halfPi);
    }
    left = panLeft;
    right = panRight;
}

void PadStrip::applyMakeUpAndVolume(juce::AudioBuffer<float>& working, int numSamples) noexcept
{
    float makeUp = 1.0f;
    if (! compressorStage.takeSettledMakeUp(makeUp))
    {
        compressorStage.finishTogether(working, numSamples);
        volumeRamp.applyGain(working, numSamples);
        return;
    }
    numSamples = juce::jmin(numSamples, working.getNumSamples());
    const float volume = volumeRamp.current();
    if (volumeRamp.isMoving() || makeUp == 1.0f || volume == 1.0f)
    {
        // What the two passes do, one after the other.
        if (makeUp != 1.0f)
            for (int c = 0; c < working.getNumChannels(); ++c)
                juce::FloatVectorOperations::multiply(working.getWritePointer(c), makeUp, numSamples);
        volumeRamp.applyGain(working, numSamples);
        return;
    }
    // Both settled: (x · make-up) · volume in one pass.
    const __m128 m = _mm_set1_ps(makeUp), g = _mm_set1_ps(volume);
    for (int c = 0; c < working.getNumChannels(); ++c)
    {
        float* data = working.getWritePointer(c);
        int i = 0;
        for (; i + 4 <= numSamples; i += 4)
            _mm_storeu_ps(data + i, _mm_mul_ps(_mm_mul_ps(_mm_loadu_ps(data + i), m), g));
        for (; i < numSamples; ++i)
            data[i] = (data[i] * makeUp) * volume;
    }
}

void PadStrip::addSend(int index, const juce::AudioBuffer<float>& working, int numSamples,
                       juce::AudioBuffer<float>* aux) noexcept
{
    auto& ramp = sendRamps[(size_t) index];
    if (aux == nullptr)
    {
        // Keep the ramp in time even when there is nowhere to send to.
        for (int i = 0; i < numSamples && ramp.isMoving(); ++i)
            ramp.next();
        return;
    }

    const int channels = juce::jmin(working.getNumChannels(), aux->getNumChannels());
    const int n = juce::jmin(numSamples, aux->getNumSamples());
    if (ramp.isMoving())
    {
        for (int i = 0; i < n; ++i)
        {
            const float g = ramp.next();
            if (g > 0.0f)
                for (int c = 0; c < channels; ++c)
                    aux->getWritePointer(c)[i] += working.getReadPointer(c)[i] * g;
        }
        return;
    }
    const float g = ramp.current();
    if (g > 0.0f)
        for (int c = 0; c < channels; ++c)
            aux->addFrom(c, 0, working, c, 0, n, g);
}
} // namespace TQ::Audio::DrumSampler
