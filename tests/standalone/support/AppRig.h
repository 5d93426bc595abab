#pragma once

// The standalone application in-process for tests: a FilterApp whose quit
// request is only counted (stopping JUCE's message loop would end the
// test's own), on fake devices, MIDI inputs and a TestProcessor, with its
// settings file in the private home folder.

#include "standalone/support/FakeDevices.h"

#include "standalone/app/FilterApp.h"

#include <memory>

namespace TQ::Test
{
class TestApp : public Standalone::FilterApp
{
public:
    using Standalone::FilterApp::FilterApp;
    void requestQuit() override { ++quits; }
    int quits = 0;
};

struct AppRig
{
    FakeMidiInputs midi;
    std::vector<FakeDeviceSpec> devices;
    int processorIns = 2;
    int initialValue = 5;
    bool resizableEditor = false;
    bool productSizeRules = false;
    int autosaveQuietMs = 2000;

    AppRig();

    std::unique_ptr<TestApp> make();

    static TestProcessor& processorOf(Standalone::FilterApp& app);
    static juce::File settingsFile();
    // A key of the settings file as it is on disk now.
    static juce::String onDisk(const juce::String& key);
    static bool isOnDisk(const juce::String& key);
    static juce::String encodedValue(int value);
};

// Whether an X display is there for windows.
bool hasDisplay();
} // namespace TQ::Test
