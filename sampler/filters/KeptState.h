#pragma once

#include <xmmintrin.h>

#include <cmath>
#include <limits>

namespace TQ::Audio::Filters
{
// What a recursive filter keeps of its state at the end of a run: the value,
// or 0 for a denormal number (and a NaN). Only denormals go, so that where a
// run ends never changes what a normal state goes on to produce: renders do
// not depend on the host's blocks. (The audio thread flushes denormals
// anyway; this keeps other callers off them too.)
constexpr float smallestKeptState = std::numeric_limits<float>::min();

inline float keptState(float v) noexcept
{
    return std::abs(v) >= smallestKeptState ? v : 0.0f;
}

// keptState in four lanes: |v| >= smallest ? v : +0.
inline __m128 keptState(__m128 v) noexcept
{
    const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), v);
    return _mm_and_ps(_mm_cmpge_ps(magnitude, _mm_set1_ps(smallestKeptState)), v);
}
} // namespace TQ::Audio::Filters
