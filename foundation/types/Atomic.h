#pragma once

#include <atomic>

namespace TQ
{
// A value shared between the audio thread and the user interface: every read
// and write is atomic and sequentially consistent, and neither side waits.
template <class T> using Atomic = std::atomic<T>;
} // namespace TQ
