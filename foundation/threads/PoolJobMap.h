#pragma once

// Pool jobs that belong to an owner object. An owner has at most one current
// job; adding another cancels the earlier one, and removing it guarantees
// that the job's function never runs again once remove() has returned. An
// owner therefore calls TQ::Threads::removePoolJobs(this) first in its
// destructor and may then free whatever its job uses. Deleting the map
// (JUCE's shutdown pass does, possibly before owners that still live) removes
// every job it holds in the same way, so an owner that outlives the map has
// nothing left to wait for.
//
// Threads: add and remove from any thread. Lock order: the map lock, then a
// task lock. A job's function runs under its task lock, so a remove() that
// meets a running job waits for it; the function must therefore not add or
// remove pool jobs itself. Owners are known by address only and never
// dereferenced. As with every singleton, nothing guards the map against a
// thread that uses it while it is being deleted.

#include "foundation/threads/CallbackFunc.h"

#include <juce_events/juce_events.h>

#include <map>
#include <memory>

namespace TQ::Threads
{
struct PoolJobTask
{
    juce::CriticalSection lock;
    CallbackFunc func;

    // One-way: the task then runs the no-op.
    void remove();
};

class PoolJobMap : public juce::DeletedAtShutdown
{
public:
    PoolJobMap() = default;
    ~PoolJobMap() override;

    // Runs job once on pool as the owner's current job, replacing (and
    // cancelling) the owner's earlier one. Makes the map when needed.
    static void add(const void* owner, const CallbackFunc& job, juce::ThreadPool& pool);

    void remove(const void* owner);

    // Whether the owner has a current task (for tests and diagnostics).
    bool hasTask(const void* owner) const;

    JUCE_DECLARE_SINGLETON(PoolJobMap, false)

private:
    juce::CriticalSection lock;
    std::map<const void*, std::shared_ptr<PoolJobTask>> tasks;

    JUCE_DECLARE_NON_COPYABLE(PoolJobMap)
};
} // namespace TQ::Threads
