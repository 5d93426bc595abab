#pragma once

// Two- and three-finger swipes and pinches from the touches its owner records
// in its mouse handlers. Gestures are evaluated at most once per tick of the
// shared 10 ms timer, and only the last step of each finger since the
// previous tick counts. Movements are reported as fractions of the owner's
// size on screen; an owner of no size reports nothing.
//
// Threads: message thread.

#include "foundation/events/Broadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace TQ::GUI::Mouse
{
struct Callbacks
{
    std::function<void(juce::Point<float>)> twoFingerSwipe = [](juce::Point<float>) {};
    std::function<void(juce::Point<float>, juce::Point<float>)> twoFingerPinch = [](juce::Point<float>,
                                                                                     juce::Point<float>) {};
    std::function<void(juce::Point<float>)> threeFingerSwipe = [](juce::Point<float>) {};
    std::function<void(juce::Point<float>, juce::Point<float>)> threeFingerPinch = [](juce::Point<float>,
                                                                                       juce::Point<float>) {};
};

class MultiTouch
{
public:
    struct Touch
    {
        int source = 0;
        juce::Point<float> start, previous, current; // screen coordinates
    };

    explicit MultiTouch(juce::Component& owner);

    // From the owner's handlers; events of mice and pens are ignored.
    void touchDown(const juce::MouseEvent& e);
    void touchDrag(const juce::MouseEvent& e);
    void released(const juce::MouseEvent& e);

    // One evaluation, as the timer's tick runs it.
    void evaluate();

    const std::vector<Touch>& getTouches() const { return touches; }

    Callbacks callbacks;

private:
    // Where the owner is shown on screen (through every ancestor's transform).
    juce::Rectangle<float> getScreenArea() const;

    juce::Component& component;
    Events::Listener timer;
    std::vector<Touch> touches;
    bool pending = false;
    bool rebase = false;
};
} // namespace TQ::GUI::Mouse
