#pragma once

// Widgets follow their parameters by polling: a Listener compares the
// normalised value with the one it saw last on every tick of the shared 10 ms
// timer and calls back when it differs (an exact float compare, so a NaN calls
// back at every tick); an IntListener does the same with getInt. A change that
// comes and goes between two ticks is not seen, and several changes within a
// tick give one call. This is how every widget sees changes made by the host,
// the audio thread, undo or other widgets.
//
// Threads: created, polled, called back and destroyed on the message thread,
// so callbacks may touch components directly. The connector copy inside keeps
// an owned parameter alive for as long as the listener lives.

#include "plugin/parameters/Connector.h"

#include "foundation/events/Broadcaster.h"

namespace TQ::Parameters
{
class Listener
{
public:
    Listener(const Connector& c, const CallbackFunc& callbackToUse, bool callNow = false);
    ~Listener();

    // One poll, as the timer's tick runs it.
    void poll();

    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    Connector connector;
    CallbackFunc callback;

private:
    float lastValue = 0.0f;
    Events::Listener timer;
};

class IntListener
{
public:
    IntListener(const Connector& c, const CallbackFunc& callbackToUse);
    ~IntListener();

    void poll();

    IntListener(const IntListener&) = delete;
    IntListener& operator=(const IntListener&) = delete;

    Connector connector;
    CallbackFunc callback;

private:
    int lastValue = 0;
    Events::Listener timer;
};
} // namespace TQ::Parameters
