#pragma once

// Whether the kernels built for the wider (AVX) registers may run here. They
// sit next to their four-wide twins, give the same numbers, and make no calls
// out of themselves (a call from inside one slows the narrow code after it).

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    #define TQ_WIDE_VECTORS 1
    #include <immintrin.h>

namespace TQ::Audio
{
// Read once at start-up, so that the audio thread only tests a flag.
inline const bool wideVectors = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
}();
} // namespace TQ::Audio
#endif
