/*
 * Builds the settings file, the plug-in holder, the main window and the autosave in that order,
 * each relying on the earlier ones, and takes them down in reverse.
 */
#include "standalone/app/FilterApp.h"

namespace TQ::Standalone
{
juce::PropertiesFile::Options FilterApp::getSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Tambrix";
    options.filenameSuffix = ".settings";
    // JUCE would use ~/.Tambrix on Linux.
    options.folderName = ".config/Tambrix";
    options.osxLibrarySubFolder = "Application Support/Corvane/Tambrix";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

FilterApp::FilterApp(Options options) : autosaveQuietMs(options.autosaveQuietMs)
{
    // The options must be set first, since getUserSettings opens the file they describe.
    appProperties.setStorageParameters(getSettingsOptions());
    settings = appProperties.getUserSettings();
    pluginHolder = std::make_unique<PluginHolder>(*settings, std::move(options.holder));
}

FilterApp::~FilterApp()
{
    // The autosave and the window refer to the holder, and the holder to the settings, so users go
    // before what they use. closeFiles deletes the object that settings points to.
    autosave.reset();
    mainWindow.reset();
    pluginHolder.reset();
    settings = nullptr;
    appProperties.closeFiles();
}

void FilterApp::createMainWindow(const juce::String&)
{
    autosave.reset();
    mainWindow.reset();
    mainWindow = std::make_unique<GUI::Standalone::Window>(*pluginHolder);
    mainWindow->setVisible(true);
    autosave = std::make_unique<StateAutosave>(*pluginHolder, autosaveQuietMs);
}

void FilterApp::systemRequestedQuit()
{
    // Without a window the stored state is left as it was.
    if (mainWindow != nullptr)
        pluginHolder->savePluginState();
    requestQuit();
}

void FilterApp::shutdown()
{
    appProperties.saveIfNeeded();
}
} // namespace TQ::Standalone
