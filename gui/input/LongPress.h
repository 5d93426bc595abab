#pragma once

// A touch held still for half a second runs a callback (text entry on a
// knob's value label, for instance). Widgets hand their own mouse events to
// the Manager of the nearest LongPress::Container above them (the editor), or
// to the process-wide one outside any container. Only one long press is
// pending per Manager: a new press replaces it. It is cancelled when the
// finger moves 6 pixels or more, a second finger touches down or every finger
// is lifted; mice and pens never start one. The callback runs only while the
// widget that started it still exists.
//
// Threads: message thread (mouse handlers and the 16 ms timer).

#include "foundation/events/Timers.h"
#include "foundation/threads/CallbackFunc.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace TQ::GUI::LongPress
{
class Manager
{
public:
    static constexpr int tickMs = 16;
    static constexpr juce::int64 holdMs = 500;
    static constexpr int cancelDistance = 6;

    Manager();
    ~Manager();

    static Manager* getInstance();
    // The manager that serves the component: the nearest Container above it
    // (the component itself is not tested), else the process-wide one.
    static Manager& getFor(const juce::Component* component);

    static void mouseDown(const juce::MouseEvent& e, const CallbackFunc& callback, juce::Component* component);
    static void mouseUp(const juce::MouseEvent& e, juce::Component* component);
    static void mouseDrag(const juce::MouseEvent& e, juce::Component* component);

    bool isPending() const { return timer != nullptr && timer->isTimerRunning(); }
    // Cancels a pending long press.
    void stopForTests() { stop(); }

    // How many pointers have a button down; the desktop's mouse sources by
    // default. Tests replace it.
    static std::function<int()>& getDownCounter();

    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

private:
    void start(const CallbackFunc& callback, juce::Component* component);
    void stop();
    void tick();

    juce::int64 pressTime = 0;
    std::unique_ptr<Events::TimerCallback> timer;
    CallbackFunc callback;
};

// A component whose descendants use its own Manager.
class Container
{
public:
    virtual ~Container() = default;
    Manager& getLongPressManager() { return manager; }

private:
    Manager manager;
};
} // namespace TQ::GUI::LongPress
