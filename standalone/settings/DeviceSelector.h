#pragma once

// The device part of the "Audio/MIDI Settings" window: the device type (when
// there is more than one), the settings panel of the current type (made anew
// only when the type changes), the MIDI inputs and the MIDI output.
//
// Threads: message thread.

#include "standalone/settings/DevicePanel.h"

namespace TQ::GUI::Standalone
{
class AudioDeviceSelectorComponent : public juce::Component, private juce::ChangeListener
{
public:
    AudioDeviceSelectorComponent(const AudioDeviceSetupDetails& details, bool showMidiOutputSelector);
    ~AudioDeviceSelectorComponent() override;

    void resized() override;
    void refreshAll();

    int getItemHeight() const { return itemHeight; }
    Settings::Panel* getPanel() const { return settingsPanel.get(); }
    juce::ComboBox* getDeviceTypeBox() const { return deviceTypeBox.get(); }
    juce::ComboBox* getMidiOutputBox() const { return midiOutputBox.get(); }
    Settings::MidiSelector& getMidiInputList() const { return *midiInputList; }
    // How many panels were made (a panel is made anew only for a new type).
    int getNumPanelsMade() const { return panelsMade; }

private:
    void changeListenerCallback(juce::ChangeBroadcaster*) override { refreshAll(); }
    void onDeviceTypeChosen();
    void onMidiOutputChosen();

    AudioDeviceSetupDetails setup;
    juce::AudioDeviceManager& deviceManager;
    std::unique_ptr<juce::ComboBox> deviceTypeBox;
    std::unique_ptr<juce::Label> deviceTypeLabel;
    std::unique_ptr<Settings::Panel> settingsPanel;
    juce::String settingsPanelType;
    const int itemHeight = 24;
    bool settingOwnHeight = false;
    juce::Array<juce::MidiDeviceInfo> midiOutputs;
    std::unique_ptr<Settings::MidiSelector> midiInputList;
    std::unique_ptr<juce::Label> midiInputLabel;
    std::unique_ptr<juce::ComboBox> midiOutputBox;
    std::unique_ptr<juce::Label> midiOutputLabel;
    int panelsMade = 0;
};
} // namespace TQ::GUI::Standalone
