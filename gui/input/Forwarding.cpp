/*
 * Picks the receiver of a mouse event by searching the component tree, and remembers it as the
 * target for the events that follow. tryMouseDown and tryMove choose the target; dragTarget,
 * releaseTarget and exitTarget act on the one already chosen. The Manager listens for the target's
 * deletion, so a handler that deletes it leaves a null pointer rather than a dangling one.
 */
#include "gui/input/Forwarding.h"

namespace TQ::GUI::Forwarding
{
namespace
{
// juce::Component::reallyContains without its need of a window: inside the
// node, and the node is what the top-level component finds at the point.
bool containsExactly(juce::Component& node, juce::Point<int> p)
{
    if (!node.getLocalBounds().contains(p))
        return false;
    auto* top = node.getTopLevelComponent();
    // The lookup from the top honours stacking and hit tests, so a node covered by a sibling or
    // child fails here although its bounds contain the point.
    return top->getComponentAt(top->getLocalPoint(&node, p)) == &node;
}

juce::Component* search(juce::Component& node, const juce::MouseEvent& e)
{
    const auto p = e.getEventRelativeTo(&node).getPosition();
    if (auto* controller = dynamic_cast<Controller*>(&node))
    {
        // A Controller that fails its own test gets no JUCE lookup, but its children are still
        // searched.
        if (controller->forwardedHitTest(p))
            return &node;
    }
    else if (containsExactly(node, p))
    {
        return &node;
    }
    for (auto* child : node.getChildren())
        if (auto* found = search(*child, e))
            return found;
    return nullptr;
}
} // namespace

juce::Component* getComponentAt(juce::Component* root, const juce::MouseEvent& e)
{
    return root != nullptr ? search(*root, e) : nullptr;
}

Manager::~Manager()
{
    setTarget(nullptr);
}

void Manager::setTarget(juce::Component* c)
{
    if (c == target)
        return;
    if (target != nullptr)
        target->removeComponentListener(this);
    target = c;
    if (target != nullptr)
        target->addComponentListener(this);
}

void Manager::componentBeingDeleted(juce::Component& c)
{
    if (&c == target)
        setTarget(nullptr);
}

bool Manager::tryMouseDown(Ref<juce::Component> root, const juce::MouseEvent& e)
{
    auto* found = getComponentAt(root.get(), e);
    if (found == nullptr)
        return false;
    setTarget(found);
    found->mouseDown(e.getEventRelativeTo(found));
    return true;
}

bool Manager::tryMove(Ref<juce::Component> root, const juce::MouseEvent& e)
{
    auto* found = getComponentAt(root.get(), e);
    if (found == nullptr)
        return false;
    if (found != target)
    {
        // The exit sent below may delete the component just found; next then turns null and the
        // event counts as taken.
        juce::Component::SafePointer<juce::Component> next(found);
        if (auto* old = target)
        {
            // Cleared before the exit is sent, so a handler that asks for the target sees none.
            setTarget(nullptr);
            old->mouseExit(e.getEventRelativeTo(old));
        }
        if (next == nullptr)
            return true;
        setTarget(found);
        found->mouseEnter(e.getEventRelativeTo(found));
        // mouseEnter may have deleted the component or changed the target; the move is then
        // dropped.
        if (target != found)
            return true;
    }
    found->mouseMove(e.getEventRelativeTo(found));
    return true;
}

void Manager::exitTarget(const juce::MouseEvent& e)
{
    if (auto* old = target)
    {
        setTarget(nullptr);
        old->mouseExit(e.getEventRelativeTo(old));
    }
}

void Manager::dragTarget(const juce::MouseEvent& e)
{
    if (target != nullptr)
        target->mouseDrag(e.getEventRelativeTo(target));
}

void Manager::releaseTarget(const juce::MouseEvent& e)
{
    if (auto* t = target)
    {
        // The target stays registered during mouseUp, so its deletion there is noticed.
        t->mouseUp(e.getEventRelativeTo(t));
        setTarget(nullptr);
    }
}
} // namespace TQ::GUI::Forwarding
