#pragma once

// The MIDI inputs the program has seen, each with its identifier, name and an
// "active" flag, stored in the settings under "midiDevices" as
//     <Tree><Device id="..." name="..." active="0"/>...</Tree>
// At construction one poll appends every input present that the list does
// not know (inactive), enables the inputs whose entry is active and disables
// active entries whose input has gone. The inputs the user switches in the
// settings window are kept by the device manager's own state ("audioSetup").
//
// The system's inputs are reached through Inputs, so that tests (and
// machines without an ALSA sequencer) can give their own.
//
// Threads: message thread.

#include "foundation/serializing/Reflector.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <vector>

namespace TQ::Audio::MidiDevices
{
// The MIDI inputs of the system and their switches in a device manager.
class Inputs
{
public:
    virtual ~Inputs() = default;
    virtual juce::Array<juce::MidiDeviceInfo> getAvailable() = 0;
    virtual bool isEnabled(juce::AudioDeviceManager& manager, const juce::String& identifier) = 0;
    virtual void setEnabled(juce::AudioDeviceManager& manager, const juce::String& identifier, bool enabled) = 0;
};

// JUCE's: juce::MidiInput and the device manager's own switches.
class SystemInputs : public Inputs
{
public:
    juce::Array<juce::MidiDeviceInfo> getAvailable() override;
    bool isEnabled(juce::AudioDeviceManager& manager, const juce::String& identifier) override;
    void setEnabled(juce::AudioDeviceManager& manager, const juce::String& identifier, bool enabled) override;

    static SystemInputs& get();
};

struct Device
{
    juce::String id;
    juce::String name;
    bool active = false;

    void reflect(Reflector& r);
    bool operator==(const Device&) const = default;
};

class Manager
{
public:
    Manager(juce::AudioDeviceManager& manager, Inputs& inputs = SystemInputs::get());

    // Compares the list with the inputs present (see above).
    void pollDevices();

    // The list at the reflector's node, one child "Device" per entry.
    void reflect(Reflector& r);

    const std::vector<Device>& getDevices() const { return devices; }

private:
    juce::AudioDeviceManager& deviceManager;
    Inputs& inputs;
    std::vector<Device> devices;
};
} // namespace TQ::Audio::MidiDevices
