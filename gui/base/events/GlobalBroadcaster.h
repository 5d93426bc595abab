#pragma once

// The process-wide broadcaster fired to rebuild every main UI container (for
// instance after the look changed). Made on first use, deleted by the
// shutdown pass.

#include "foundation/events/Broadcaster.h"

namespace TQ::Events
{
Broadcaster& getGlobalBroadcaster();
} // namespace TQ::Events
