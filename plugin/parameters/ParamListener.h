#pragma once

// Widgets follow their parameters by polling: a Listener compares the
// normalised value with the one it saw last on every tick of the shared 10 ms
// timer and calls back when it differs (an exact float compare, so a NaN calls
// back at every tick); an IntListener does the same with getInt. A change that
// comes and goes between two ticks is not seen, and several changes within a
// tick give one call (a widget that set the value itself marks it seen, so
// that its own change and a reversal within a tick still give a call). This
// is how every widget sees changes made by the host,
// the audio thread, undo or other widgets.
//
// Threads: created, polled, called back and destroyed on the message thread,
// so callbacks may touch components directly. The connector copy inside keeps
// an owned parameter alive for as long as the listener lives.

#include "plugin/parameters/Connector.h"

#include "foundation/events/Broadcaster.h"
#include "foundation/events/SharedTimer.h"

namespace TQ::Parameters
{
namespace ListenerDetails
{
// Polls one view of the parameter (read) on the shared timer.
template <class T, T (Parameter::*read)() const> class Poller
{
public:
    Poller(const Connector& c, const CallbackFunc& callbackToUse)
        : connector(c), callback(callbackToUse), timer(*Events::SharedTimer::getInstance(), [this] { poll(); })
    {
        lastValue = (connector.*read)();
    }

    // No poll may start once destruction has begun.
    ~Poller() { timer.detach(); }

    // Takes the value now as seen, without calling back: for a widget that
    // has just shown a value it set itself, so that a reversal before the
    // next tick still differs from what was seen.
    void markSeen() { lastValue = (connector.*read)(); }

    // One poll, as the timer's tick runs it.
    void poll()
    {
        if ((connector.*read)() == lastValue)
            return;
        lastValue = (connector.*read)();
        callback();
    }

    Poller(const Poller&) = delete;
    Poller& operator=(const Poller&) = delete;

    Connector connector;
    CallbackFunc callback;

private:
    T lastValue{};
    Events::Listener timer;
};
} // namespace ListenerDetails

class Listener : public ListenerDetails::Poller<float, &Parameter::getValue>
{
public:
    Listener(const Connector& c, const CallbackFunc& callbackToUse, bool callNow = false) : Poller(c, callbackToUse)
    {
        if (callNow)
            callback();
    }
};

// Does not call back from its constructor.
class IntListener : public ListenerDetails::Poller<int, &Parameter::getInt>
{
public:
    using Poller::Poller;
};
} // namespace TQ::Parameters
