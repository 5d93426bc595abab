/*
 * Wraps a new settings page in a dialog and launches it without waiting for it to close.
 */
#include "standalone/settings/SettingsWindow.h"

#include "standalone/settings/SettingsComponent.h"

namespace TQ::GUI::Standalone
{
juce::DialogWindow* openSettingsWindow(TQ::Standalone::PluginInterface& holder, juce::Component* centreAround)
{
    juce::DialogWindow::LaunchOptions o;
    // The dialog owns the page and deletes it, while the holder is only referenced and must
    // outlive the window.
    o.content.setOwned(new SettingsComponent(holder));
    o.dialogTitle = "Audio/MIDI Settings";
    o.dialogBackgroundColour = juce::Colour(SettingsLnF::background);
    o.componentToCentreAround = centreAround;
    o.escapeKeyTriggersCloseButton = true;
    o.useNativeTitleBar = true;
    o.resizable = true;
    o.useBottomRightCornerResizer = false;
    return o.launchAsync();
}
} // namespace TQ::GUI::Standalone
