#pragma once

// The reusable application base: name, version, several instances allowed,
// and a hook for the main window. Building one installs the crash report
// before anything else of the program exists.
//
// A quit request goes through requestQuit, which stops JUCE's message loop;
// tests that run an application inside their own loop replace it.
//
// Threads: message thread.

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ
{
class DefaultApp : public juce::JUCEApplication
{
public:
    DefaultApp();
    ~DefaultApp() override;

    const juce::String getApplicationName() override { return "Tambrix"; }
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override { return true; }
    void initialise(const juce::String& commandLine) override { createMainWindow(commandLine); }
    void shutdown() override {}
    void anotherInstanceStarted(const juce::String&) override {}
    void systemRequestedQuit() override { requestQuit(); }
    void suspended() override {}
    void resumed() override {}
    void unhandledException(const std::exception*, const juce::String&, int) override {}
    void memoryWarningReceived() override {}
    bool backButtonPressed() override { return false; }

    // The hook for the derived application's window.
    virtual void createMainWindow(const juce::String& commandLine) {}

    // Tells the message loop to stop.
    virtual void requestQuit();

    // The running application's own quit request (systemRequestedQuit), or
    // JUCE's quit when none runs.
    static void askRunningAppToQuit();
    // The running application's requestQuit, without its quit request.
    static void quitRunningApp();
};
} // namespace TQ

namespace TQ::GUI
{
// The framework's plain document window with the native title bar; its close
// button asks the whole program to quit.
class DefaultWindow : public juce::DocumentWindow
{
public:
    DefaultWindow(const juce::String& title, juce::Colour background, int buttons);

    void closeButtonPressed() override;
};

// A DefaultWindow that owns its content, a T made from the arguments.
template <class T> class DefaultOwningWindow : public DefaultWindow
{
public:
    template <class... Args>
    DefaultOwningWindow(const juce::String& title, juce::Colour background, int buttons, Args&&... args)
        : DefaultWindow(title, background, buttons)
    {
        setContentOwned(new T(std::forward<Args>(args)...), true);
    }

    T* getContent() const { return dynamic_cast<T*>(getContentComponent()); }
};
} // namespace TQ::GUI
