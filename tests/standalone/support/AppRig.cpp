/*
 * Assembles the application from fake parts and gives tests a way to look at what it saved. The
 * rig's fields are the settings: a test changes them, then calls make. The app keeps pointers into
 * the rig, so the rig has to outlive it. Saved values are read by opening the settings file
 * afresh, not by asking the running app.
 */
#include "standalone/support/AppRig.h"

#include <X11/Xlib.h>

namespace TQ::Test
{
AppRig::AppRig()
{
    FakeDeviceSpec a, b;
    a.name = "Fake A";
    b.name = "Fake B";
    devices = {a, b};
}

std::unique_ptr<TestApp> AppRig::make()
{
    Standalone::FilterApp::Options o;
    // Captures the rig itself, so the fields are read when the processor is created, not when make
    // is called.
    o.holder.createProcessor = [this]() -> std::unique_ptr<juce::AudioProcessor> {
        auto p = std::make_unique<TestProcessor>(processorIns, 2);
        p->value = initialValue;
        p->resizableEditor = resizableEditor;
        p->productSizeRules = productSizeRules;
        return p;
    };
    // The device list is copied here; later changes to it do not reach this app.
    o.holder.createDeviceTypes = fakeTypes(devices);
    o.holder.midiInputs = &midi;
    o.autosaveQuietMs = autosaveQuietMs;
    return std::make_unique<TestApp>(std::move(o));
}

TestProcessor& AppRig::processorOf(Standalone::FilterApp& app)
{
    return dynamic_cast<TestProcessor&>(app.getPluginHolder()->getProcessor());
}

juce::File AppRig::settingsFile()
{
    return juce::File("~/.config/Tambrix/Tambrix.settings");
}

juce::String AppRig::onDisk(const juce::String& key)
{
    juce::PropertiesFile file(settingsFile(), Standalone::FilterApp::getSettingsOptions());
    return file.getValue(key);
}

bool AppRig::isOnDisk(const juce::String& key)
{
    juce::PropertiesFile file(settingsFile(), Standalone::FilterApp::getSettingsOptions());
    return file.containsKey(key);
}

juce::String AppRig::encodedValue(int value)
{
    // The same raw bytes TestProcessor saves as its state, in JUCE's own base64 form, which starts
    // with the byte count.
    juce::MemoryBlock b(&value, sizeof(value));
    return b.toBase64Encoding();
}

bool hasDisplay()
{
    // Xvfb runs no window manager, so the window-manager atoms JUCE asks for
    // do not exist; JUCE installs a handler for the errors that follow only
    // in a real standalone program.
    static const bool installed = [] {
        // Xlib's default error handler ends the process; this one ignores the error.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        return true;
    }();
    juce::ignoreUnused(installed);
    const char* d = std::getenv("DISPLAY");
    return d != nullptr && *d != 0;
}
} // namespace TQ::Test
