/*
 * Serves callbacks by name from one shared map, whose nodes stay put as later names are added.
 */
#include "foundation/singletons/AppFunctions.h"

#include "foundation/singletons/Singleton.h"

namespace TQ::AppFunctions
{
Manager* Manager::getInstance()
{
    static Singleton::Holder<Manager> holder;
    return holder.get();
}

CallbackFunc& Manager::getFunction(const juce::String& name)
{
    return functions[name];
}
} // namespace TQ::AppFunctions
