#pragma once

// The re-render machinery of the playback slots. Edits ask for a render
// (requestRender, from any thread); a 60 Hz timer renders at most once per
// tick however many requests came in, so a burst of edits costs one render.
// Whenever the pattern list announces a change (a load, a new current slot)
// the listener starts a fresh timer and drops the old one.
//
// Threads: requests from any thread (one atomic increment); the timer, the
// render and the replacement run on the message thread.

#include "foundation/events/Broadcaster.h"
#include "foundation/events/Timers.h"

#include <atomic>
#include <memory>

namespace TQ::Audio::Plugins::Tambrix
{
class SequencerState;

class CurrentLoopListener
{
public:
    static constexpr int rateHz = 60;

    explicit CurrentLoopListener(SequencerState& sequencerState);

    // Any thread.
    void requestRender();

    // Whether a request has come in that no render has served yet.
    bool hasPendingRequest() const { return requests.load() != served; }

    SequencerState& sequencer;

private:
    void timer();

    std::atomic<int> requests{0};
    int served = 0;
    Events::UpdateTimer updateTimer;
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

    std::unique_ptr<CurrentLoopListener> current;
    Events::Listener listener;
};
} // namespace TQ::Audio::Plugins::Tambrix
