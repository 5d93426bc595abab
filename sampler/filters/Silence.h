#pragma once

#include <algorithm>
#include <cstddef>

namespace TQ::Audio::Filters
{
// Whether every float is zero (of either sign); a NaN is not. Runs in short
// stretches that the compiler can widen, and stops at the first stretch
// holding something.
inline bool isSilent(const float* data, size_t count) noexcept
{
    for (size_t i = 0; i < count; i += 64)
    {
        const size_t end = std::min(count, i + 64);
        int any = 0;
        for (size_t k = i; k < end; ++k)
            any |= !(data[k] == 0.0f);
        if (any != 0)
            return false;
    }
    return true;
}
} // namespace TQ::Audio::Filters
