#pragma once

// The re-render machinery of the playback slots. Edits ask for a render
// (requestRender, from any thread); a 60 Hz timer renders at most once per
// tick however many requests came in, so a burst of edits costs one render.
// Whenever the pattern list announces a change (a load, a new current slot)
// the listener starts a fresh timer and drops the old one.
//
// Threads: requests from any thread: one atomic increment of a counter that
// the PatternListener owns for its whole life, so a request never touches a
// CurrentLoopListener the message thread is replacing. The timers, the
// render and the replacement run on the message thread.

#include "foundation/events/Broadcaster.h"
#include "foundation/events/Timers.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace TQ::Audio::Plugins::Tambrix
{
class SequencerState;

class CurrentLoopListener
{
public:
    static constexpr int rateHz = 60;

    // Renders when `requests` moves past `servedCount` (the count of
    // requests already served when it starts).
    CurrentLoopListener(SequencerState& sequencerState, std::atomic<std::int32_t>& requests,
                        std::int32_t servedCount);

    // Any thread.
    void requestRender();

    // Whether a request has come in that no render has served yet.
    bool hasPendingRequest() const { return requests.load() != served; }
    std::int32_t getServed() const { return served; }

    SequencerState& sequencer;

private:
    void tick();

    std::atomic<std::int32_t>& requests;
    std::int32_t served;
    Events::TimerCallback timer;
};

class PatternListener
{
public:
    // Registers on the pattern list's broadcaster and runs once, so that a
    // CurrentLoopListener exists from the start.
    explicit PatternListener(SequencerState& sequencerState);
    ~PatternListener();

    // Any thread.
    void requestRender();

    CurrentLoopListener* getCurrent() const { return current.get(); }

    SequencerState& sequencer;

private:
    void patternsChanged();

    // Declared before the listener that reads it.
    std::atomic<std::int32_t> requests{0};
    std::unique_ptr<CurrentLoopListener> current;
    Events::Listener listener;
};
} // namespace TQ::Audio::Plugins::Tambrix
