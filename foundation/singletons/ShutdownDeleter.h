#pragma once

// Process-wide objects are made on first use and deleted in a known order when
// JUCE shuts down: each one registers a deleter with the one shutdown list,
// and deleting the list (JUCE does that with its other DeletedAtShutdown
// objects) deletes them, first created first deleted.
//
// Threads: any thread may register; the deletion pass runs on the thread that
// shuts JUCE down (the message thread). Registering while a pass runs (from a
// destructor the pass called) is allowed: the new entry is deleted by the same
// pass, after the ones before it.

#include <juce_events/juce_events.h>

#include <memory>
#include <vector>

namespace TQ::Singleton
{
struct DeleterObjectBase
{
    virtual ~DeleterObjectBase() = default;
};

class ShutdownDeleter : public juce::DeletedAtShutdown
{
public:
    ShutdownDeleter() = default;
    ~ShutdownDeleter() override;

    // Appends under the lock; the list keeps the only owning reference.
    void add(std::shared_ptr<DeleterObjectBase> deleter);

    // One deletion pass in registration order. Entries that arrive while it
    // runs are deleted by it too.
    void deleteAll();

    JUCE_DECLARE_SINGLETON(ShutdownDeleter, false)

private:
    juce::CriticalSection lock;
    std::vector<std::shared_ptr<DeleterObjectBase>> deleters;

    JUCE_DECLARE_NON_COPYABLE(ShutdownDeleter)
};
} // namespace TQ::Singleton
