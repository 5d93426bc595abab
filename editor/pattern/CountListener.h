#pragma once

// Follows the length of a list on the shared 10 ms timer and calls back when
// it changed. The views rebuild their rows with it; the count it starts from
// is the one at construction, so building one calls nothing.
//
// Threads: message thread.

#include "foundation/events/Broadcaster.h"
#include "foundation/events/SharedTimer.h"

#include <functional>

namespace TQ::GUI::Plugins::Tambrix
{
class CountListener
{
public:
    CountListener(std::function<int()> countToUse, const CallbackFunc& onChange)
        : count(std::move(countToUse)), callback(onChange), last(count()),
          tick(*Events::SharedTimer::getInstance(), [this] { poll(); })
    {
    }
    // One poll, as the timer's tick runs it.
    void poll()
    {
        const int now = count();
        if (now == last)
            return;
        last = now;
        callback();
    }
    int getLast() const { return last; }
    // Takes the count as it is now as seen, after a rebuild made for it
    // elsewhere, so the next poll does not rebuild once more.
    void sync() { last = count(); }

private:
    std::function<int()> count;
    CallbackFunc callback;
    int last;
    Events::Listener tick;
};
} // namespace TQ::GUI::Plugins::Tambrix
