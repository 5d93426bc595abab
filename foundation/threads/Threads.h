#pragma once

// How work moves between threads: posting to the JUCE message thread, running
// there and waiting, and the one shared thread pool ("Pool", a thread per
// logical processor). Owned, cancellable pool jobs are in PoolJobMap.h; a
// holder of one pending message-thread call is in ScopedAsyncCall.h.
//
// Threads: every function here may be called from any thread. Callbacks
// posted with callAsync run on the message thread in the order posted.

#include "foundation/threads/CallbackFunc.h"

#include <juce_core/juce_core.h>

namespace TQ::Threads
{
// Posts a copy of f to the message thread and returns at once. Dropped
// without notice when there is no message manager or it is shutting down;
// returns whether it was posted.
bool callAsync(const CallbackFunc& f);

// False without a message manager; otherwise whether this is its thread.
bool isMessageThread();

// Calls f at once on the message thread, else posts it.
void callOnMessageThread(const CallbackFunc& f);

// Runs f on the message thread and returns after it has finished. On the
// message thread f runs at once, and so it does on a thread that holds the
// message manager's lock (the message thread waits for that thread). From
// another thread f is posted and the caller waits; an exception thrown by f
// is rethrown here.
//
// It never waits for ever: when there is no message manager, f runs on the
// calling thread (there is no message thread it could race with); when the
// message loop is shutting down (or its manager goes away) before f started,
// f is abandoned and the call returns without running it. Returns whether f
// ran. A thread that the message thread itself waits for (a pool job while
// the pool is being deleted, say) must not call it.
bool callOnMessageThreadAndBlock(const CallbackFunc& f);

// The shared pool, made on first use and deleted by the shutdown pass.
juce::ThreadPool& getPool();

// A one-shot job on the shared pool; it has no owner and cannot be withdrawn.
void runOnPool(const CallbackFunc& f);

// A callback that, each time it is called on any thread, posts f.
CallbackFunc getAsyncCallback(const CallbackFunc& f);

// work runs on a pool thread; when it returns, onDone is posted.
void runOnPoolThenOnMessageThread(const CallbackFunc& work, const CallbackFunc& onDone);

// Cancels the owner's pool job (see PoolJobMap); does nothing, and does not
// make the map, when no job was ever added. For destructors: call it first.
void removePoolJobs(const void* owner) noexcept;
} // namespace TQ::Threads
