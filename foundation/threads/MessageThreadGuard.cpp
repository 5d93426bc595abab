/*
 * Takes the message manager's lock with a time limit: a watchdog thread aborts the attempt unless
 * tryEnter returns first.
 */
#include "foundation/threads/MessageThreadGuard.h"

#include <thread>

namespace TQ::Threads
{
MessageThreadLock::MessageThreadLock(int waitLimitMs)
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    if (manager == nullptr || manager->currentThreadHasLockedMessageManager())
        return;

    auto attempt = std::make_unique<juce::MessageManager::Lock>();
    // The wait is given up when the message thread does not answer in time.
    juce::WaitableEvent answered;
    std::thread watchdog(
        [&]
        {
            if (!answered.wait(waitLimitMs))
                attempt->abort();
        });
    const bool locked = attempt->tryEnter();
    answered.signal();
    // The watchdog uses attempt and answered by reference, so it must end before attempt is moved
    // and the locals go.
    watchdog.join();
    if (locked)
        held = std::move(attempt);
}

MessageThreadLock::~MessageThreadLock()
{
    if (held != nullptr)
        held->exit();
}

MessageThreadGuard::MessageThreadGuard(int waitLimit) : waitLimitMs(waitLimit)
{
    lock();
}

MessageThreadGuard::~MessageThreadGuard()
{
    release();
}

void MessageThreadGuard::lock()
{
    // Does nothing while a lock object exists, even one whose attempt timed out; a new try needs
    // release() first.
    if (held == nullptr)
        held = std::make_unique<MessageThreadLock>(waitLimitMs);
}
} // namespace TQ::Threads
