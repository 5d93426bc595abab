#pragma once

// The one process-wide 10 ms timer. Its ticks drive every polling listener of
// the user interface (one timer for all of them instead of one per widget):
// subscribe with Listener(SharedTimer::getInstance(), callback).
//
// Pollers that read something costly (the window system's pointer and keys)
// share one reading for a whole tick: currentTick() tells them which tick is
// running, and nothing but their own callbacks runs between them.
//
// Threads: ticks and callbacks on the message thread.

#include "foundation/events/Broadcaster.h"

#include <juce_events/juce_events.h>

#include <cstdint>

namespace TQ::Events
{
class SharedTimer : private juce::Timer
{
public:
    static constexpr int periodMs = 10;

    SharedTimer();
    ~SharedTimer() override;

    // Made on first use, deleted by the shutdown pass.
    static SharedTimer* getInstance();

    // Runs one tick now: what the timer does every period.
    void tick();

    // The tick whose listeners are running (numbered from 1 across every
    // shared timer), or 0 between ticks.
    static std::uint64_t currentTick();

    Broadcaster broadcaster;

private:
    void timerCallback() override;
};
} // namespace TQ::Events
