#include "foundation/threads/Threads.h"

#include "foundation/singletons/Singleton.h"
#include "foundation/threads/PoolJobMap.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace TQ::Threads
{
namespace
{
bool messageLoopStopping()
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    return mm == nullptr || mm->hasStopMessageBeenSent();
}

// Shared by the waiting thread and the posted call, which may run after the
// waiter has given up; whoever moves it out of Pending decides whether f runs.
struct BlockingCall
{
    enum State
    {
        Pending,
        Running,
        Done,
        Abandoned
    };

    explicit BlockingCall(const CallbackFunc& fn) : f(fn) {}

    bool claim(State to)
    {
        auto expected = Pending;
        return state.compare_exchange_strong(expected, to, std::memory_order_acq_rel);
    }

    void run()
    {
        try
        {
            f();
        }
        catch (...)
        {
            error = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> g(mutex);
            state.store(Done, std::memory_order_release);
        }
        finished.notify_all();
    }

    CallbackFunc f;
    std::atomic<State> state{Pending};
    std::exception_ptr error;
    std::mutex mutex;
    std::condition_variable finished;
};
} // namespace

bool callAsync(const CallbackFunc& f)
{
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return false;
    return juce::MessageManager::callAsync([f] { f(); });
}

bool isMessageThread()
{
    return juce::MessageManager::existsAndIsCurrentThread();
}

void callOnMessageThread(const CallbackFunc& f)
{
    if (isMessageThread())
        f();
    else
        callAsync(f);
}

bool callOnMessageThreadAndBlock(const CallbackFunc& f)
{
    // A thread holding the message manager's lock has the message thread
    // waiting for it: posting would wait for ever, and f cannot race the
    // message thread, so it runs here (hosts take that lock around state calls).
    const auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    if (isMessageThread() || (manager != nullptr && manager->currentThreadHasLockedMessageManager()))
    {
        f();
        return true;
    }

    auto call = std::make_shared<BlockingCall>(f);

    const bool posted = callAsync(
        [call]
        {
            if (call->claim(BlockingCall::Running))
                call->run();
        });

    if (!posted)
    {
        // No message thread to run it: run it here rather than leave the
        // caller without its result. A loop that is stopping still has a
        // thread that may be tearing things down, so f is not run then.
        if (juce::MessageManager::getInstanceWithoutCreating() == nullptr && call->claim(BlockingCall::Running))
        {
            call->run();
            if (call->error)
                std::rethrow_exception(call->error);
            return true;
        }
        return false;
    }

    std::unique_lock<std::mutex> lock(call->mutex);
    for (;;)
    {
        if (call->finished.wait_for(lock, std::chrono::milliseconds(1),
                                    [&] { return call->state.load(std::memory_order_acquire) == BlockingCall::Done; }))
            break;

        // A posted message that the loop will never deliver: give up, unless
        // the message thread has started running f (then wait for it).
        if (messageLoopStopping() && call->claim(BlockingCall::Abandoned))
            return false;
    }

    if (call->error)
        std::rethrow_exception(call->error);
    return true;
}

juce::ThreadPool& getPool()
{
    static Singleton::Holder<juce::ThreadPool> holder;
    return *holder.get();
}

void runOnPool(const CallbackFunc& f)
{
    getPool().addJob(std::function<void()>([f] { f(); }));
}

CallbackFunc getAsyncCallback(const CallbackFunc& f)
{
    return CallbackFunc([f] { callAsync(f); });
}

void runOnPoolThenOnMessageThread(const CallbackFunc& work, const CallbackFunc& onDone)
{
    runOnPool(chainFunctions(work, getAsyncCallback(onDone)));
}

void removePoolJobs(const void* owner) noexcept
{
    if (auto* map = PoolJobMap::getInstanceWithoutCreating())
        map->remove(owner);
}
} // namespace TQ::Threads
