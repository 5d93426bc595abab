#pragma once

// Widgets follow values the audio thread shares with them (a trigger mode, a
// "mute input" flag) by polling: an AtomicListener keeps the last value it
// saw and, on every tick of the shared 10 ms timer, calls back when the
// atomic's value differs from it, storing the new value first. A value that
// changes and changes back between two ticks causes no call.
//
// Threads: made, polled, called back and destroyed on the message thread; the
// atomic may be written on any thread and must outlive the listener.

#include "foundation/events/Broadcaster.h"
#include "foundation/events/SharedTimer.h"
#include "foundation/types/Atomic.h"

namespace TQ
{
template <typename T> class AtomicListener
{
public:
    // With callNow the callback also runs once, at once.
    AtomicListener(const Atomic<T>& watched, const CallbackFunc& onChangeFn, bool callNow = false)
        : atomic(&watched), onChange(onChangeFn), last(watched.load()),
          tick(*Events::SharedTimer::getInstance(), [this] { poll(); })
    {
        if (callNow)
            onChange();
    }

    // No tick may run once destruction has begun.
    ~AtomicListener() { tick.detach(); }

    // One poll, as the timer's tick runs it.
    void poll()
    {
        const T now = atomic->load();
        if (now == last)
            return;
        last = now;
        // A copy: the callback may delete this listener's owner.
        const auto callback = onChange;
        callback();
    }

    T getLastValue() const { return last; }

    AtomicListener(const AtomicListener&) = delete;
    AtomicListener& operator=(const AtomicListener&) = delete;

private:
    const Atomic<T>* atomic;
    CallbackFunc onChange;
    T last;
    Events::Listener tick;
};
} // namespace TQ
