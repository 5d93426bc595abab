#include "foundation/events/SharedTimer.h"

#include "foundation/singletons/Singleton.h"

namespace TQ::Events
{
SharedTimer::SharedTimer()
{
    startTimer(periodMs);
}

SharedTimer::~SharedTimer()
{
    stopTimer();
    broadcaster.removeAll();
}

SharedTimer* SharedTimer::getInstance()
{
    static Singleton::Holder<SharedTimer> holder;
    return holder.get();
}

namespace
{
std::uint64_t ticksStarted = 0;
std::uint64_t running = 0;
} // namespace

void SharedTimer::timerCallback()
{
    tick();
}

void SharedTimer::tick()
{
    // A tick inside a tick (a nested message loop) is a tick of its own; the
    // outer one goes on as another, since the inner one's events ran between.
    const bool nested = running != 0;
    running = ++ticksStarted;
    broadcaster.trigger();
    running = nested ? ++ticksStarted : 0;
}

std::uint64_t SharedTimer::currentTick()
{
    return running;
}

Listener::Listener(SharedTimer& timer, const CallbackFunc& cb, bool callNow) : Listener(timer.broadcaster, cb, callNow)
{
}
} // namespace TQ::Events
