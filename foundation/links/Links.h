#pragma once

// Web pages and documents (the user manual, the maker's web site) open through
// one process-wide object, GeneralUtils::CurrentBrowserInfo. It remembers the
// address last opened and hands it to the system browser or, in the tablet
// layout, to the editor's own web panel. The state's links provider
// (Links::Manager) says which document is the help document.
//
// The system browser is reached through a replaceable launcher. The default
// one starts "xdg-open" with the address as its only argument (fork and
// execvp, never a shell). Only http, https and mailto addresses are ever
// handed to a launcher; anything else is refused before it.
//
// Threads: message thread, except the launcher itself, which may be called
// from any thread.

#include "foundation/events/Broadcaster.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace TQ::Links
{
// Starts the system's handler for an address; returns whether it was started.
using Launcher = std::function<bool(const juce::String& address)>;

// The launcher in use; tests replace it, and it stays replaced until set back
// (setLauncher with an empty function restores xdg-open).
void setLauncher(Launcher launcher);

// http:, https: (with something after "//") or mailto: with an address, in
// any letter case; no control characters, no blanks.
bool isOpenableAddress(const juce::String& address);

// What the editor's web panel may show: http: or https: as above, or a local
// file:/// address; no control characters, no blanks.
bool isPageAddress(const juce::String& address);

// The address to the launcher when it is openable; false otherwise or when the
// launcher could not start.
bool launchInSystemBrowser(const juce::String& address);

// The default launcher: xdg-open in a detached grandchild process.
bool launchWithXdgOpen(const juce::String& address);

// Opens an existing folder in the system's file browser (xdg-open with the
// folder's full path as its one argument); false for a missing folder.
bool showFolder(const juce::File& folder);

// Addresses that are settings of the product rather than code.
struct Settings
{
    juce::String website = "https://corvane.example/tambrix";
};
Settings& getSettings();

// Which document is the help document of a state.
struct Manager
{
    virtual ~Manager() = default;

    // The address of the help document; empty in the base.
    virtual juce::String getHelpLink() { return {}; }

    // Opens the help document in the system browser.
    void openManual();

    // The provider of states that bring none of their own (made on first use).
    static Manager* getDefault();
};

// Opens the maker's web site in the system browser.
void openWebsite();
} // namespace TQ::Links

namespace TQ::GeneralUtils
{
class CurrentBrowserInfo
{
public:
    static CurrentBrowserInfo* getInstance();

    // Remembers the address. Unless forced external, with the tablet layout
    // forced a page address (isPageAddress) goes to the editor's web panel
    // when one can start (inApp set, the broadcaster triggered); anything
    // else to the system browser.
    void open(const juce::URL& url, bool forceExternal);

    // Triggered, on the opening thread, when an address is to be shown in the
    // editor's web panel, and again when that panel closes.
    Events::Broadcaster broadcaster;
    juce::URL currentAddress;
    bool inApp = false;

    // Whether the tablet layout is forced; the developer flag by default.
    std::function<bool()> isTabletForced;
    // Whether a web panel can start in this process; the editor sets it. Empty
    // means it can.
    std::function<bool()> canShowInApp;

    CurrentBrowserInfo();
};
} // namespace TQ::GeneralUtils
