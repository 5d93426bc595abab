#pragma once

// Model objects the audio thread reads are shared through std::shared_ptr,
// and whoever drops the last reference runs the destructor, which must never
// be the audio thread. So whoever makes such an object hands a copy of its
// pointer to the garbage collector, which keeps it until it is the only one
// left and then lets it go on the message thread, once a second. The object
// lives at most about a second longer than its last user.
//
// Threads: add() from any thread but the audio thread (it allocates); sweeps
// and the collector's destruction on the message thread. The list changes
// only under the collector's lock, but the released objects' destructors run
// after the lock is let go, so a destructor may itself add to the collector
// or wait for a thread that does.

#include "foundation/containers/OwnedVector.h"
#include "foundation/events/Timers.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace TQ::Events
{
class RefCountBase
{
public:
    virtual ~RefCountBase() = default;
    virtual long getUseCount() const = 0;
};

template <typename T> class RefCountedHolder : public RefCountBase
{
public:
    RefCountedHolder() = default;
    explicit RefCountedHolder(std::shared_ptr<T> p) : pointer(std::move(p)) {}

    // 0 when empty.
    long getUseCount() const override { return pointer.use_count(); }

    std::shared_ptr<T> pointer;
};

class GarbageCollector
{
public:
    static constexpr int sweepIntervalMs = 1000;

    GarbageCollector();
    ~GarbageCollector();

    static GarbageCollector* getInstance();

    template <typename T> void add(const std::shared_ptr<T>& p) { addHolder(std::make_unique<RefCountedHolder<T>>(p)); }

    void addHolder(std::unique_ptr<RefCountBase> holder);

    // Lets go of every holder that is the last reference to its object; the
    // others keep their order. The timer runs it every second.
    void sweep();

    std::size_t getNumHeld() const;

private:
    juce::CriticalSection lock;
    OwnedVector<RefCountBase> holders;
    TimerCallback thread; // a message-thread timer, despite the name
};
} // namespace TQ::Events
