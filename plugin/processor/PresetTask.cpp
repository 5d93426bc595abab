#include "plugin/processor/PresetTask.h"

#include "foundation/events/SharedTimer.h"
#include "foundation/threads/Threads.h"

namespace TQ::Audio::Plugin
{
PresetTask::PresetTask() : timer(*Events::SharedTimer::getInstance(), [this] { run(); }) {}

PresetTask::~PresetTask()
{
    stop();
}

void PresetTask::setTask(const CallbackFunc& newTask)
{
    const juce::ScopedLock guard(lock);
    task = newTask;
    pending = true;
    if (Threads::isMessageThread())
        run();
}

bool PresetTask::runPending()
{
    const juce::ScopedLock guard(lock);
    const bool had = pending;
    run();
    return had;
}

void PresetTask::stop()
{
    // Detaching waits for a tick that is running the task.
    timer.detach();
    const juce::ScopedLock guard(lock);
    task = {};
    pending = false;
}

bool PresetTask::isPending() const
{
    const juce::ScopedLock guard(lock);
    return pending;
}

void PresetTask::run()
{
    const juce::ScopedLock guard(lock);
    if (!pending)
        return;
    // Taken out first: a task that sets a new one must not lose it.
    auto current = std::move(task);
    task = {};
    pending = false;
    current();
}
} // namespace TQ::Audio::Plugin
