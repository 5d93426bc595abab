#pragma once

// The one process-wide 10 ms timer. Its ticks drive every polling listener of
// the user interface (one timer for all of them instead of one per widget):
// subscribe with Listener(SharedTimer::getInstance(), callback).
//
// Threads: ticks and callbacks on the message thread.

#include "foundation/events/Broadcaster.h"

#include <juce_events/juce_events.h>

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

    Broadcaster broadcaster;

private:
    void timerCallback() override;
};
} // namespace TQ::Events
