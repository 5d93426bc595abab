/*
 * Ties the program's start and end to JUCE: construction installs the crash report, and the static
 * quit functions look up the running application and fall back to JUCE's quit when there is none.
 */
#include "standalone/app/DefaultApp.h"

#include "standalone/crash/CrashReport.h"

namespace TQ
{
DefaultApp::DefaultApp()
{
    Standalone::CrashReport::install();
}

DefaultApp::~DefaultApp() = default;

const juce::String DefaultApp::getApplicationVersion()
{
    return TAMBRIX_VERSION;
}

void DefaultApp::requestQuit()
{
    juce::JUCEApplicationBase::quit();
}

void DefaultApp::askRunningAppToQuit()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
    else
        juce::JUCEApplicationBase::quit();
}

void DefaultApp::quitRunningApp()
{
    // The cast also gives null for a running application of another class, which then quits
    // through JUCE directly.
    if (auto* app = dynamic_cast<DefaultApp*>(juce::JUCEApplicationBase::getInstance()))
        app->requestQuit();
    else
        juce::JUCEApplicationBase::quit();
}
} // namespace TQ

namespace TQ::GUI
{
DefaultWindow::DefaultWindow(const juce::String& title, juce::Colour background, int buttons)
    : juce::DocumentWindow(title, background, buttons)
{
    setUsingNativeTitleBar(true);
}

void DefaultWindow::closeButtonPressed()
{
    DefaultApp::askRunningAppToQuit();
}
} // namespace TQ::GUI
