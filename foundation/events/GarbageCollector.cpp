#include "foundation/events/GarbageCollector.h"

#include "foundation/singletons/Singleton.h"

#include <algorithm>

namespace TQ::Events
{
GarbageCollector::GarbageCollector() : thread([this] { sweep(); })
{
    thread.startTimer(sweepIntervalMs);
}

GarbageCollector::~GarbageCollector()
{
    OwnedVector<RefCountBase> all;
    {
        const juce::ScopedLock sl(lock);
        std::swap(all, holders);
    }
    all.clear(); // in list order, outside the lock
    thread.stopTimer();
}

GarbageCollector* GarbageCollector::getInstance()
{
    static Singleton::Holder<GarbageCollector> holder;
    return holder.get();
}

void GarbageCollector::addHolder(std::unique_ptr<RefCountBase> holder)
{
    const juce::ScopedLock sl(lock);
    holders.push_back(std::move(holder));
}

void GarbageCollector::sweep()
{
    // The dead holders are taken out under the lock and destroyed after it:
    // their objects' destructors may add to the collector, or wait for a
    // thread that does.
    OwnedVector<RefCountBase> dead;
    {
        const juce::ScopedLock sl(lock);
        auto keep =
            std::stable_partition(holders.begin(), holders.end(), [](const auto& h) { return h->getUseCount() > 1; });
        for (auto it = keep; it != holders.end(); ++it)
            dead.push_back(std::move(*it));
        holders.erase(keep, holders.end());
    }
    dead.clear();
}

std::size_t GarbageCollector::getNumHeld() const
{
    const juce::ScopedLock sl(lock);
    return holders.size();
}
} // namespace TQ::Events
