#pragma once

// The settings panel for one device type inside the "Audio/MIDI Settings"
// window: output and input device, the test tone, the device's own control
// panel and a reset, the active channels, the sample rate and the buffer
// size. Every choice goes straight to the device manager; every change
// message of the manager rebuilds the rows from it.
//
// Threads: message thread.

#include "standalone/settings/ChannelSelector.h"
#include "standalone/settings/LevelMeter.h"

#include <functional>
#include <memory>

namespace TQ::GUI::Standalone::Settings
{
class Panel : public juce::Component, private juce::ChangeListener
{
public:
    // Shows a warning (title, message); the asynchronous message box unless a
    // test replaces it.
    using Warning = std::function<void(const juce::String&, const juce::String&)>;
    static Warning& warning();

    Panel(juce::AudioIODeviceType& type, const AudioDeviceSetupDetails& setup);
    ~Panel() override;

    void resized() override;

    void refreshAll();
    void applyConfig(bool outputChanged, bool inputChanged, bool rateChanged, bool bufferChanged);

    juce::AudioIODeviceType& getType() const { return type; }
    juce::ComboBox* getOutputDeviceBox() const { return outputDeviceBox.get(); }
    juce::ComboBox* getInputDeviceBox() const { return inputDeviceBox.get(); }
    juce::ComboBox* getSampleRateBox() const { return sampleRateBox.get(); }
    juce::ComboBox* getBufferSizeBox() const { return bufferSizeBox.get(); }
    juce::TextButton* getTestButton() const { return testButton.get(); }
    juce::TextButton* getControlPanelButton() const { return controlPanelButton.get(); }
    juce::TextButton* getResetButton() const { return resetButton.get(); }
    ChannelSelector* getOutputChannelList() const { return outputChannelList.get(); }
    ChannelSelector* getInputChannelList() const { return inputChannelList.get(); }
    LevelMeter* getInputLevelMeter() const { return inputLevelMeter.get(); }
    juce::Label* getOutputDeviceLabel() const { return outputDeviceLabel.get(); }
    // Says that no device is open (none could be, or none is chosen).
    juce::Label* getNoDeviceLabel() const { return noDeviceLabel.get(); }

private:
    void changeListenerCallback(juce::ChangeBroadcaster*) override { refreshAll(); }
    void fillDeviceBox(juce::ComboBox& box, bool input);
    void showCurrentDevice(juce::ComboBox& box, bool input);
    void rebuildControlPanelButton();
    void showControlPanel();
    int getItemHeight() const;

    juce::AudioIODeviceType& type;
    AudioDeviceSetupDetails setup;

    std::unique_ptr<juce::ComboBox> outputDeviceBox, inputDeviceBox, sampleRateBox, bufferSizeBox;
    std::unique_ptr<juce::Label> outputDeviceLabel, inputDeviceLabel, sampleRateLabel, bufferSizeLabel,
        outputChannelsLabel, inputChannelsLabel, noDeviceLabel;
    std::unique_ptr<juce::TextButton> testButton, controlPanelButton, resetButton;
    std::unique_ptr<LevelMeter> inputLevelMeter;
    std::unique_ptr<ChannelSelector> outputChannelList, inputChannelList;
};
} // namespace TQ::GUI::Standalone::Settings
