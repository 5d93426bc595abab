/*
 * Ties two keys to the shared TransportControl when standalone; otherwise the object only carries
 * the transport reference and its bindings stay empty.
 */
#include "instrument/state/TransportController.h"

#include "gui/base/keyboard/ModManager.h"
#include "plugin/transport/TransportControl.h"

#include <juce_events/juce_events.h>

namespace TQ::Sequencer
{
TransportController::TransportController(TransportControl& control, GUI::Keyboard::KeyTable& keyTable, bool standalone)
    : transport(control), bindings(keyTable)
{
    if (!standalone)
        return;
    // Both callbacks capture this, so the object must stay at its address for as long as bindings
    // can call them.
    GUI::Keyboard::ModManager::addKeyListener(bindings, juce::KeyPress::returnKey,
                                              [this] { transport.pauseOrResume(); }, {});
    GUI::Keyboard::ModManager::addKeyListener(bindings, juce::KeyPress::spaceKey,
                                              [this] { transport.stopOrStartFromTop(); }, {});
}

// The choice is made once, at construction.
TransportController::TransportController(TransportControl& control, GUI::Keyboard::KeyTable& keyTable)
    : TransportController(control, keyTable, juce::JUCEApplicationBase::isStandaloneApp())
{
}
} // namespace TQ::Sequencer
