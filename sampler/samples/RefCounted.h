#pragma once

// The shared reference through which the sampler holds what the audio thread
// may hold too (sample sources, playable buffers, parameter trees, playback
// records). Everything placed into one is handed to the garbage collector at
// once, which keeps a further reference and lets go of it on the message
// thread once it is the only one left: whoever drops a reference last, the
// destructor runs on the message thread.

#include "foundation/events/GarbageCollector.h"

#include <memory>
#include <utility>

namespace TQ
{
template <class T> using RefCounted = std::shared_ptr<T>;

// Hands p to the garbage collector and returns it.
template <class T> RefCounted<T> collect(RefCounted<T> p)
{
    if (p != nullptr)
        if (auto* collector = Events::GarbageCollector::getInstance())
            collector->add(p);
    return p;
}

// A new T, already handed to the garbage collector.
template <class T, class... Args> RefCounted<T> makeCollected(Args&&... args)
{
    return collect(std::make_shared<T>(std::forward<Args>(args)...));
}
} // namespace TQ
