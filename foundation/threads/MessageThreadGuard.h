#pragma once

// Holds the message manager's lock while an object is built and while it is
// torn down on a thread other than the message thread. A Linux VST3 host
// creates and deletes its plug-ins on a thread of its own while JUCE's own
// message thread already runs their timers and posted calls; without the lock
// those could read a state that the constructor is still loading, or run a
// timer that the destructor is deleting.
//
// Use: the first base class. Its constructor locks; the class calls release()
// at the end of each of its constructors and lock() at the start of its
// destructor; this base's destructor releases last, after every member and
// every other base is gone. On the message thread (or a thread that holds the
// lock already), and without a message manager, it does nothing. A message
// thread that has not given the lock within the wait limit (one that is not
// dispatching) is not waited for any longer: the object is then built or
// torn down without the lock, as it would be without a guard.
//
// Threads: a guarded object's constructor and destructor, on any thread.

#include <juce_events/juce_events.h>

#include <memory>

namespace TQ::Threads
{
class MessageThreadGuard
{
public:
    static constexpr int defaultWaitLimitMs = 5000;

    MessageThreadGuard(const MessageThreadGuard&) = delete;
    MessageThreadGuard& operator=(const MessageThreadGuard&) = delete;

    // Whether this object holds the message manager's lock now.
    bool holdsMessageThreadLock() const noexcept { return held != nullptr; }

protected:
    explicit MessageThreadGuard(int waitLimitMs = defaultWaitLimitMs);
    ~MessageThreadGuard();

    void lock();
    void release() noexcept;

private:
    int waitLimitMs;
    std::unique_ptr<juce::MessageManager::Lock> held;
};
} // namespace TQ::Threads
