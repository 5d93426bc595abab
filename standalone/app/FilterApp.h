#pragma once

// The standalone program's application object. Building it opens the
// settings file (~/.config/Tambrix/Tambrix.settings) and the plug-in holder,
// whose device set-up and saved state it restores; initialise opens the main
// window. A quit request saves the plug-in state while the main window
// exists; shutdown writes the settings, and deleting the application deletes
// the window, then the holder, whose settings reach the disk when the
// settings file closes.
//
// Threads: message thread.

#include "standalone/app/DefaultApp.h"
#include "standalone/app/StateAutosave.h"
#include "standalone/holder/PluginHolder.h"
#include "standalone/window/MainWindow.h"

#include <memory>

namespace TQ::Standalone
{
class FilterApp : public DefaultApp
{
public:
    struct Options
    {
        PluginHolder::Options holder;
        // How long the state must rest before it is saved on its own.
        int autosaveQuietMs = 2000;
    };

    explicit FilterApp(Options options);
    ~FilterApp() override;

    void shutdown() override;
    void systemRequestedQuit() override;
    void createMainWindow(const juce::String& commandLine) override;

    // The storage options of the settings files.
    static juce::PropertiesFile::Options getSettingsOptions();

    juce::PropertiesFile* getSettingsFile() { return appProperties.getUserSettings(); }
    PluginHolder* getPluginHolder() { return pluginHolder.get(); }
    GUI::Standalone::Window* getMainWindow() { return mainWindow.get(); }

private:
    juce::ApplicationProperties appProperties;
    // The user settings file, which the holder reaches through it.
    juce::PropertiesFile* settings = nullptr;
    std::unique_ptr<PluginHolder> pluginHolder;
    std::unique_ptr<GUI::Standalone::Window> mainWindow;
    std::unique_ptr<StateAutosave> autosave;
    int autosaveQuietMs;
};
} // namespace TQ::Standalone
