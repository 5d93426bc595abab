#include "standalone/settings/SettingsWindow.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace TQ::GUI::Standalone
{
juce::DialogWindow* openSettingsWindow(TQ::Standalone::PluginInterface& holder, juce::Component* centreAround)
{
    auto* content = new juce::AudioDeviceSelectorComponent(holder.getDeviceManager(), 0, 0, 0, 2, true, true, true,
                                                           false);
    content->setSize(500, 600);
    juce::DialogWindow::LaunchOptions o;
    o.content.setOwned(content);
    o.dialogTitle = "Audio/MIDI Settings";
    o.dialogBackgroundColour = juce::Colour(0xff282858);
    o.componentToCentreAround = centreAround;
    o.escapeKeyTriggersCloseButton = true;
    o.useNativeTitleBar = true;
    o.resizable = true;
    o.useBottomRightCornerResizer = false;
    return o.launchAsync();
}
} // namespace TQ::GUI::Standalone
