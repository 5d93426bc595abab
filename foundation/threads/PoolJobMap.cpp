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
    // Queued jobs keep their own reference to their task and still run its
    // current function.
    const juce::ScopedLock sl(lock);
    tasks.clear();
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
