#include "sampler/filters/StateVariableFilter.h"
#include "sampler/filters/KeptState.h"
#include "sampler/filters/LaneSteps.h"
#include "sampler/filters/WideVectors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <immintrin.h>
#include <xmmintrin.h>

namespace TQ::Audio::Filters
{
StateVariableFilter::StateVariableFilter(int numStages, int outputMode) noexcept
    : stages(juce::jlimit(1, maxStages, numStages)), mode(outputMode)
{
    recompute();
}

void StateVariableFilter::setSampleRate(double rate) noexcept
{
    // No rate to speak of (a host that has not prepared yet) would make every
    // coefficient NaN; the filter keeps the rate it had.
    if (!(rate > 0.0))
        return;
    sampleRate = rate;
    recompute();
}

void StateVariableFilter::setParameters(float newCutoff, float newResonance) noexcept
{
    if (newCutoff != cutoff || newResonance != resonance)
    {
        cutoff = newCutoff;
        resonance = newResonance;
        recompute();
    }
}

void StateVariableFilter::recompute() noexcept
{
    const float fs = (float) sampleRate;
    const float f = juce::jlimit(0.0f, fs * maxCutoffRatio, cutoff);
    g = std::tan(3.1415927f * f / fs);
    k = 1.0f / resonance;
    h = 1.0f / (1.0f + g * k + g * g);
}

void StateVariableFilter::reset() noexcept
{
    for (auto& channel : state)
        for (auto& stage : channel)
            stage = {0.0f, 0.0f};
}

void StateVariableFilter::process(juce::AudioBuffer<float>& buffer) noexcept
{
    process(buffer, 0, buffer.getNumSamples());
}

namespace
{
// Every stage of every channel in one pass over the samples. Each stage sees
// exactly what it would see filtering the whole block stage after stage, so
// the result is the same to the bit; but the chains of the stages and
// channels are independent from one sample to the next, and the processor
// overlaps them instead of waiting for one long chain.
template <int Mode, int Stages>
void runStages(float* const* data, int channels, int numSamples, float (&s)[2][StateVariableFilter::maxStages][2],
               float g, float h, float kg) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        for (int c = 0; c < channels; ++c)
        {
            float x = data[c][i];
            for (int st = 0; st < Stages; ++st)
                x = StateVariableFilter::stepStage<Mode, float>(x, s[c][st][0], s[c][st][1], g, h, kg);
            data[c][i] = x;
        }
}

// runStages for two channels, each stage's state of both channels in one
// vector (lanes 0 and 1, repeated in 2 and 3): every lane does the steps of
// runStages in their order, and the state stays in registers.
template <int Mode, int Stages>
void runStagesStereo(float* const* data, int numSamples, float (&s)[2][StateVariableFilter::maxStages][2], float g,
                     float h, float kg) noexcept
{
    __m128 s1[Stages], s2[Stages];
    for (int st = 0; st < Stages; ++st)
    {
        s1[st] = _mm_setr_ps(s[0][st][0], s[1][st][0], s[0][st][0], s[1][st][0]);
        s2[st] = _mm_setr_ps(s[0][st][1], s[1][st][1], s[0][st][1], s[1][st][1]);
    }
    const __m128 gv = _mm_set1_ps(g), hv = _mm_set1_ps(h), kgv = _mm_set1_ps(kg);
    const auto filterOne = [&](__m128 x) noexcept {
    #pragma GCC unroll 4
        for (int st = 0; st < Stages; ++st)
            x = StateVariableFilter::stepStage<Mode, __m128>(x, s1[st], s2[st], gv, hv, kgv);
        return x;
    };
    float* const left = data[0];
    float* const right = data[1];
    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
    {
        const __m128 l = _mm_loadu_ps(left + i), r = _mm_loadu_ps(right + i);
        const __m128 lo = _mm_unpacklo_ps(l, r), hi = _mm_unpackhi_ps(l, r); // L0 R0 L1 R1, L2 R2 L3 R3
        const __m128 y0 = filterOne(_mm_movelh_ps(lo, lo));
        const __m128 y1 = filterOne(_mm_movehl_ps(lo, lo));
        const __m128 y2 = filterOne(_mm_movelh_ps(hi, hi));
        const __m128 y3 = filterOne(_mm_movehl_ps(hi, hi));
        const __m128 first = _mm_movelh_ps(y0, y1), second = _mm_movelh_ps(y2, y3);
        _mm_storeu_ps(left + i, _mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
        _mm_storeu_ps(right + i, _mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1)));
    }
    for (; i < numSamples; ++i)
    {
        alignas(16) float out[4];
        _mm_store_ps(out, filterOne(_mm_setr_ps(left[i], right[i], left[i], right[i])));
        left[i] = out[0];
        right[i] = out[1];
    }
    for (int st = 0; st < Stages; ++st)
    {
        alignas(16) float a[4], b[4];
        _mm_store_ps(a, s1[st]);
        _mm_store_ps(b, s2[st]);
        for (int c = 0; c < 2; ++c)
        {
            s[c][st][0] = a[c];
            s[c][st][1] = b[c];
        }
    }
}

template <int Mode>
void runMode(float* const* data, int channels, int stages, int numSamples,
             float (&s)[2][StateVariableFilter::maxStages][2], float g, float h, float kg) noexcept
{
    if (channels == 2 && data[0] != data[1])
        switch (stages)
        {
        case 1: runStagesStereo<Mode, 1>(data, numSamples, s, g, h, kg); return;
        case 2: runStagesStereo<Mode, 2>(data, numSamples, s, g, h, kg); return;
        case 3: runStagesStereo<Mode, 3>(data, numSamples, s, g, h, kg); return;
        default: runStagesStereo<Mode, StateVariableFilter::maxStages>(data, numSamples, s, g, h, kg); return;
        }
    switch (stages)
    {
    case 1: runStages<Mode, 1>(data, channels, numSamples, s, g, h, kg); break;
    case 2: runStages<Mode, 2>(data, channels, numSamples, s, g, h, kg); break;
    case 3: runStages<Mode, 3>(data, channels, numSamples, s, g, h, kg); break;
    default: runStages<Mode, StateVariableFilter::maxStages>(data, channels, numSamples, s, g, h, kg); break;
    }
}
} // namespace

void StateVariableFilter::process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    startSample = juce::jlimit(0, buffer.getNumSamples(), startSample);
    numSamples = juce::jlimit(0, buffer.getNumSamples() - startSample, numSamples);
    if (numSamples == 0)
        return;

    const float kg = k + g;
    const int channels = juce::jmin(buffer.getNumChannels(), (int) state.size());
    float* data[2] = {};
    float s[2][maxStages][2] = {};
    for (int c = 0; c < channels; ++c)
    {
        data[c] = buffer.getWritePointer(c, startSample);
        for (int st = 0; st < stages; ++st)
        {
            s[c][st][0] = state[(size_t) c][(size_t) st][0];
            s[c][st][1] = state[(size_t) c][(size_t) st][1];
        }
    }

    switch (mode)
    {
    case lowPass: runMode<lowPass>(data, channels, stages, numSamples, s, g, h, kg); break;
    case bandPass: runMode<bandPass>(data, channels, stages, numSamples, s, g, h, kg); break;
    default: runMode<highPass>(data, channels, stages, numSamples, s, g, h, kg); break;
    }

    // Silence must not leave the integrators running on denormal numbers.
    for (int c = 0; c < channels; ++c)
        for (int st = 0; st < stages; ++st)
            for (int j = 0; j < 2; ++j)
                state[(size_t) c][(size_t) st][(size_t) j] = keptState(s[c][st][j]);
}
StateVariableFilter::Stereo StateVariableFilter::takeStereo() const noexcept
{
    Stereo stereo;
    for (int st = 0; st < maxStages; ++st)
    {
        const bool used = st < stages;
        const float l1 = used ? state[0][(size_t) st][0] : 0.0f, r1 = used ? state[1][(size_t) st][0] : 0.0f;
        const float l2 = used ? state[0][(size_t) st][1] : 0.0f, r2 = used ? state[1][(size_t) st][1] : 0.0f;
        stereo.s1[st] = _mm_setr_ps(l1, r1, l1, r1);
        stereo.s2[st] = _mm_setr_ps(l2, r2, l2, r2);
    }
    stereo.g = _mm_set1_ps(g);
    stereo.h = _mm_set1_ps(h);
    stereo.kg = _mm_set1_ps(k + g);
    return stereo;
}

void StateVariableFilter::giveStereo(const Stereo& stereo) noexcept
{
    // As process leaves it: silence must not leave the integrators running
    // on denormal numbers.
    for (int st = 0; st < stages; ++st)
    {
        alignas(16) float a[4], b[4];
        _mm_store_ps(a, stereo.s1[st]);
        _mm_store_ps(b, stereo.s2[st]);
        for (int c = 0; c < 2; ++c)
        {
            state[(size_t) c][(size_t) st][0] = keptState(a[c]);
            state[(size_t) c][(size_t) st][1] = keptState(b[c]);
        }
    }
}

void StateVariableFilter::stateOf(int channel, float (&s)[2 * maxStages]) const noexcept
{
    for (int st = 0; st < maxStages; ++st)
        for (int j = 0; j < 2; ++j)
            s[2 * st + j] = state[(size_t) channel][(size_t) st][(size_t) j];
}

void StateVariableFilter::keepState(int channel, const float (&s)[2 * maxStages]) noexcept
{
    // As process keeps it, no integrator left running on denormal numbers,
    // two stages at a time; the stages the filter does not use keep what
    // they hold.
    float* to = reinterpret_cast<float*>(state[(size_t) channel].data());
    for (int st = 0; st < stages; st += 2)
    {
        const __m128 kept = keptState(_mm_loadu_ps(s + 2 * st));
        if (st + 1 < stages)
            _mm_storeu_ps(to + 2 * st, kept);
        else
            _mm_storel_pi(reinterpret_cast<__m64*>(to + 2 * st), kept);
    }
}

namespace
{
// Up to eight channels (of up to four filters) side by side, two vectors of
// four lanes; sixteen (two vectors of eight) where the processor has the
// wider registers. A lane that belongs to no channel filters zeros into
// scratch, with a state and coefficients of zeros that stay zeros.
struct Lanes
{
    static constexpr int width = 16;
    float* data[width];
    float* state[width];              // the lane's stages, s1 and s2 of each in turn
    const float* coefficients[width]; // g, h, k + g
};

inline __m128 gather(float* const* data, int i) noexcept
{
    return _mm_setr_ps(data[0][i], data[1][i], data[2][i], data[3][i]);
}

inline void scatter(float* const* data, int i, __m128 v) noexcept
{
    alignas(16) float out[4];
    _mm_store_ps(out, v);
    for (int k = 0; k < 4; ++k)
        data[k][i] = out[k];
}

template <int Mode, int Stages>
void runLanes(float* const* data, int numSamples, __m128 (&s1)[2][Stages], __m128 (&s2)[2][Stages],
              const __m128 (&g)[2], const __m128 (&h)[2], const __m128 (&kg)[2]) noexcept
{
    auto filterOne = [&](__m128& x, int v) noexcept {
        for (int st = 0; st < Stages; ++st)
            x = StateVariableFilter::stepStage<Mode, __m128>(x, s1[v][st], s2[v][st], g[v], h[v], kg[v]);
    };
    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
    {
        __m128 x[2][4];
        for (int v = 0; v < 2; ++v)
        {
            float* const* d = data + 4 * v;
            x[v][0] = _mm_loadu_ps(d[0] + i);
            x[v][1] = _mm_loadu_ps(d[1] + i);
            x[v][2] = _mm_loadu_ps(d[2] + i);
            x[v][3] = _mm_loadu_ps(d[3] + i);
            _MM_TRANSPOSE4_PS(x[v][0], x[v][1], x[v][2], x[v][3]);
        }
        for (int k = 0; k < 4; ++k)
        {
            filterOne(x[0][k], 0);
            filterOne(x[1][k], 1);
        }
        for (int v = 0; v < 2; ++v)
        {
            _MM_TRANSPOSE4_PS(x[v][0], x[v][1], x[v][2], x[v][3]);
            float* const* d = data + 4 * v;
            for (int k = 0; k < 4; ++k)
                _mm_storeu_ps(d[k] + i, x[v][k]);
        }
    }
    for (; i < numSamples; ++i)
        for (int v = 0; v < 2; ++v)
        {
            __m128 x = gather(data + 4 * v, i);
            filterOne(x, v);
            scatter(data + 4 * v, i, x);
        }
}

// W lanes from `first` on: each stage's state (a: s1, b: s2) and the
// coefficients, lane after lane.
template <int W, int Stages> struct LaneValues
{
    alignas(32) float a[Stages][W], b[Stages][W], g[W], h[W], kg[W];
};

// Always inlined: the wide kernel must not call out with its wide registers
// in use (the narrow code after such a call runs slowly).
template <int W, int Stages>
[[gnu::always_inline]] inline void gatherLanes(const Lanes& lanes, int first, LaneValues<W, Stages>& out) noexcept
{
    for (int k = 0; k < W; ++k)
    {
        const float* state = lanes.state[first + k];
        for (int st = 0; st < Stages; ++st)
        {
            out.a[st][k] = state[2 * st];
            out.b[st][k] = state[2 * st + 1];
        }
        const float* c = lanes.coefficients[first + k];
        out.g[k] = c[0];
        out.h[k] = c[1];
        out.kg[k] = c[2];
    }
}

// One stage's state of W lanes from `first` on back to the filters.
template <int W>
[[gnu::always_inline]] inline void scatterLanes(const Lanes& lanes, int first, int st, const float* a,
                                                const float* b) noexcept
{
    for (int k = 0; k < W; ++k)
    {
        float* state = lanes.state[first + k];
        state[2 * st] = a[k];
        state[2 * st + 1] = b[k];
    }
}

template <int Mode, int Stages>
void runGroup(const Lanes& lanes, int numSamples) noexcept
{
    __m128 s1[2][Stages], s2[2][Stages], g[2], h[2], kg[2];
    for (int v = 0; v < 2; ++v)
    {
        LaneValues<4, Stages> values;
        gatherLanes(lanes, 4 * v, values);
        for (int st = 0; st < Stages; ++st)
        {
            s1[v][st] = _mm_load_ps(values.a[st]);
            s2[v][st] = _mm_load_ps(values.b[st]);
        }
        g[v] = _mm_load_ps(values.g);
        h[v] = _mm_load_ps(values.h);
        kg[v] = _mm_load_ps(values.kg);
    }

    runLanes<Mode, Stages>(lanes.data, numSamples, s1, s2, g, h, kg);

    for (int v = 0; v < 2; ++v)
        for (int st = 0; st < Stages; ++st)
        {
            alignas(16) float a[4], b[4];
            _mm_store_ps(a, s1[v][st]);
            _mm_store_ps(b, s2[v][st]);
            scatterLanes<4>(lanes, 4 * v, st, a, b);
        }
}

#if TQ_WIDE_VECTORS
    #pragma GCC push_options
    #pragma GCC target("avx")
// The same kernel sixteen lanes at a time: every lane runs the operations of
// step in the same order (no fused multiply-add is enabled here), so the
// numbers are the same; only more chains overlap.
//
// The coefficients are read from memory by each product (timesInMemory):
// with them in registers too, the twelve state registers and the step's
// values do not fit and the compiler spills.
template <int Mode, int Stages>
void runGroupWide(const Lanes& lanes, int numSamples) noexcept
{
    __m256 s1[2][Stages], s2[2][Stages];
    LaneValues<8, Stages> values[2];
    const float *g[2], *h[2], *kg[2];
    for (int v = 0; v < 2; ++v)
    {
        gatherLanes(lanes, 8 * v, values[v]);
        for (int st = 0; st < Stages; ++st)
        {
            s1[v][st] = _mm256_load_ps(values[v].a[st]);
            s2[v][st] = _mm256_load_ps(values[v].b[st]);
        }
        g[v] = values[v].g;
        h[v] = values[v].h;
        kg[v] = values[v].kg;
    }

    float* const* data = lanes.data;
    int i = 0;
    for (; i + 8 <= numSamples; i += 8)
    {
        // Unrolled, so that the filters' state stays in registers.
        __m256 x[2][8];
        #pragma GCC unroll 2
        for (int v = 0; v < 2; ++v)
            loadTransposed(data + 8 * v, i, x[v]);
        #pragma GCC unroll 8
        for (int t = 0; t < 8; ++t)
        #pragma GCC unroll 2
            for (int v = 0; v < 2; ++v)
        #pragma GCC unroll 4
                for (int st = 0; st < Stages; ++st)
                    x[v][t] = stateVariableStepWide<Mode>(x[v][t], s1[v][st], s2[v][st], g[v], h[v], kg[v]);
        #pragma GCC unroll 2
        for (int v = 0; v < 2; ++v)
        storeTransposed(data + 8 * v, i, x[v]);
    }
    for (; i < numSamples; ++i)
        for (int v = 0; v < 2; ++v)
        {
            float* const* d = data + 8 * v;
            __m256 x = _mm256_setr_ps(d[0][i], d[1][i], d[2][i], d[3][i], d[4][i], d[5][i], d[6][i], d[7][i]);
            for (int st = 0; st < Stages; ++st)
                x = stateVariableStepWide<Mode>(x, s1[v][st], s2[v][st], g[v], h[v], kg[v]);
            alignas(32) float out[8];
            _mm256_store_ps(out, x);
            for (int k = 0; k < 8; ++k)
                d[k][i] = out[k];
        }

    for (int v = 0; v < 2; ++v)
        for (int st = 0; st < Stages; ++st)
        {
            alignas(32) float a[8], b[8];
            _mm256_store_ps(a, s1[v][st]);
            _mm256_store_ps(b, s2[v][st]);
            scatterLanes<8>(lanes, 8 * v, st, a, b);
        }
}
    #pragma GCC pop_options
#endif
} // namespace

void StateVariableFilter::processTogether(StateVariableFilter* const* filters, juce::AudioBuffer<float>* const* buffers,
                                          int count, int numSamples) noexcept
{
    if (count <= 0)
        return;
    constexpr int maxTogether = 64;
    const int stagesOfAll = filters[0]->stages, modeOfAll = filters[0]->mode;

    // Each filter's channels, sized as its own process would size them.
    StateVariableFilter* batch[maxTogether];
    juce::AudioBuffer<float>* batchBuffers[maxTogether];
    int inBatch = 0;
    for (int i = 0; i < count; ++i)
    {
        auto* f = filters[i];
        auto& buffer = *buffers[i];
        const int n = juce::jlimit(0, buffer.getNumSamples(), numSamples);
        const bool alike = f->stages == stagesOfAll && f->mode == modeOfAll && n == numSamples;
        const bool distinct = buffer.getNumChannels() < 2 || buffer.getReadPointer(0) != buffer.getReadPointer(1);
        const bool kernel = (stagesOfAll == 2 || stagesOfAll == 3) && modeOfAll >= lowPass && modeOfAll <= highPass;
        if (! alike || ! distinct || ! kernel || inBatch == maxTogether)
        {
            f->process(buffer, 0, numSamples);
            continue;
        }
        batch[inBatch] = f;
        batchBuffers[inBatch++] = &buffer;
    }
    if (inBatch == 0 || numSamples <= 0)
        return;

    // One slot more, of zeros, for the lanes of no channel (filtering zeros
    // with zero coefficients leaves it zeros).
    float state[maxTogether + 1][2][maxStages][2];
    float coefficients[maxTogether + 1][3];
    for (int i = 0; i < inBatch; ++i)
    {
        const auto* f = batch[i];
        coefficients[i][0] = f->g;
        coefficients[i][1] = f->h;
        coefficients[i][2] = f->k + f->g;
        static_assert(sizeof(state[i]) == sizeof(f->state));
        std::memcpy(state[i], f->state.data(), sizeof(state[i]));
    }
    std::memset(state[inBatch], 0, sizeof(state[inBatch]));
    std::memset(coefficients[inBatch], 0, sizeof(coefficients[inBatch]));

    // Zeros to filter in lanes that belong to no channel.
    constexpr int scratchLength = 256;
    float spare[scratchLength];

#if TQ_WIDE_VECTORS
    const int width = wideVectors ? Lanes::width : Lanes::width / 2;
#else
    const int width = Lanes::width / 2;
#endif
    Lanes lanes{};
    int used = 0;
    auto flush = [&](int length, int offset) noexcept {
        for (int lane = used; lane < width; ++lane)
        {
            lanes.data[lane] = spare;
            lanes.state[lane] = &state[inBatch][0][0][0];
            lanes.coefficients[lane] = coefficients[inBatch];
        }
        Lanes shifted = lanes;
        for (int lane = 0; lane < used; ++lane)
            shifted.data[lane] += offset;
#if TQ_WIDE_VECTORS
        if (width == Lanes::width)
        {
            switch (stagesOfAll * 4 + modeOfAll)
            {
            case 3 * 4 + lowPass: runGroupWide<lowPass, 3>(shifted, length); break;
            case 3 * 4 + bandPass: runGroupWide<bandPass, 3>(shifted, length); break;
            case 3 * 4 + highPass: runGroupWide<highPass, 3>(shifted, length); break;
            case 2 * 4 + lowPass: runGroupWide<lowPass, 2>(shifted, length); break;
            case 2 * 4 + bandPass: runGroupWide<bandPass, 2>(shifted, length); break;
            default: runGroupWide<highPass, 2>(shifted, length); break;
            }
            return;
        }
#endif
        switch (stagesOfAll * 4 + modeOfAll)
        {
        case 3 * 4 + lowPass: runGroup<lowPass, 3>(shifted, length); break;
        case 3 * 4 + bandPass: runGroup<bandPass, 3>(shifted, length); break;
        case 3 * 4 + highPass: runGroup<highPass, 3>(shifted, length); break;
        case 2 * 4 + lowPass: runGroup<lowPass, 2>(shifted, length); break;
        case 2 * 4 + bandPass: runGroup<bandPass, 2>(shifted, length); break;
        default: runGroup<highPass, 2>(shifted, length); break;
        }
    };
    auto runAll = [&]() noexcept {
        // Lanes padded with spare memory run in pieces of its length.
        if (used == width)
            flush(numSamples, 0);
        else
            for (int start = 0; start < numSamples; start += scratchLength)
            {
                std::fill(spare, spare + scratchLength, 0.0f);
                flush(juce::jmin(scratchLength, numSamples - start), start);
            }
        used = 0;
    };

    for (int i = 0; i < inBatch; ++i)
    {
        auto& buffer = *batchBuffers[i];
        const int channels = juce::jmin(buffer.getNumChannels(), 2);
        if (used + channels > width)
            runAll();
        for (int c = 0; c < channels; ++c)
        {
            lanes.data[used] = buffer.getWritePointer(c);
            lanes.state[used] = &state[i][c][0][0];
            lanes.coefficients[used] = coefficients[i];
            ++used;
        }
    }
    if (used > 0)
        runAll();

    // Silence must not leave the integrators running on denormal numbers,
    // two stages at a time; the stages a filter does not use keep what they
    // hold.
    static_assert(maxStages % 2 == 0 && sizeof(state[0][0]) == sizeof(float) * 2 * maxStages
                  && sizeof(std::array<std::array<float, 2>, maxStages>) == sizeof(float) * 2 * maxStages);
    for (int i = 0; i < inBatch; ++i)
    {
        auto* f = batch[i];
        const int channels = juce::jmin(batchBuffers[i]->getNumChannels(), 2);
        for (int c = 0; c < channels; ++c)
        {
            const float* from = &state[i][c][0][0];
            float* to = reinterpret_cast<float*>(f->state[(size_t) c].data());
            for (int st = 0; st < f->stages; st += 2)
            {
                const __m128 kept = keptState(_mm_loadu_ps(from + 2 * st));
                if (st + 1 < f->stages)
                    _mm_storeu_ps(to + 2 * st, kept);
                else
                    _mm_storel_pi(reinterpret_cast<__m64*>(to + 2 * st), kept);
            }
        }
    }
}
} // namespace TQ::Audio::Filters
