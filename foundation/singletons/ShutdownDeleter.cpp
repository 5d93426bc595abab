#include "foundation/singletons/ShutdownDeleter.h"

namespace TQ::Singleton
{
JUCE_IMPLEMENT_SINGLETON(ShutdownDeleter)

ShutdownDeleter::~ShutdownDeleter()
{
    deleteAll();
    clearSingletonInstance();
    deleteAll();
}

void ShutdownDeleter::add(std::shared_ptr<DeleterObjectBase> deleter)
{
    // A lost registration would leave a singleton that is never deleted in
    // order; there is no sensible way to go on.
    try
    {
        const juce::ScopedLock sl(lock);
        deleters.push_back(std::move(deleter));
    }
    catch (...)
    {
        std::terminate();
    }
}

void ShutdownDeleter::deleteAll()
{
    // Take the list out under the lock, then release the entries in order.
    // A destructor that makes a new singleton appends to the (now empty) list
    // and the next round picks it up, so nothing is lost and the walked list
    // never changes under the walk.
    const juce::ScopedLock sl(lock);
    for (;;)
    {
        std::vector<std::shared_ptr<DeleterObjectBase>> taken;
        taken.swap(deleters);
        if (taken.empty())
            return;

        for (auto& d : taken)
            d.reset();
    }
}
} // namespace TQ::Singleton
