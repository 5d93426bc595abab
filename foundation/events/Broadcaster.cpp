#include "foundation/events/Broadcaster.h"

#include "foundation/threads/Threads.h"

#include <algorithm>
#include <exception>

namespace TQ::Events
{
void clearListener(Listener*& slot)
{
    if (slot == nullptr)
        return;
    slot->remover = CallbackFunc();
    slot->callback = CallbackFunc();
    slot->registeredWith = nullptr;
    slot = nullptr;
}

Broadcaster::~Broadcaster()
{
    try
    {
        removeAll();
    }
    catch (...)
    {
        std::terminate();
    }
}

void Broadcaster::add(Listener& l)
{
    // Otherwise the other broadcaster would keep this listener's address after
    // it died. Done before taking this lock, so no two locks are ever nested.
    if (l.registeredWith != nullptr && l.registeredWith != this)
        l.detach();

    // Only the queue's lock: waiting here for a walk would nest this
    // broadcaster's lock inside whatever the adding thread holds.
    CallbackFunc remover([this, listener = &l] { remove(*listener); });
    const std::lock_guard queued(pendingLock);
    std::swap(l.remover, remover);
    l.registeredWith = this;
    pending.push_back(&l);
}

void Broadcaster::remove(Listener& l)
{
    const juce::ScopedLock sl(lock);
    for (auto& slot : listeners)
        if (slot == &l)
            clearListener(slot);

    const std::lock_guard queued(pendingLock);
    for (auto i = pending.size(); i-- > 0;)
        if (pending[i] == &l)
            pending.erase(pending.begin() + (std::ptrdiff_t) i);
    l.registeredWith = nullptr;
}

void Broadcaster::removeAll()
{
    const juce::ScopedLock sl(lock);
    std::vector<Listener*> queued;
    {
        const std::lock_guard queueLock(pendingLock);
        std::swap(queued, pending);
    }
    // Cleared outside the queue's lock: dropping a callback may run any
    // destructor, which may add to this broadcaster.
    for (auto& slot : listeners)
        clearListener(slot);
    for (auto& slot : queued)
        clearListener(slot);

    // A walk in progress still indexes the slots; it compacts when it ends.
    if (walkDepth == 0)
        listeners.clear();
}

void Broadcaster::mergePending()
{
    const juce::ScopedLock sl(lock);
    if (walkDepth == 0)
        listeners.erase(std::remove(listeners.begin(), listeners.end(), nullptr), listeners.end());

    const std::lock_guard queued(pendingLock);
    for (auto* l : pending)
        if (std::find(listeners.begin(), listeners.end(), l) == listeners.end())
            listeners.push_back(l);
    pending.clear();
}

void Broadcaster::trigger()
{
    const juce::ScopedLock sl(lock);
    mergePending();
    if (listeners.empty())
        return;

    struct Depth
    {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    };

    {
        const Depth depth(walkDepth);
        // By index over the slots that existed when the walk began: nested
        // triggers may append, removals only null slots.
        const auto end = listeners.size();
        for (std::size_t i = 0; i < end && i < listeners.size(); ++i)
            if (auto* l = listeners[i])
                l->callback();
    }

    mergePending();
}

void Broadcaster::triggerAsync()
{
    Threads::callAsync([this] { trigger(); });
}

Listener::Listener(Broadcaster& b, const CallbackFunc& cb, bool callNow) : callback(cb)
{
    b.add(*this);
    if (callNow)
        cb();
}

void Listener::detach()
{
    // The remover locks the broadcaster first, so a walk running on another
    // thread ends before anything of this listener changes. It is moved out
    // before it runs because the removal resets this listener's functions.
    CallbackFunc r;
    std::swap(r, remover);
    const auto keep = callback;
    r();
    callback = keep;
}

Listener::~Listener()
{
    try
    {
        CallbackFunc r;
        std::swap(r, remover);
        r();
        callback = CallbackFunc();
    }
    catch (...)
    {
        std::terminate();
    }
}
} // namespace TQ::Events
