#pragma once

// The content of the "Audio/MIDI Settings" window: the device selector and,
// for a processor that could feed its output back into its input, the
// feedback-loop row above it, on the program's dark blue; above them, while
// no audio device is open, the line that says so and why.
//
// Threads: message thread.

#include "standalone/settings/DeviceSelector.h"
#include "standalone/settings/SettingsLnF.h"

#include "gui/base/components/OptionalComp.h"
#include "gui/helpers/Helpers.h"
#include "standalone/holder/PluginInterface.h"

namespace TQ::GUI::Standalone
{
class MuteLoopDisplay;
class DeviceStatusLine;

class SettingsComponent : public juce::Component
{
public:
    explicit SettingsComponent(TQ::Standalone::PluginInterface& holder);
    ~SettingsComponent() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    AudioDeviceSelectorComponent* getSelector() const;
    MuteLoopDisplay* getMuteDisplay() const;
    DeviceStatusLine& getStatusLine() const { return *statusLine; }
    juce::Component& getSelectorSlot() { return selectorSlot; }
    juce::Component& getMuteSlot() { return muteSlot; }

private:
    TQ::Standalone::PluginInterface& pluginHolder;
    OptionalComp selectorSlot;
    OptionalComp muteSlot;
    std::unique_ptr<DeviceStatusLine> statusLine;
    std::unique_ptr<LnFHolder<SettingsLnF>> lookAndFeelHolder;
};
} // namespace TQ::GUI::Standalone
