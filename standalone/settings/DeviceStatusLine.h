#pragma once

// One line that says that no audio device is open and why, in the settings
// window above its rows and in the main window over the top of the editor;
// hidden while a device is open. In the main window a click on it opens the
// settings window.
//
// Threads: message thread.

#include "standalone/holder/DeviceStatus.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace TQ::GUI::Standalone
{
class DeviceStatusLine : public juce::Component, private juce::ChangeListener
{
public:
    static constexpr int height = 28;

    explicit DeviceStatusLine(TQ::Standalone::DeviceStatus& status, std::function<void()> onClick = {});
    ~DeviceStatusLine() override;

    void paint(juce::Graphics& g) override;
    void mouseUp(const juce::MouseEvent& e) override;

    const juce::String& getText() const { return text; }

private:
    void changeListenerCallback(juce::ChangeBroadcaster*) override { refresh(); }
    void refresh();

    TQ::Standalone::DeviceStatus& status;
    std::function<void()> onClick;
    juce::String text;
};
} // namespace TQ::GUI::Standalone
