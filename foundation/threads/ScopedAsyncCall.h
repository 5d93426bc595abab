#pragma once

// One pending message-thread call. A newer call replaces one not yet
// delivered; destroying the holder drops a pending call unrun.
//
// Threads: call() from any thread; delivery on the message thread, under the
// lock, so a call() from another thread waits while the function runs. The
// function may itself call() again: that schedules a new delivery.

#include "foundation/threads/CallbackFunc.h"

#include <juce_events/juce_events.h>

namespace TQ::Threads
{
class ScopedAsyncCall : private juce::AsyncUpdater
{
public:
    ScopedAsyncCall() = default;
    ~ScopedAsyncCall() override;

    void call(const CallbackFunc& f);

private:
    void handleAsyncUpdate() override;

    juce::CriticalSection lock;
    CallbackFunc pending;

    JUCE_DECLARE_NON_COPYABLE(ScopedAsyncCall)
};
} // namespace TQ::Threads
