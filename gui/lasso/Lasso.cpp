/*
 * Draws the selection rectangle and turns its place into inLasso flags on the components beneath.
 * begin puts a Rect into rectHost and registers the Display as a mouse listener of its parent;
 * mouseDrag then resizes rectHost and runs onLassoChanged, which by default walks the parent's
 * tree. mouseUp unregisters and removes the Rect but leaves the flags alone.
 */
#include "gui/lasso/Lasso.h"

namespace TQ::GUI::Lasso
{
Rect::Rect()
{
    setInterceptsMouseClicks(false, false);
}

void Rect::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0x1affffff));
    g.setColour(juce::Colour(0x80be64b4));
    g.drawRect(getLocalBounds(), 2);
}

void updateLassoSelection(juce::Component& component, juce::Rectangle<int> area)
{
    for (auto* child : component.getChildren())
    {
        // The area is converted at every level, so the recursion gets it in the child's own
        // coordinates: (50, 50, 20, 20) becomes (10, 10, 20, 20) in a child placed at (40, 40).
        const auto local = child->getLocalArea(&component, area);
        if (auto* selectable = dynamic_cast<Interface*>(child))
        {
            const auto bounds = child->getLocalBounds();
            const bool inside = !local.isEmpty() && !bounds.isEmpty() && !local.getIntersection(bounds).isEmpty();
            if (inside != selectable->inLasso)
            {
                selectable->inLasso = inside;
                selectable->lassoChanged();
            }
        }
        else
        {
            updateLassoSelection(*child, local);
        }
    }
}

Display::Display()
{
    setInterceptsMouseClicks(false, true);
    rectHost.setPaintingIsUnclipped(true);
    addAndMakeVisible(rectHost);
    onLassoChanged = [this] {
        if (auto* parent = getParentComponent())
            updateLassoSelection(*parent, rectHost.getBounds());
    };
}

Display::~Display()
{
    // listenedTo is a SafePointer and reads null once the parent is gone, so a parent that died
    // first is not touched.
    if (listenedTo != nullptr)
        listenedTo->removeMouseListener(this);
}

void Display::begin(const juce::MouseEvent& e)
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    // Removed before it is added, so a begin that follows another without a release still leaves
    // one registration.
    parent->removeMouseListener(this);
    parent->addMouseListener(this, false);
    listenedTo = parent;
    rectHost.setComp(new Rect());
    startPoint = e.getEventRelativeTo(this).getPosition();
    rectHost.setBounds(0, 0, 0, 0);
}

void Display::mouseDrag(const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    // The smaller coordinate and the absolute distance allow a drag in any direction: from (100,
    // 80) to (60, 120) gives x 60, y 80 and a size of 40 x 40.
    rectHost.setBounds(juce::jmin(p.x, startPoint.x), juce::jmin(p.y, startPoint.y), std::abs(p.x - startPoint.x),
                       std::abs(p.y - startPoint.y));
    // A copy is called, so a callback that replaces onLassoChanged does not destroy the function
    // it is running in.
    const auto changed = onLassoChanged;
    changed();
}

void Display::mouseUp(const juce::MouseEvent&)
{
    if (listenedTo != nullptr)
        listenedTo->removeMouseListener(this);
    listenedTo = nullptr;
    if (rectHost.getComp() != nullptr)
        rectHost.clearComp();
}
} // namespace TQ::GUI::Lasso
