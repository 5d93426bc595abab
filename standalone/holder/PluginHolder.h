#pragma once

// The standalone program's stand-in for a plug-in host. It owns the
// processor, the audio and MIDI device manager, the player that runs the
// processor in the device callback, the MIDI input list and the silence that
// replaces the device input while muting is on. It restores the device
// set-up, the MIDI input list, the mute switch and the processor state from
// the settings at start, and sets the device settings back when deleted
// ("audioSetup", "midiDevices", "shouldMuteInput"; the state goes to
// "filterstate" through savePluginState).
//
// The device types and the processor come from the caller, so that tests run
// the holder on devices and processors of their own.
//
// Threads: message thread, except the device callbacks (the I/O callback on
// the audio device's thread) and the mute flag, which that callback reads.

#include "standalone/holder/PluginInterface.h"
#include "standalone/midi/MidiDevices.h"
#include "standalone/player/ProcessorPlayer.h"

#include <functional>
#include <memory>

namespace TQ::Standalone
{
class PluginHolder : public PluginInterface, public juce::AudioIODeviceCallback
{
public:
    using ProcessorFactory = std::function<std::unique_ptr<juce::AudioProcessor>()>;
    using DeviceTypesFactory = std::function<void(juce::OwnedArray<juce::AudioIODeviceType>&)>;

    struct Options
    {
        ProcessorFactory createProcessor;
        // Empty: the machine's own (ALSA and JACK).
        DeviceTypesFactory createDeviceTypes;
        // Null: the system's MIDI inputs.
        Audio::MidiDevices::Inputs* midiInputs = nullptr;
    };

    PluginHolder(juce::PropertySet& settings, Options options);
    ~PluginHolder() override;

    juce::PropertySet& getSettings() override { return settings; }
    std::pair<int, int> getChannelConfiguration() override;
    juce::AudioDeviceManager& getDeviceManager() override { return deviceManager; }
    juce::AudioProcessor& getProcessor() override { return *processor; }
    InputMuteState& getInputMuteState() override { return inputMuteState; }
    juce::AudioProcessLoadMeasurer& getLoadMeter() override { return loadMeter; }
    void savePluginState() override;
    void reloadPluginState() override;
    void setPluginState(const juce::MemoryBlock& block) override;
    Audio::MidiDevices::Inputs& getMidiInputs() override { return midiInputSource; }
    DeviceStatus& getDeviceStatus() override { return deviceStatus; }

    void audioDeviceIOCallbackWithContext(const float* const* inputChannelData, int numInputChannels,
                                          float* const* outputChannelData, int numOutputChannels,
                                          int numSamples,
                                          const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart(juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;

    ProcessorPlayer& getPlayer() { return *player; }
    const Audio::MidiDevices::Manager& getMidiDeviceList() const { return midiInputs; }
    const juce::MemoryBlock& getInitialState() const { return initialState; }

    // ALSA and JACK, as JUCE offers them on this machine.
    static void createDefaultDeviceTypes(juce::OwnedArray<juce::AudioIODeviceType>& types);

private:
    class DeviceManager : public juce::AudioDeviceManager
    {
    public:
        explicit DeviceManager(DeviceTypesFactory factory) : createTypes(std::move(factory)) {}
        void createAudioDeviceTypes(juce::OwnedArray<juce::AudioIODeviceType>& types) override;

    private:
        DeviceTypesFactory createTypes;
    };

    void createProcessor(const ProcessorFactory& factory);
    void init(bool enableAudioInput);

    juce::PropertySet& settings;
    juce::MemoryBlock initialState;
    std::unique_ptr<juce::AudioProcessor> processor;
    DeviceManager deviceManager;
    DeviceStatus deviceStatus{deviceManager};
    juce::AudioProcessLoadMeasurer loadMeter;
    std::unique_ptr<ProcessorPlayer> player;
    juce::AudioBuffer<float> emptyBuffer;
    InputMuteState inputMuteState;
    Audio::MidiDevices::Inputs& midiInputSource;
    Audio::MidiDevices::Manager midiInputs;
};
} // namespace TQ::Standalone
