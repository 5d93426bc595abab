#pragma once

// Edits find the undo history and the end-of-edit notification of the editor
// they belong to on their ancestors: the nearest Undo::Holder and the nearest
// UpdateContainer. An edit ends in one named undo step and one update, either
// at once (addUndoStep) or from a job posted to the message thread
// (performAsyncAction, triggerUpdateAsync), which runs after the mouse or key
// handler that asked for it has returned.
//
// Posted jobs hold weak references: an editor closed before its job runs
// takes its history and container with it, and the job then does nothing.
//
// Threads: message thread (calls and jobs alike).

#include "foundation/threads/CallbackFunc.h"
#include "foundation/types/Ref.h"
#include "foundation/undo/UndoInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI
{
// The end-of-edit notification: the product editor asks the sequencer to
// render again and tells the state that it changed.
class UpdateContainer
{
public:
    virtual ~UpdateContainer() = default;
    virtual void update() = 0;
};

// The component itself or its nearest ancestor that is an UpdateContainer;
// null when there is none (or no component).
UpdateContainer* findUpdateContainer(const juce::Component* component);

// Asks the update container found now (see findUpdateContainer) for its
// update from a posted job; nothing when there is none. With an action, the
// job runs the action and then the update. The job is skipped when the
// component is gone by then, and the update when the container is.
namespace Utils
{
void triggerUpdateAsync(Ref<juce::Component> component);
void triggerUpdateAsync(Ref<juce::Component> component, const CallbackFunc& action);
} // namespace Utils

// One process-wide juce::LookAndFeel_V4 with JUCE's defaults, for menus and
// lists that have no look of their own; deleted at shutdown.
juce::LookAndFeel& getPlainLookAndFeel();
} // namespace TQ::GUI

namespace TQ::Undo
{
// From the component's parent upwards (the component itself is not tested),
// the first Undo::Holder's interface; the do-nothing interface when there is
// none.
Interface& getInterface(const juce::Component* component);

// Ends an edit that has already changed the model: the update container (only
// when the component has a parent) gets update, then the component's undo
// interface records one step of that name.
void addUndoStep(const juce::Component* component, const juce::String& name);

// Applies an edit from a posted job: the action, then one undo step of that
// name on the interface found now, then the update of the container found now.
// The whole job is skipped when the component has been deleted before it runs;
// the step when the history's holder has, the update when the container has.
void performAsyncAction(Ref<juce::Component> component, const juce::String& name, const CallbackFunc& action);

// The undo history and update container of a component, found now and held
// for an edit that ends later (after work on another thread): each is reached
// then only while it still exists, so the component itself may be gone.
class LaterStep
{
public:
    explicit LaterStep(const juce::Component* component);

    // As addUndoStep would have done: the container's update (when it had a
    // parent and lives), then the step on the history (the do-nothing one when
    // there was no holder; none once the holder is gone).
    void record(const juce::String& name) const;
    // Whether the holder found (or the absence of one) still stands.
    bool historyLives() const { return !ownHistory || holder != nullptr; }

private:
    Interface* undo = nullptr;
    juce::Component::SafePointer<juce::Component> holder;
    bool ownHistory = false;
    GUI::UpdateContainer* container = nullptr;
    juce::Component::SafePointer<juce::Component> containerComponent;
    bool containerIsComponent = false;
};
} // namespace TQ::Undo
