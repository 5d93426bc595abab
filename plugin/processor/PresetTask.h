#pragma once

// The pending state load of one processor. A host load that arrives off the
// message thread sets its host parameters at once and leaves the rest of the
// state to a task here, which the shared 10 ms timer runs on the message
// thread; a load arriving on the message thread runs at once. Of several
// pending loads only the last runs. Each processor has its own task, so two
// instances in one host never replace or apply each other's loads.
//
// Threads: setTask and clear from any thread; tasks run on the message thread
// under the task lock, so a setTask from another thread waits for a running
// load to finish. The lock is re-entrant.

#include "foundation/events/Broadcaster.h"
#include "foundation/threads/CallbackFunc.h"

#include <juce_core/juce_core.h>

namespace TQ::Audio::Plugin
{
class PresetTask
{
public:
    // Subscribes to the shared timer (no call now).
    PresetTask();
    // Stops the timer; waits for a task that is running.
    ~PresetTask();

    // Replaces the pending task (a pending one is dropped without running).
    // On the message thread the new task runs at once.
    void setTask(const CallbackFunc& newTask);

    // Runs the pending task now, if there is one; message thread. Returns
    // whether one ran.
    bool runPending();

    // Drops the pending task and stops the timer for good; for destructors,
    // before what a task touches goes away.
    void stop();

    bool isPending() const;

    PresetTask(const PresetTask&) = delete;
    PresetTask& operator=(const PresetTask&) = delete;

private:
    void run();

    juce::CriticalSection lock;
    CallbackFunc task;
    bool pending = false;
    Events::Listener timer;
};
} // namespace TQ::Audio::Plugin
