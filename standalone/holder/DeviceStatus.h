#pragma once

// Whether an audio device is open, and why not when none is: the reason the
// device manager gave for the last open that failed (at start, or for a
// choice in the settings window), or, for a device type without devices,
// that none was found. The main window and the settings window show it, so
// that a program that plays silence says so.
//
// Threads: message thread.

#include <juce_audio_devices/juce_audio_devices.h>

namespace TQ::Standalone
{
class DeviceStatus : public juce::ChangeBroadcaster, private juce::ChangeListener
{
public:
    explicit DeviceStatus(juce::AudioDeviceManager& manager);
    ~DeviceStatus() override;

    // The error text of an open; empty when the open succeeded.
    void report(const juce::String& error);
    // Tries the current type's default devices once more when none is open,
    // so that the reason is known (choosing a type reports none).
    void retryDefaultDevice();

    bool isOpen() const;
    // Empty while a device is open.
    juce::String getReason() const;
    // "No audio device is open" and the reason; empty while one is open.
    juce::String describe() const;

private:
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    juce::AudioDeviceManager& manager;
    juce::String lastError;
    bool wasOpen = false;
};
} // namespace TQ::Standalone
