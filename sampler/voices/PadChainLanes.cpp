#include "sampler/voices/PadChainLanes.h"

#include "sampler/filters/LaneSteps.h"
#include "sampler/filters/WideVectors.h"

#include <cstring>

namespace TQ::Audio::DrumSampler
{
#if TQ_WIDE_VECTORS
namespace
{
using Filters::StateVariableFilter;

constexpr int stages = PadChain::filterStages;

// Up to sixteen channels of chains, eight to a wide register. A padding
// lane (past the last channel of the last group) is a copy of its group's
// first lane: its samples, values and state, so it computes that lane's
// bits and may store them over them.
struct ChainLanes
{
    static constexpr int groups = 2;
    static constexpr int width = 8 * groups;
    float* data[width];
    alignas(32) float b0[width], b1[width], b2[width], a1[width], a2[width], z1[width], z2[width];
    alignas(32) float hi[width], lo[width], gain[width], half[width], step[width];
    alignas(32) float g[width], h[width], kg[width];
    alignas(32) float s1[stages][width], s2[stages][width];
};

#pragma GCC push_options
#pragma GCC target("avx")
using Filters::timesInMemory;

// min(a, p[0..7]) and max(a, p[0..7]) as _mm256_min_ps(a, ·) and
// _mm256_max_ps(a, ·) give them, the second operand read from memory.
[[gnu::always_inline]] inline __m256 minInMemory(__m256 a, const float* p) noexcept
{
    __m256 r;
    asm("vminps %1, %2, %0" : "=x"(r) : "m"(*reinterpret_cast<const __m256*>(p)), "x"(a));
    return r;
}

[[gnu::always_inline]] inline __m256 maxInMemory(__m256 a, const float* p) noexcept
{
    __m256 r;
    asm("vmaxps %1, %2, %0" : "=x"(r) : "m"(*reinterpret_cast<const __m256*>(p)), "x"(a));
    return r;
}

// Biquad::filterPair's step.
[[gnu::always_inline]] inline __m256 hipassStep(const ChainLanes& L, int o, __m256 x, __m256& z1, __m256& z2) noexcept
{
    const __m256 y = _mm256_add_ps(timesInMemory(x, L.b0 + o), z1);
    z1 = _mm256_add_ps(_mm256_sub_ps(timesInMemory(x, L.b1 + o), timesInMemory(y, L.a1 + o)), z2);
    z2 = _mm256_sub_ps(timesInMemory(x, L.b2 + o), timesInMemory(y, L.a2 + o));
    return y;
}

// BitCrusher::clipScaleQuantise's quantised value of a clipped and scaled
// sample.
[[gnu::always_inline]] inline __m256 quantised(const ChainLanes& L, int o, __m256 x) noexcept
{
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 v = timesInMemory(_mm256_add_ps(timesInMemory(x, L.gain + o), one), L.half + o);
    const __m256 rounded = _mm256_round_ps(v, _MM_FROUND_CUR_DIRECTION | _MM_FROUND_NO_EXC);
    return _mm256_sub_ps(timesInMemory(rounded, L.step + o), one);
}

// The clip where clipScaleQuantise takes its vector steps (the samples up
// to the last multiple of 4), and where it takes its one-by-one steps
// (jmax(jmin(x, limit), −limit): a NaN stays NaN there).
[[gnu::always_inline]] inline __m256 clipped(const ChainLanes& L, int o, __m256 x) noexcept
{
    return maxInMemory(minInMemory(x, L.hi + o), L.lo + o);
}

[[gnu::always_inline]] inline __m256 clippedAsOne(const ChainLanes& L, int o, __m256 x) noexcept
{
    return _mm256_max_ps(_mm256_load_ps(L.lo + o), _mm256_min_ps(_mm256_load_ps(L.hi + o), x));
}

// The whole chain in every lane, `groups` registers of eight lanes. Makes
// no calls.
template <int groups> void runLanesWide(ChainLanes& lanes, int numSamples) noexcept
{
    // The lanes' values copied onto this frame, where the products take them
    // at fixed offsets: from the caller's struct the compiler keeps each
    // address in a register of its own and runs out of registers (over a
    // tenth of the loop's instructions were spills).
    ChainLanes L;
    const auto copy = [](float* to, const float* from) { _mm256_store_ps(to, _mm256_load_ps(from)); };
#pragma GCC unroll 2
    for (int v = 0; v < groups; ++v)
    {
        const int o = 8 * v;
        copy(L.b0 + o, lanes.b0 + o);
        copy(L.b1 + o, lanes.b1 + o);
        copy(L.b2 + o, lanes.b2 + o);
        copy(L.a1 + o, lanes.a1 + o);
        copy(L.a2 + o, lanes.a2 + o);
        copy(L.hi + o, lanes.hi + o);
        copy(L.lo + o, lanes.lo + o);
        copy(L.gain + o, lanes.gain + o);
        copy(L.half + o, lanes.half + o);
        copy(L.step + o, lanes.step + o);
        copy(L.g + o, lanes.g + o);
        copy(L.h + o, lanes.h + o);
        copy(L.kg + o, lanes.kg + o);
    }

    __m256 z1[groups], z2[groups], s1[groups][stages], s2[groups][stages];
#pragma GCC unroll 2
    for (int v = 0; v < groups; ++v)
    {
        z1[v] = _mm256_load_ps(lanes.z1 + 8 * v);
        z2[v] = _mm256_load_ps(lanes.z2 + 8 * v);
        for (int st = 0; st < stages; ++st)
        {
            s1[v][st] = _mm256_load_ps(lanes.s1[st] + 8 * v);
            s2[v][st] = _mm256_load_ps(lanes.s2[st] + 8 * v);
        }
    }
    const auto filtered = [&](__m256 x, int v)
    {
        const int o = 8 * v;
#pragma GCC unroll 4
        for (int st = 0; st < stages; ++st)
            x = Filters::stateVariableStepWide<StateVariableFilter::lowPass>(x, s1[v][st], s2[v][st], L.g + o, L.h + o,
                                                                             L.kg + o);
        return x;
    };
    float* const* data = lanes.data;
    int i = 0;
    for (; i + 8 <= numSamples; i += 8)
    {
        __m256 x[groups][8];
        // The high-pass, drive and crusher of the step first, group after
        // group, then the filter: its state fills the registers on its own.
#pragma GCC unroll 2
        for (int v = 0; v < groups; ++v)
        {
            const int o = 8 * v;
            loadTransposed(data + o, i, x[v]);
#pragma GCC unroll 8
            for (int t = 0; t < 8; ++t)
                x[v][t] = quantised(L, o, clipped(L, o, hipassStep(L, o, x[v][t], z1[v], z2[v])));
        }
#pragma GCC unroll 8
        for (int t = 0; t < 8; ++t)
#pragma GCC unroll 2
            for (int v = 0; v < groups; ++v)
                x[v][t] = filtered(x[v][t], v);
#pragma GCC unroll 2
        for (int v = 0; v < groups; ++v)
        storeTransposed(data + 8 * v, i, x[v]);
    }
    const int vectorEnd = numSamples & ~3;
    for (; i < numSamples; ++i)
        for (int v = 0; v < groups; ++v)
        {
            const int o = 8 * v;
            float* const* d = data + o;
            const __m256 y =
                hipassStep(L, o, _mm256_setr_ps(d[0][i], d[1][i], d[2][i], d[3][i], d[4][i], d[5][i], d[6][i], d[7][i]),
                           z1[v], z2[v]);
            alignas(32) float out[8];
            _mm256_store_ps(out,
                            filtered(quantised(L, o, i < vectorEnd ? clipped(L, o, y) : clippedAsOne(L, o, y)), v));
            for (int k = 0; k < 8; ++k)
                d[k][i] = out[k];
        }
#pragma GCC unroll 2
    for (int v = 0; v < groups; ++v)
    {
        _mm256_store_ps(lanes.z1 + 8 * v, z1[v]);
        _mm256_store_ps(lanes.z2 + 8 * v, z2[v]);
        for (int st = 0; st < stages; ++st)
        {
            _mm256_store_ps(lanes.s1[st] + 8 * v, s1[v][st]);
            _mm256_store_ps(lanes.s2[st] + 8 * v, s2[v][st]);
        }
    }
    _mm256_zeroupper();
}
#pragma GCC pop_options

void copyLane(ChainLanes& L, int to, int from) noexcept
{
    L.data[to] = L.data[from];
    for (float* a : {L.b0, L.b1, L.b2, L.a1, L.a2, L.z1, L.z2, L.hi, L.lo, L.gain, L.half, L.step, L.g, L.h, L.kg})
        a[to] = a[from];
    for (int st = 0; st < stages; ++st)
    {
        L.s1[st][to] = L.s1[st][from];
        L.s2[st][to] = L.s2[st][from];
    }
}

// What a batch knows of each of its chains before the pass: the high-pass
// state the pass starts from, and whether the chain takes one lane for both
// channels.
struct Entry
{
    float z[4];
    bool alike = false;
};

// A chain whose two channels bring the same samples into the pass and hold
// the same states (a mono sound, on both sides) computes the same bits on
// either: one lane runs it, and the right channel takes a copy.
bool sidesAlike(const PadChainLanes::Chain& chain, const float (&z)[4], int numSamples) noexcept
{
    if (std::memcmp(z, z + 2, 2 * sizeof(float)) != 0)
        return false;
    float left[2 * StateVariableFilter::maxStages], right[2 * StateVariableFilter::maxStages];
    chain.stages.filter->stateOf(0, left);
    chain.stages.filter->stateOf(1, right);
    return std::memcmp(left, right, 2 * stages * sizeof(float)) == 0
           && std::memcmp(chain.left, chain.right, (size_t) numSamples * sizeof(float)) == 0;
}

void runBatch(const PadChainLanes::Chain* chains, const Entry* entries, int count, int numSamples) noexcept
{
    ChainLanes L;
    int rows = 0;
    for (int k = 0; k < count; ++k)
    {
        const auto& chain = chains[k];
        const auto& z = entries[k].z;
        const auto& c = chain.hipass->getCoefficients().values;
        const auto& s = chain.stages;
        const auto* f = s.filter;
        for (int side = 0; side < (entries[k].alike ? 1 : 2); ++side)
        {
            const int r = rows++;
            L.data[r] = side == 0 ? chain.left : chain.right;
            L.b0[r] = c[0];
            L.b1[r] = c[1];
            L.b2[r] = c[2];
            L.a1[r] = c[3];
            L.a2[r] = c[4];
            L.z1[r] = z[2 * side];
            L.z2[r] = z[2 * side + 1];
            L.hi[r] = s.limit;
            L.lo[r] = -s.limit;
            L.gain[r] = s.makeUp;
            L.half[r] = s.half;
            L.step[r] = s.step;
            L.g[r] = f->getG();
            L.h[r] = f->getH();
            L.kg[r] = f->getK() + f->getG();
            float state[2 * StateVariableFilter::maxStages];
            f->stateOf(side, state);
            for (int st = 0; st < stages; ++st)
            {
                L.s1[st][r] = state[2 * st];
                L.s2[st][r] = state[2 * st + 1];
            }
        }
    }
    const int groups = (rows + 7) / 8;
    for (int r = rows; r < 8 * groups; ++r)
        copyLane(L, r, 8 * (r / 8));

    if (groups == 1)
        runLanesWide<1>(L, numSamples);
    else
        runLanesWide<2>(L, numSamples);

    rows = 0;
    for (int k = 0; k < count; ++k)
    {
        const auto& chain = chains[k];
        const int left = rows;
        const int right = entries[k].alike ? left : left + 1;
        rows = right + 1;
        if (entries[k].alike)
            std::memcpy(chain.right, chain.left, (size_t) numSamples * sizeof(float));
        const float z[4] = {L.z1[left], L.z2[left], L.z1[right], L.z2[right]};
        chain.hipass->endPairSteps(z);
        for (int side = 0; side < 2; ++side)
        {
            const int r = side == 0 ? left : right;
            float state[2 * StateVariableFilter::maxStages] = {};
            for (int st = 0; st < stages; ++st)
            {
                state[2 * st] = L.s1[st][r];
                state[2 * st + 1] = L.s2[st][r];
            }
            chain.stages.filter->keepState(side, state);
        }
    }
}
} // namespace
#endif

bool PadChainLanes::available() noexcept
{
#if TQ_WIDE_VECTORS
    return wideVectors;
#else
    return false;
#endif
}

void PadChainLanes::run(const Chain* chains, int count, int numSamples) noexcept
{
#if TQ_WIDE_VECTORS
    if (numSamples <= 0 || !wideVectors)
        return;
    // The chains in order, as many to a batch as its sixteen lanes hold (a
    // chain takes two, or one when its sides are alike). The chain that did
    // not fit opens the next batch with what was found of it.
    Entry entries[ChainLanes::width + 1];
    bool carried = false;
    for (int first = 0; first < count;)
    {
        int here = 0, rows = 0;
        while (first + here < count)
        {
            auto& entry = entries[here];
            if (here > 0 || !carried)
            {
                const auto& chain = chains[first + here];
                chain.hipass->beginPairSteps(entry.z);
                entry.alike = sidesAlike(chain, entry.z, numSamples);
            }
            const int need = entry.alike ? 1 : 2;
            if (rows + need > ChainLanes::width)
                break;
            rows += need;
            ++here;
        }
        runBatch(chains + first, entries, here, numSamples);
        first += here;
        carried = first < count;
        if (carried)
            entries[0] = entries[here];
    }
#else
    juce::ignoreUnused(chains, count, numSamples);
#endif
}
} // namespace TQ::Audio::DrumSampler
