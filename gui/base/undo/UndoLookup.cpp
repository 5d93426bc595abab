/*
 * Finds the undo history and the update container above a component, and ends edits on them at
 * once, from a posted job or through a LaterStep kept for later. Two climbs of the parent chain do
 * the finding. Deferred work resolves both targets at call time, holds weak pointers to the
 * components and tests them again when the step is due. The order differs: addUndoStep and
 * LaterStep update the container before recording, while performAsyncAction records first.
 */
#include "gui/base/undo/UndoLookup.h"

#include "foundation/singletons/Singleton.h"
#include "foundation/threads/Threads.h"

namespace TQ::Undo
{
namespace
{
// The holder component whose interface getInterface gives, or null for the
// do-nothing interface.
juce::Component* findHolderComponent(const juce::Component* component, Interface*& found)
{
    // A holder whose interface is null is passed over and the climb goes on to the next one.
    for (auto* c = component != nullptr ? component->getParentComponent() : nullptr; c != nullptr;
         c = c->getParentComponent())
        if (auto* holder = dynamic_cast<Holder*>(c))
            if (auto* undo = holder->getUndoInterface())
            {
                found = undo;
                return const_cast<juce::Component*>(c);
            }
    // Set on this path too, so callers can dereference the result without a test.
    found = &getDoNothingInterface();
    return nullptr;
}

void recordStep(Interface& undo, const juce::String& name)
{
    // The edit itself has already been made, so the transaction encloses only the mark that
    // something changed.
    undo.beginTransaction();
    undo.markChanged();
    undo.endTransaction(name);
}

// A container found at call time, held so that a job can tell whether it is
// still there: containers are components in practice; one that is not is
// assumed to outlive the job, as the process-wide ones do.
struct HeldContainer
{
    // isComponent is worked out from component, so it must stay declared after it.
    explicit HeldContainer(GUI::UpdateContainer* c)
        : container(c), component(dynamic_cast<juce::Component*>(c)), isComponent(component != nullptr)
    {
    }

    GUI::UpdateContainer* get() const
    {
        if (container == nullptr || (isComponent && component == nullptr))
            return nullptr;
        return container;
    }

    GUI::UpdateContainer* container;
    juce::Component::SafePointer<juce::Component> component;
    // Tells a deleted component from a container that never was one; in both cases the weak
    // pointer is null.
    bool isComponent;
};
} // namespace

Interface& getInterface(const juce::Component* component)
{
    Interface* undo = nullptr;
    findHolderComponent(component, undo);
    return *undo;
}

void addUndoStep(const juce::Component* component, const juce::String& name)
{
    // A component without a parent gets no update even if it is a container itself, but its step
    // is still recorded, on the do-nothing interface.
    if (component != nullptr && component->getParentComponent() != nullptr)
        if (auto* container = GUI::findUpdateContainer(component))
            container->update();
    recordStep(getInterface(component), name);
}

void performAsyncAction(Ref<juce::Component> component, const juce::String& name, const CallbackFunc& action)
{
    Interface* undo = nullptr;
    // The same call fills undo, which is used later only if this holder still exists.
    juce::Component::SafePointer<juce::Component> holder(findHolderComponent(component.get(), undo));
    const bool ownHistory = holder != nullptr;
    HeldContainer container(GUI::findUpdateContainer(component.get()));
    juce::Component::SafePointer<juce::Component> self(component.get());
    // A null component is allowed. This flag keeps the job from taking it for one that was
    // deleted.
    const bool hadComponent = component.get() != nullptr;

    // Captures by value, name and action included, since the caller's arguments may be gone when
    // the job runs.
    Threads::callAsync(
        [=]
        {
            if (hadComponent && self == nullptr)
                return;
            // Runs before the holder and container are tested, so one that the action deletes is
            // noticed.
            action();
            if (!ownHistory)
                recordStep(getDoNothingInterface(), name);
            else if (holder != nullptr)
                recordStep(*undo, name);
            if (auto* c = container.get())
                c->update();
        });
}
// The holder's initialiser also writes undo. That works because undo is declared first: its own
// null initialiser has already run and cannot overwrite the result.
LaterStep::LaterStep(const juce::Component* component)
    : holder(findHolderComponent(component, undo)), ownHistory(holder != nullptr)
{
    // addUndoStep updates only components that sit in a tree.
    if (component != nullptr && component->getParentComponent() != nullptr)
        container = GUI::findUpdateContainer(component);
    containerComponent = dynamic_cast<juce::Component*>(container);
    containerIsComponent = containerComponent != nullptr;
}

void LaterStep::record(const juce::String& name) const
{
    // A container that is not a component is called without a test for deletion, so it must
    // outlive this object.
    if (container != nullptr && (!containerIsComponent || containerComponent != nullptr))
        container->update();
    // Without a holder at construction the step goes to the do-nothing interface; with one that
    // has since been deleted, none is recorded.
    if (!ownHistory)
        recordStep(getDoNothingInterface(), name);
    else if (holder != nullptr)
        recordStep(*undo, name);
}
} // namespace TQ::Undo

namespace TQ::GUI
{
UpdateContainer* findUpdateContainer(const juce::Component* component)
{
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (auto* container = dynamic_cast<UpdateContainer*>(const_cast<juce::Component*>(c)))
            return container;
    return nullptr;
}

namespace Utils
{
namespace
{
void postUpdate(Ref<juce::Component> component, const CallbackFunc& action, bool hasAction)
{
    auto* found = findUpdateContainer(component.get());
    // With an action the job is posted even when no container was found, because the action still
    // has to run.
    if (found == nullptr && !hasAction)
        return;
    juce::Component::SafePointer<juce::Component> self(component.get());
    const bool hadComponent = component.get() != nullptr;
    auto container = std::make_shared<juce::Component::SafePointer<juce::Component>>(dynamic_cast<juce::Component*>(found));
    const bool containerIsComponent = *container != nullptr;
    Threads::callAsync(
        [=]
        {
            if (hadComponent && self == nullptr)
                return;
            action();
            if (found == nullptr)
                return;
            // Tested after the action, which may have deleted the container; found would then
            // dangle.
            if (containerIsComponent && *container == nullptr)
                return;
            found->update();
        });
}
} // namespace

void triggerUpdateAsync(Ref<juce::Component> component) { postUpdate(component, {}, false); }

void triggerUpdateAsync(Ref<juce::Component> component, const CallbackFunc& action)
{
    postUpdate(component, action, true);
}
} // namespace Utils

juce::LookAndFeel& getPlainLookAndFeel()
{
    static Singleton::Holder<juce::LookAndFeel_V4> holder;
    return *holder.get();
}
} // namespace TQ::GUI
