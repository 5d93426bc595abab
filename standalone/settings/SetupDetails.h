#pragma once

// What the "Audio/MIDI Settings" window's parts share: the device manager, the
// channel limits of the processor and the MIDI inputs' switches, plus the two
// rules by which its lists name and switch channel pairs.
//
// Threads: message thread.

#include "standalone/holder/DeviceStatus.h"
#include "standalone/midi/MidiDevices.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace TQ::GUI::Standalone
{
struct AudioDeviceSetupDetails
{
    juce::AudioDeviceManager* manager = nullptr;
    int minInputs = 0, maxInputs = 0, minOutputs = 0, maxOutputs = 0;
    bool stereoPairs = true;
    Audio::MidiDevices::Inputs* midiInputs = nullptr;
    // Told the outcome of every device choice; may be null.
    TQ::Standalone::DeviceStatus* status = nullptr;
};

namespace Settings
{
// The row of two channels: "Out 1" and "Out 2" give "Out 1 + 2", "Left" and
// "Right" give "Left + Right"; a pair is split only at a space.
juce::String pairName(const juce::String& a, const juce::String& b);

// Switches bit `index` within the limits on the number of set bits: a set bit
// is cleared only above the minimum; a clear one is set, and at the maximum
// the lowest set bit (when below index) or else the highest is cleared first.
void toggleBit(juce::BigInteger& bits, int index, int minimum, int maximum);
} // namespace Settings
} // namespace TQ::GUI::Standalone
