/*
 * Reflects the screen dimensions and the parameter list through one method for both saving and
 * loading, with the reflector's options deciding whether the screen takes part.
 */
#include "plugin/state/StateBase.h"

namespace TQ::Audio::Plugin
{
StateBase::StateBase() = default;
StateBase::~StateBase() = default;

void StateBase::reflect(Reflector& r)
{
    const auto options = r.getOptions();
    if (options.mode == 1)
    {
        r.addChildWith("Screen",
                       [&](Reflector& child)
                       {
                           // Loading needs an object to fill, so a missing one is made; saving
                           // without one writes no Dimensions.
                           if (r.isLoading() && screen == nullptr)
                               screen = std::make_unique<Presets::Screen>();
                           if (screen == nullptr || options.purpose == 3)
                               return;
                           child.addChildWith("Dimensions", [&](Reflector& d)
                                              { Presets::Screen::reflectDimensions(screen->dimensions, d); });
                       });
    }

    if (auto* params = getParams())
        r.addChild("Params", *params);
}
} // namespace TQ::Audio::Plugin
