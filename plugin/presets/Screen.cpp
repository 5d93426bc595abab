/*
 * Derives the minimum from the virtual default size: a subclass that overrides only getDefaultSize
 * with 801x600 gets 400x300.
 */
#include "plugin/presets/Screen.h"

namespace TQ::Presets
{
Dimensions<int> Screen::getMinimumSize() const
{
    const auto d = getDefaultSize();
    return {d.width / 2, d.height / 2};
}

void Screen::reflectDimensions(Dimensions<int>& d, Reflector& r)
{
    r.addProperty("width", d.width);
    r.addProperty("height", d.height);
}
} // namespace TQ::Presets
