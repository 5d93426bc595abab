#pragma once

// The commercial plug-ins' state with its parameter list: the key table and
// links of CommercialPlugins::StateBase under a list of the product's type.
// It adds nothing of its own; the product's state derives from it.

#include "plugin/state/CommercialStateBase.h"
#include "plugin/state/State.h"

namespace TQ::Audio::CommercialPlugins
{
template <class Params> class State : public Plugin::State<Params, StateBase>
{
};
} // namespace TQ::Audio::CommercialPlugins
