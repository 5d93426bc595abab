/*
 * A function-local static holds the broadcaster, so the first call constructs the holder.
 */
#include "gui/base/events/GlobalBroadcaster.h"

#include "foundation/singletons/Singleton.h"

namespace TQ::Events
{
Broadcaster& getGlobalBroadcaster()
{
    static Singleton::Holder<Broadcaster> holder;
    return *holder.get();
}
} // namespace TQ::Events
