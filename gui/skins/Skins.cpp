/*
 * Reaches the one shared skin through a function-local holder, made on first call.
 */
#include "gui/skins/Skins.h"

#include "foundation/singletons/Singleton.h"

namespace TQ::GUI::Skins
{
Skin& getSkin()
{
    static Singleton::Holder<Skin> holder;
    return *holder.get();
}

bool isDarkMode() { return getSkin().name == "DarkMode"; }
} // namespace TQ::GUI::Skins
