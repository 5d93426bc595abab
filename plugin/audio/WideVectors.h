#pragma once

// Whether the kernels built for the wider (AVX) registers may run here. They
// sit next to their four-wide twins, give the same numbers, and make no calls
// out of themselves (a call from inside one slows the narrow code after it).

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    #define TQ_WIDE_VECTORS 1
    #include <cstdlib>
    #include <immintrin.h>

namespace TQ::Audio
{
// Read once at start-up, so that the audio thread only tests a flag.
// TAMBRIX_NARROW_VECTORS (set to anything) keeps the four-wide twins in use
// on a machine that has the wider registers, so that the tests run them too.
inline const bool wideVectors = [] {
    __builtin_cpu_init();
    const char* narrow = std::getenv("TAMBRIX_NARROW_VECTORS");
    return __builtin_cpu_supports("avx") != 0 && (narrow == nullptr || *narrow == 0);
}();
} // namespace TQ::Audio
#endif
