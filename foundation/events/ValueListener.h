#pragma once

// Values that may change on any thread reach the user interface by polling:
// a ValueListenerDetails::Listener<T> compares the value it watches with the
// copy it saw last on every tick of the shared 10 ms timer and calls back when
// they differ. A value that changes and changes back between two ticks
// causes no call.
//
// How two values compare is ValueListenerDetails::Same<T>; it is == unless a
// type specialises it (Span<double> compares within one double epsilon).
//
// Threads: ticks and callbacks on the message thread; the watched value is
// read without a lock and must outlive the listener.

#include "foundation/events/Broadcaster.h"
#include "foundation/events/SharedTimer.h"
#include "foundation/types/Span.h"

#include <cmath>

namespace TQ::Events::ValueListenerDetails
{
template <typename T> struct Same
{
    static bool equal(const T& a, const T& b) { return a == b; }
};

// A start and length followed by the pattern views: moves below one double
// epsilon are rounding, not edits.
template <> struct Same<Ranges::Span<double>>
{
    static bool equal(const Ranges::Span<double>& a, const Ranges::Span<double>& b)
    {
        constexpr double epsilon = 2.220446049250313e-16;
        return std::abs(a.start - b.start) < epsilon && std::abs(a.length - b.length) < epsilon;
    }
};

class Base
{
public:
    virtual ~Base() = default;
};

template <typename T> class Listener : public Base
{
public:
    Listener(const T& watched, const CallbackFunc& onChangeFn, bool callNow)
        : value(&watched), onChange(onChangeFn), last(watched), tick(*SharedTimer::getInstance(), [this] { poll(); })
    {
        if (callNow)
            onChange();
    }

    // The tick listener goes first (declared last), so no tick runs afterwards.
    ~Listener() override = default;

    // One poll, as the timer's tick does it.
    void poll()
    {
        if (Same<T>::equal(*value, last))
            return;
        last = *value;
        onChange();
    }

    const T& getLastValue() const { return last; }

    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    const T* value;
    CallbackFunc onChange;
    T last;
    Events::Listener tick;
};
} // namespace TQ::Events::ValueListenerDetails
