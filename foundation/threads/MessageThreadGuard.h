#pragma once

// The message manager's lock for code that must not run beside the message
// thread but may be called on another one: hosts call a plug-in's
// constructor, destructor and prepareToPlay on threads of their own, while the
// message thread runs the plug-in's timers and edits (on Linux, JUCE's VST3
// client runs a message thread of its own until the host's run loop takes
// over). On the message thread (or a thread that holds the lock already), and
// without a message manager, neither takes anything. A message thread that has
// not given the lock within the wait limit (one that is not dispatching) is not
// waited for any longer: the code then runs without the lock, as it would
// without these.
//
// - MessageThreadLock: held for its own life.
// - MessageThreadGuard: the first base class of a class whose construction and
//   destruction it covers. Its constructor locks; the class calls release() at
//   the end of each of its constructors and lock() at the start of its
//   destructor; this base's destructor releases last, after every member and
//   every other base is gone.
//
// Threads: any thread.

#include <juce_events/juce_events.h>

#include <memory>

namespace TQ::Threads
{
constexpr int defaultMessageThreadWaitMs = 5000;

class MessageThreadLock
{
public:
    explicit MessageThreadLock(int waitLimitMs = defaultMessageThreadWaitMs);
    ~MessageThreadLock();

    MessageThreadLock(const MessageThreadLock&) = delete;
    MessageThreadLock& operator=(const MessageThreadLock&) = delete;

    // Whether this object holds the message manager's lock.
    bool isHeld() const noexcept { return held != nullptr; }

private:
    std::unique_ptr<juce::MessageManager::Lock> held;
};

class MessageThreadGuard
{
public:
    MessageThreadGuard(const MessageThreadGuard&) = delete;
    MessageThreadGuard& operator=(const MessageThreadGuard&) = delete;

    // Whether this object holds the message manager's lock now.
    bool holdsMessageThreadLock() const noexcept { return held != nullptr && held->isHeld(); }

protected:
    explicit MessageThreadGuard(int waitLimitMs = defaultMessageThreadWaitMs);
    ~MessageThreadGuard();

    void lock();
    void release() noexcept { held.reset(); }

private:
    int waitLimitMs;
    std::unique_ptr<MessageThreadLock> held;
};
} // namespace TQ::Threads
