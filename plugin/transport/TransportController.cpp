/*
 * Builds its own key map from the editor's keys and, in the standalone program alone, adds two
 * listeners to it that call the control.
 */
#include "plugin/transport/TransportController.h"

#include "gui/base/keyboard/ModManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace TQ::Sequencer
{
TransportController::TransportController(TransportControl& c, GUI::Keyboard::Map& editorKeys, bool standalone)
    : control(&c), keys(editorKeys.getKeys())
{
    if (!standalone)
        return;
    using GUI::Keyboard::ModManager;
    // The callbacks capture this, so the controller must stay at its address while they are bound.
    ModManager::addKeyListener(
        keys, juce::KeyPress::returnKey, [this] { control->pauseOrResume(); }, [] {});
    ModManager::addKeyListener(
        keys, juce::KeyPress::spaceKey, [this] { control->stopOrStartFromTop(); }, [] {});
}

bool TransportController::isStandaloneProgram()
{
    return juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_Standalone;
}
} // namespace TQ::Sequencer
