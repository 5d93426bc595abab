#pragma once

// How a kernel puts a value y into an output sample o that a block render
// fills: added to what it holds (o + y), written over it (y: the first channel
// of a block that was to be cleared), or added onto zeros (0 + y: the other
// channels of such a block, which keeps the sign of zero an add into a cleared
// buffer gives). One rule for every kernel that writes a voice's block whole
// instead of clearing it first, in scalar, four-wide and eight-wide form.

#include "plugin/audio/WideVectors.h"

#include <xmmintrin.h>

namespace TQ::Audio::DrumSampler
{
enum class OutputWrite { adding, writing, ontoZeros };

template <OutputWrite mode> inline float outputValue(const float* o, float y) noexcept
{
    if constexpr (mode == OutputWrite::writing)
        return y;
    else if constexpr (mode == OutputWrite::ontoZeros)
        return 0.0f + y;
    else
        return *o + y;
}

template <OutputWrite mode> inline __m128 outputValue(const float* o, __m128 y) noexcept
{
    if constexpr (mode == OutputWrite::writing)
        return y;
    else if constexpr (mode == OutputWrite::ontoZeros)
        return _mm_add_ps(_mm_setzero_ps(), y);
    else
        return _mm_add_ps(_mm_loadu_ps(o), y);
}

#if TQ_WIDE_VECTORS
// Always inlined, so that the wide kernels using it make no calls.
template <OutputWrite mode>
__attribute__((target("avx"), always_inline)) inline __m256 outputValueWide(const float* o, __m256 y) noexcept
{
    if constexpr (mode == OutputWrite::writing)
        return y;
    else if constexpr (mode == OutputWrite::ontoZeros)
        return _mm256_add_ps(_mm256_setzero_ps(), y);
    else
        return _mm256_add_ps(_mm256_loadu_ps(o), y);
}
#endif
} // namespace TQ::Audio::DrumSampler
