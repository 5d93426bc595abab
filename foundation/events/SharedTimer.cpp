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

void SharedTimer::timerCallback()
{
    broadcaster.trigger();
}

Listener::Listener(SharedTimer& timer, const CallbackFunc& cb, bool callNow) : Listener(timer.broadcaster, cb, callNow)
{
}
} // namespace TQ::Events
