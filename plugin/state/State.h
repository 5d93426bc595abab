#pragma once

// A plug-in state with a parameter list of the product's own type. The list
// is built before every member the product's state declares, so those members
// may refer to it (or append to it) while they are constructed; getParams
// hands it out under its own type, and as a plain ParamList through the base
// that the processor family and the state's reflection use.
//
// Threads: as the base (message thread).

#include "plugin/params/ParamList.h"
#include "plugin/state/StateBase.h"

#include <type_traits>

namespace TQ::Audio::Plugin
{
template <class Params, class Base = StateBase> class State : public Base
{
    static_assert(std::is_base_of_v<StateBase, Base>, "a plug-in state builds on StateBase");
    static_assert(std::is_base_of_v<ParamList, Params>, "the parameter list is a ParamList");

public:
    Params* getParams() override { return &params; }

    Params params;
};
} // namespace TQ::Audio::Plugin
