#pragma once

// The standalone program's transport keys: Return pauses and resumes where
// the transport stands, Space stops and rewinds, or starts from the top when
// stopped. In the plug-ins the host owns the transport and no key is bound.
//
// Threads: message thread; the keys write the control's atomics.

#include "plugin/transport/TransportControl.h"

#include "gui/base/keyboard/Keyboard.h"

namespace TQ::Sequencer
{
class TransportController
{
public:
    // Binds the keys on the editor's key table when `standalone`; the
    // bindings end with the controller.
    TransportController(TransportControl& control, GUI::Keyboard::Map& editorKeys,
                        bool standalone = isStandaloneProgram());

    TransportController(const TransportController&) = delete;
    TransportController& operator=(const TransportController&) = delete;

    // Whether this process is the standalone program (not a plug-in).
    static bool isStandaloneProgram();

private:
    TransportControl* control;
    GUI::Keyboard::Map keys;
};
} // namespace TQ::Sequencer
