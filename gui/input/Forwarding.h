#pragma once

// Mouse forwarding: where many small components react to one gesture (the
// lanes of a pattern, the slices of a circle), one container takes the mouse
// and passes each event, made relative to the receiver, to the child under
// the pointer. Children that are not rectangles decide their own hit test
// through Controller; the Manager remembers the current target and forgets it
// when it is deleted.
//
// Threads: message thread.

#include "foundation/types/Ref.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Forwarding
{
class Controller
{
public:
    virtual ~Controller() = default;
    // Whether the point (in the component's coordinates) hits it.
    virtual bool forwardedHitTest(juce::Point<int> point) = 0;
};

// Depth first, a node before its children: a Controller by its own test,
// any other component when JUCE's lookup at the point finds exactly it.
juce::Component* getComponentAt(juce::Component* root, const juce::MouseEvent& e);

class Manager : private juce::ComponentListener
{
public:
    Manager() = default;
    ~Manager() override;

    bool tryMouseDown(Ref<juce::Component> root, const juce::MouseEvent& e);
    bool tryMove(Ref<juce::Component> root, const juce::MouseEvent& e);

    // For the owner: the pointer left every root (exit sent, target
    // forgotten), and the drag and release go to the target.
    void exitTarget(const juce::MouseEvent& e);
    void dragTarget(const juce::MouseEvent& e);
    void releaseTarget(const juce::MouseEvent& e);

    juce::Component* getTarget() const { return target; }

    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

private:
    void setTarget(juce::Component* c);
    void componentBeingDeleted(juce::Component& c) override;

    juce::Component* target = nullptr;
};
} // namespace TQ::GUI::Forwarding
