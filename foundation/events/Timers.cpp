/*
 * Turns JUCE timer ticks into callbacks. UpdateTimer and CallLimitedRate each own a TimerCallback
 * that calls their tick(): the first compares a request counter with the count it last handled,
 * the second runs a function that call() left pending.
 */
#include "foundation/events/Timers.h"

namespace TQ::Events
{
TimerCallback::TimerCallback(const CallbackFunc& cb, bool callNow) : callback(cb)
{
    if (callNow)
        callback();
}

TimerCallback::~TimerCallback()
{
    stopTimer();
}

void TimerCallback::timerCallback()
{
    callback();
}

UpdateTimer::UpdateTimer(const CallbackFunc& cb, int rateHz) : callback(cb), timer([this] { tick(); })
{
    jassert(rateHz > 0);
    const int period = rateHz > 0 ? 1000 / rateHz : 1000;
    timer.startTimer(period > 0 ? period : 1);
}

void UpdateTimer::requestUpdate()
{
    requestCount.fetch_add(1);
}

void UpdateTimer::tick()
{
    // Read once: a request arriving during the callback changes the count again and gets the next
    // tick.
    const auto seen = requestCount.load();
    if (seen == lastSeenCount)
        return;
    lastSeenCount = seen;
    callback();
}

// lastCall starts at construction, so with 200 a call made 50 ms later waits for a tick.
CallLimitedRate::CallLimitedRate(int intervalMs)
    : minimumInterval(intervalMs * 0.001), lastCall(now()), timer([this] { tick(); })
{
    timer.startTimer(intervalMs > 0 ? intervalMs : 1);
}

std::int64_t CallLimitedRate::now()
{
    return juce::Time::currentTimeMillis();
}

void CallLimitedRate::call(const CallbackFunc& f)
{
    function = f;
    if (minimumInterval < (double) (now() - lastCall) * 0.001)
    {
        function();
        lastCall = now();
        pending = false;
    }
    else
    {
        pending = true;
    }
}

void CallLimitedRate::tick()
{
    if (!pending)
        return;
    function();
    lastCall = now();
    pending = false;
}
} // namespace TQ::Events
