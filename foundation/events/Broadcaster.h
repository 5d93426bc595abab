#pragma once

// The system's one notification mechanism. A Broadcaster keeps a list of
// Listeners (it owns none of them); trigger() calls their callbacks
// synchronously on the triggering thread, in the order they were added. A
// Listener detaches itself when destroyed and a Broadcaster detaches all its
// listeners when destroyed, so either side may die first.
//
// Guarantees: a removed listener is never called again, not even later in the
// walk that removed it; a listener added while a trigger runs is first called
// by the next trigger; a listener is never destroyed on one thread while
// another thread runs its callback.
//
// Threads: every walk and every removal happens under the broadcaster's
// recursive lock, and callbacks run with it held. So two threads triggering
// one broadcaster take turns, and removing from another thread waits until a
// running walk has ended. Adding only queues the listener under a lock of its
// own that is never held while anything else runs, so it never waits for a
// walk: a callback of one broadcaster may subscribe to another that is
// triggering it on another thread (a timer tick that announces a change whose
// handler subscribes to the timer). A callback must not wait for another
// thread that itself triggers or removes from this broadcaster. A trigger from inside a
// callback (same thread) calls every current listener and returns to the
// outer walk, which stays valid: slots are only nulled while a walk runs, and
// the list is compacted only when the outermost trigger ends.
//
// A callback may destroy its own Listener only as its very last act (as with
// `delete this`): its function object is gone once that has happened. The two
// sides may die in either order, but not at the same moment on two threads.

#include "foundation/threads/CallbackFunc.h"

#include <juce_core/juce_core.h>

#include <mutex>
#include <vector>

namespace TQ::Events
{
class Listener;
class SharedTimer;

class Broadcaster
{
public:
    Broadcaster() = default;
    ~Broadcaster();

    // Registers l (it is called from the next trigger on). l must stay at
    // one address while registered. A listener still registered with another
    // broadcaster leaves that one first.
    void add(Listener& l);

    void trigger();

    // Posts a trigger to the message thread. The broadcaster must still exist
    // when the message thread delivers it (use it on long-lived ones).
    void triggerAsync();

    // Detaches every listener; their callbacks become no-ops.
    void removeAll();

    Broadcaster(const Broadcaster&) = delete;
    Broadcaster& operator=(const Broadcaster&) = delete;

private:
    void remove(Listener& l);
    void mergePending();

    juce::CriticalSection lock;
    std::vector<Listener*> listeners; // call order; a null slot was removed
    std::mutex pendingLock;           // innermost: taken last, nothing runs under it
    std::vector<Listener*> pending;   // added since the last merge
    int walkDepth = 0;                // nested triggers on the thread holding the lock
};

// Sets the slot's listener's remover and callback to no-ops and the slot to null.
void clearListener(Listener*& slot);

class Listener
{
public:
    Listener() = default;
    Listener(Broadcaster& b, const CallbackFunc& cb, bool callNow = false);
    // Subscribes to the shared 10 ms timer's tick.
    Listener(SharedTimer& timer, const CallbackFunc& cb, bool callNow = false);
    ~Listener();

    // Leaves the broadcaster it was added to (callback kept, so adding it
    // again re-arms it); does nothing while unregistered.
    void detach();

    // Whether a broadcaster holds it: false once that broadcaster was
    // destroyed, so a watcher tells that its subject is gone. Read it on the
    // thread that triggers and destroys the broadcaster.
    bool isRegistered() const { return registeredWith != nullptr; }

    // Takes this listener out of the broadcaster it was added to; the no-op
    // while unregistered.
    CallbackFunc remover;
    // What each trigger runs.
    CallbackFunc callback;

    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    friend class Broadcaster;
    friend void clearListener(Listener*&);

    // Written under that broadcaster's queue lock, or under its lock once
    // the listener is out of the queue.
    Broadcaster* registeredWith = nullptr;
};

// For classes whose changes others follow: one change broadcaster.
class HasBroadcaster
{
public:
    virtual ~HasBroadcaster() = default;

    Broadcaster broadcaster;
};
} // namespace TQ::Events
