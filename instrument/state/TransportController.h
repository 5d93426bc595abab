#pragma once

// The standalone program's transport keys: Return pauses and resumes without
// moving, space stops and rewinds a playing transport and starts a stopped
// one from the top. In a plug-in the host owns the transport, so no key is
// bound there.
//
// Threads: message thread (key bindings); the transport's fields are atomics
// the audio thread reads.

#include "gui/base/keyboard/Keyboard.h"

namespace TQ::Sequencer
{
class TransportControl;

class TransportController
{
public:
    // Binds the keys only when standalone is true.
    TransportController(TransportControl& transport, GUI::Keyboard::KeyTable& keyTable, bool standalone);
    // Binds them when the program runs standalone.
    TransportController(TransportControl& transport, GUI::Keyboard::KeyTable& keyTable);

    TransportControl& transport;

private:
    GUI::Keyboard::Map bindings;
};
} // namespace TQ::Sequencer
