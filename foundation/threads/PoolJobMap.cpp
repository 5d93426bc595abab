#include "foundation/threads/PoolJobMap.h"

namespace TQ::Threads
{
JUCE_IMPLEMENT_SINGLETON(PoolJobMap)

void PoolJobTask::remove()
{
    CallbackFunc old;
    {
        const juce::ScopedLock sl(lock);
        std::swap(func, old);
    }
    // The old function (and what it captured) goes here, outside the lock.
}

PoolJobMap::~PoolJobMap()
{
    clearSingletonInstance();

    // The shutdown pass deletes the map before singletons made earlier, and
    // those may still own jobs (the garbage collector frees buffers there).
    // Such an owner finds no map to remove its job from, so every job goes
    // here as remove() does it: a queued one will run the no-op, a running
    // one is waited for. The tasks are taken out first because letting go of
    // a job's function may remove other owners' jobs.
    std::map<const void*, std::shared_ptr<PoolJobTask>> taken;
    {
        const juce::ScopedLock sl(lock);
        std::swap(taken, tasks);
    }
    for (auto& entry : taken)
        entry.second->remove();
}

void PoolJobMap::add(const void* owner, const CallbackFunc& job, juce::ThreadPool& pool)
{
    auto* map = getInstance();
    if (map == nullptr)
        return;

    const juce::ScopedLock sl(map->lock);
    map->remove(owner);

    auto task = std::make_shared<PoolJobTask>();
    task->func = job;
    map->tasks[owner] = task;

    pool.addJob(std::function<void()>(
        [task]
        {
            const juce::ScopedLock taskLock(task->lock);
            task->func();
        }));
}

void PoolJobMap::remove(const void* owner)
{
    const juce::ScopedLock sl(lock);
    auto it = tasks.find(owner);
    if (it == tasks.end())
        return;

    it->second->remove();
    tasks.erase(it);
}

bool PoolJobMap::hasTask(const void* owner) const
{
    const juce::ScopedLock sl(lock);
    return tasks.find(owner) != tasks.end();
}
} // namespace TQ::Threads
