#pragma once

// The "Open Source Licenses" window: one row per entry of the licence list,
// the entry's name opening its project page and "License" its licence page,
// always in the system browser. The window follows OpenSource::ViewState:
// shown while isOpen is set, deleted when it is cleared; its close button
// clears it. Every editor holds the one WindowManager of the process through
// a juce::SharedResourcePointer, so the window goes with the last editor.
//
// Threads: message thread.

#include "foundation/events/Broadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace TQ::GUI::OpenSourceLicenses
{
// Makes the window's contents. The widget toolkit registers its own at
// start-up; without one the window shows the plain list below.
using ContentsFactory = std::function<std::unique_ptr<juce::Component>()>;
void setContentsFactory(ContentsFactory factory);

class Window : public juce::DocumentWindow
{
public:
    Window();

    // Clears the view flag later (posted), so the window is never deleted
    // inside its own callback.
    void closeButtonPressed() override;
};

class WindowManager
{
public:
    WindowManager();
    ~WindowManager();

    Window* getWindow() const { return window.get(); }

private:
    void update();

    std::unique_ptr<Window> window;
    Events::Listener viewListener;
};
} // namespace TQ::GUI::OpenSourceLicenses
