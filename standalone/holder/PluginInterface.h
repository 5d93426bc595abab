#pragma once

// What the standalone windows may use of the plug-in holder: its processor,
// device manager, settings, the input-mute switch, the load measurer and
// whether a device is open.
//
// Threads: message thread, except InputMuteState::shouldMuteInput, which the
// audio callback reads in every block.

#include "foundation/types/Atomic.h"
#include "standalone/holder/DeviceStatus.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <utility>

namespace TQ::Audio::MidiDevices
{
class Inputs;
}

namespace TQ::Standalone
{
struct InputMuteState
{
    // The processor has audio inputs and outputs, so the device input could
    // feed back into its output.
    bool hasFeedbackLoop = true;
    // Replace the device input by silence.
    Atomic<bool> shouldMuteInput{true};
};

class PluginInterface
{
public:
    virtual ~PluginInterface() = default;

    // The user settings file of the program.
    virtual juce::PropertySet& getSettings() = 0;
    // {inputs, outputs} of the processor's main buses (0 for a missing bus).
    virtual std::pair<int, int> getChannelConfiguration() = 0;
    virtual juce::AudioDeviceManager& getDeviceManager() = 0;
    virtual juce::AudioProcessor& getProcessor() = 0;
    virtual InputMuteState& getInputMuteState() = 0;
    virtual juce::AudioProcessLoadMeasurer& getLoadMeter() = 0;
    // Stores the processor's state under "filterstate".
    virtual void savePluginState() = 0;
    // Back to the state the processor had before the saved one was applied.
    virtual void reloadPluginState() = 0;
    virtual void setPluginState(const juce::MemoryBlock& block) = 0;
    // The system's MIDI inputs as the settings window lists and enables them.
    virtual Audio::MidiDevices::Inputs& getMidiInputs() = 0;
    // Whether an audio device is open, and why not.
    virtual DeviceStatus& getDeviceStatus() = 0;
};
} // namespace TQ::Standalone
