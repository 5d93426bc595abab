#include "foundation/threads/ScopedAsyncCall.h"

namespace TQ::Threads
{
ScopedAsyncCall::~ScopedAsyncCall()
{
    const juce::ScopedLock sl(lock);
    cancelPendingUpdate();
    pending = CallbackFunc();
}

void ScopedAsyncCall::call(const CallbackFunc& f)
{
    const juce::ScopedLock sl(lock);
    cancelPendingUpdate();
    pending = f;
    triggerAsyncUpdate();
}

void ScopedAsyncCall::handleAsyncUpdate()
{
    const juce::ScopedLock sl(lock);
    // Taken out before it runs, so that a call() made by the function itself
    // stays pending instead of being wiped when it returns.
    CallbackFunc f;
    std::swap(f, pending);
    f();
}
} // namespace TQ::Threads
