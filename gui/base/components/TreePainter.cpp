#include "gui/base/components/TreePainter.h"

namespace TQ::GUI
{
// JUCE's paintEntireComponent also delivers moved and resized callbacks
// still pending; a child's are always delivered within its setBounds, so
// there are none to deliver here.
void TreePainter::paintEntire(juce::Component& component, juce::Graphics& g)
{
    if (component.getComponentEffect() != nullptr)
    {
        component.paintEntireComponent(g, false);
        return;
    }
    const float alpha = component.getAlpha();
    if (alpha < 1.0f)
    {
        if (alpha > 0.0f)
        {
            g.beginTransparencyLayer(alpha);
            paintWithChildren(component, g);
            g.endTransparencyLayer();
        }
        return;
    }
    paintWithChildren(component, g);
}

void TreePainter::paintWithChildren(juce::Component& component, juce::Graphics& g)
{
    const auto clipBounds = g.getClipBounds();
    if (component.isPaintingUnclipped() && component.getNumChildComponents() == 0)
        component.paint(g);
    else
    {
        juce::Graphics::ScopedSaveState state(g);
        component.paint(g);
    }

    // A paint may add or remove children: the count is read each time.
    for (int i = 0; i < component.getNumChildComponents(); ++i)
    {
        auto& child = *component.getChildComponent(i);
        if (!child.isVisible())
            continue;
        if (child.isTransformed())
        {
            juce::Graphics::ScopedSaveState state(g);
            g.addTransform(child.getTransform());
            if ((child.isPaintingUnclipped() && !g.isClipEmpty()) || g.reduceClipRegion(child.getBounds()))
                paintChild(child, g);
        }
        else if (clipBounds.intersects(child.getBounds()))
        {
            juce::Graphics::ScopedSaveState state(g);
            if (child.isPaintingUnclipped() || g.reduceClipRegion(child.getBounds()))
                paintChild(child, g);
        }
    }

    juce::Graphics::ScopedSaveState state(g);
    component.paintOverChildren(g);
}

void TreePainter::paintChild(juce::Component& child, juce::Graphics& g)
{
    g.setOrigin(child.getPosition());
    if (auto* cached = child.getCachedComponentImage())
        cached->paint(g);
    else
        paintEntire(child, g);
}
} // namespace TQ::GUI
