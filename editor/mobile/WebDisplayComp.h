#pragma once

// The tablet layout's web panel: the page last opened in the app, under a
// "Close" button that hands the editor back to the tablet main view.
//
// The page runs in a process of its own (JUCE's GTK/WebKit child, embedded
// through XEmbed). Only a program of ours starts it: JUCE starts our own
// executable again with its child argument, which the program's main hands to
// JUCE. A plug-in has no main of its own, and JUCE would run GTK in a bare
// fork of the host, so there the links keep going to the system browser.
//
// Threads: message thread.

#include "editor/toolbar/widgets/Captions.h"

#include "gui/widgets/Widget.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

namespace TQ::GUI::Plugins::Tambrix
{
class WebDisplayComp : public Widget
{
public:
    // Shows the current address of the app's browser info, when it is a page
    // address and a page can start here.
    WebDisplayComp();
    ~WebDisplayComp() override;
    void resized() override;

    // Whether this process can start a page: a program of ours (not a
    // plug-in) on a machine with GTK 3 and WebKitGTK 4.0.
    static bool canStart();

    // The page's view; records what finished loading.
    class Browser : public juce::WebBrowserComponent
    {
    public:
        Browser();
        void pageFinishedLoading(const juce::String& url) override;
        // The last address that finished loading; empty before one did.
        juce::String finished;
    };

    RectangleButton closeButton;
    // Missing when no page can start here.
    std::unique_ptr<Browser> browser;
    // The page address shown (handed to the browser, when there is one);
    // empty when the address is no page.
    juce::String address;
};
} // namespace TQ::GUI::Plugins::Tambrix
