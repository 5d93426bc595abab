#pragma once

// Shows a content component zoomed and shifted as a Scrolling::State says,
// following every change of the State through a 10 ms poll. The parts of the
// content outside the view are clipped by JUCE. Not a viewport: the State's
// parameters are the only way to scroll.
//
// Threads: message thread.

#include "plugin/sequencer/ScrollingState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace TQ::GUI::Scrolling
{
class Comp : public juce::Component
{
public:
    // The content is a sibling member of the owner; it becomes a visible child.
    Comp(juce::Component& content, State& state);
    ~Comp() override;

    void resized() override;

    bool vertical = true;
    bool horizontal = true;

private:
    juce::Component& content;
    State& state;
    std::unique_ptr<Events::ValueListenerDetails::Listener<State>> listener;
};

// A component owning its content T with a scroller over it.
template <class T> class Object : public juce::Component
{
public:
    template <typename... Args>
    explicit Object(State& state, Args&&... args) : content(std::forward<Args>(args)...), scroller(content, state)
    {
        addAndMakeVisible(scroller);
        setInterceptsMouseClicks(false, true);
    }

    void resized() override { scroller.setBounds(getLocalBounds()); }

    T content;
    Comp scroller;
};
} // namespace TQ::GUI::Scrolling
