#pragma once

// Message-thread timers for work requested at a bounded rate.
// - TimerCallback: a juce::Timer that runs one callback on every tick.
// - UpdateTimer: requests from any thread are counted; a tick that sees new
//   requests runs the callback once, however many came in.
// - CallLimitedRate: runs a function at most once per minimum interval; faster
//   calls are merged and the latest function runs at the next tick.
//
// Threads: ticks and callbacks run on the message thread. Only
// UpdateTimer::requestUpdate may be called from other threads.

#include "foundation/threads/CallbackFunc.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>

namespace TQ::Events
{
class TimerCallback : public juce::Timer
{
public:
    // Does not start the timer; the owner calls startTimer. With callNow the
    // callback runs once, at once.
    explicit TimerCallback(const CallbackFunc& callback = {}, bool callNow = false);
    ~TimerCallback() override;

    void timerCallback() override;

    CallbackFunc callback;
};

class UpdateTimer
{
public:
    // Ticks every 1000 / rateHz ms (integer division, at least 1 ms); rateHz > 0.
    UpdateTimer(const CallbackFunc& callback, int rateHz);

    // Any thread.
    void requestUpdate();

    int getIntervalMs() const { return timer.getTimerInterval(); }

private:
    void tick();

    std::atomic<std::int32_t> requestCount{0};
    std::int32_t lastSeenCount = 0;
    CallbackFunc callback;
    TimerCallback timer;
};

class CallLimitedRate
{
public:
    // intervalMs is both the minimum interval between runs and the timer
    // period (the editor's layout pass uses 200).
    explicit CallLimitedRate(int intervalMs);

    // Message thread only. Runs f at once when the last run is longer ago
    // than the minimum interval, else keeps it for the next tick (replacing
    // one kept before). Destroying the limiter drops a kept call.
    void call(const CallbackFunc& f);

    bool isPending() const { return pending; }

private:
    static std::int64_t now();
    void tick();

    CallbackFunc function;
    bool pending = false;
    double minimumInterval; // seconds
    std::int64_t lastCall;  // wall-clock milliseconds
    TimerCallback timer;
};
} // namespace TQ::Events
