#pragma once

// The words the benchmarks take on their command lines. A word that is not
// what it should be stops the benchmark with its usage: read as 0, a length
// would run an empty benchmark and print figures that are not numbers.

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace TQ::Bench
{
// A length of audio in seconds: a number above 0, up to an hour.
inline bool readSeconds(const char* text, double& seconds)
{
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || errno != 0 || !std::isfinite(value) || value <= 0.0 || value > 3600.0)
        return false;
    seconds = value;
    return true;
}

// A whole number from 1 up to `most`.
inline bool readCount(const char* text, int most, int& count)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || value < 1 || value > most)
        return false;
    count = (int) value;
    return true;
}

inline int usage(const char* name, const char* words)
{
    std::fprintf(stderr, "usage: %s %s\n", name, words);
    return 2;
}

// The file that --dump names, opened for writing in place of the one a
// previous --dump opened; false, with a message, when it cannot be.
inline bool openDump(const char* path, std::FILE*& dump)
{
    if (dump != nullptr)
        std::fclose(dump);
    dump = std::fopen(path, "wb");
    if (dump == nullptr)
        std::fprintf(stderr, "cannot write %s\n", path);
    return dump != nullptr;
}
} // namespace TQ::Bench
