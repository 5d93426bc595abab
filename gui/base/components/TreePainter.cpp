#include "gui/base/components/TreePainter.h"

namespace TQ::GUI
{
namespace
{
// The whole pixels the Covers within `c` cover, in g's coordinates, where
// `c`'s parent has `origin`, within `within` (the clip's bounds, less the
// parents' bounds): what reaches the window from them as painted. Only the
// parts that meet the clip are looked into (a frame's few dirty regions lie
// far apart), and a Cover has no children.
void addCovers(juce::Component& c, juce::Point<int> origin, juce::Rectangle<int> within,
               const juce::Graphics& g, juce::RectangleList<int>& covers)
{
    if (!c.isVisible() || c.getAlpha() < 1.0f || c.isTransformed() || c.getComponentEffect() != nullptr)
        return;
    const auto bounds = c.getBounds() + origin;
    const auto area = within.getIntersection(bounds);
    if (area.isEmpty() || !g.clipRegionIntersects(area))
        return;
    if (c.getNumChildComponents() == 0)
    {
        if (auto* cover = dynamic_cast<Cover*>(&c); cover != nullptr && cover->coversItsBounds())
            covers.addWithoutMerging(area);
        return;
    }
    for (auto* child : c.getChildren())
        addCovers(*child, bounds.getPosition(), area, g, covers);
}
} // namespace

void TreePainter::paint(juce::Graphics& g)
{
    if (covered == nullptr || owner.getComponentEffect() != nullptr || owner.getAlpha() < 1.0f)
        paintEntire(owner, g);
    else
        paintWithChildren(owner, g, covered);
}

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

void TreePainter::paintWithChildren(juce::Component& component, juce::Graphics& g, const juce::Component* covered)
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
            if (&child == covered)
            {
                juce::RectangleList<int> covers;
                for (int j = i + 1; j < component.getNumChildComponents(); ++j)
                    addCovers(*component.getChildComponent(j), {}, clipBounds, g, covers);
                for (const auto& r : covers)
                    g.excludeClipRegion(r);
            }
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
