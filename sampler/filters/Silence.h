#pragma once

#include <xmmintrin.h>

#include <algorithm>
#include <cstddef>

namespace TQ::Audio::Filters
{
// Whether every float is zero (of either sign); a NaN is not. Four at a time,
// in stretches of 64, stopping after the first stretch that holds something.
inline bool isSilent(const float* data, size_t count) noexcept
{
    const __m128 zero = _mm_setzero_ps();
    size_t i = 0;
    while (i + 4 <= count)
    {
        const size_t end = std::min(count & ~(size_t) 3, i + 64);
        __m128 any = zero;
        for (; i < end; i += 4)
            any = _mm_or_ps(any, _mm_cmpneq_ps(_mm_loadu_ps(data + i), zero)); // NaN: not equal
        if (_mm_movemask_ps(any) != 0)
            return false;
    }
    for (; i < count; ++i)
        if (!(data[i] == 0.0f))
            return false;
    return true;
}
} // namespace TQ::Audio::Filters
