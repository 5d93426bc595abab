#include "gui/base/layout/Layout.h"

namespace TQ::GUI::Utils
{
void placeWithin(juce::Component& component, juce::Point<float> refPos, juce::Point<float> refSize,
                 juce::Point<float> relPos, juce::Point<float> relSize, int flags, double aspect)
{
    if (!(refSize.x > 0.0f && refSize.y > 0.0f && relSize.x > 0.0f && relSize.y > 0.0f))
        return;

    const juce::Rectangle<float> box(refPos.x + refSize.x * relPos.x, refPos.y + refSize.y * relPos.y,
                                     refSize.x * relSize.x, refSize.y * relSize.y);
    if ((flags & stretchToFit) != 0)
    {
        setBoundsExact(component, box);
        return;
    }

    auto source = box;
    const double boxAspect = (double) box.getWidth() / (double) box.getHeight();
    if (boxAspect > aspect)
        source.setHeight(juce::jmax(box.getWidth() / (float) aspect, 0.0f));
    else if (boxAspect < aspect)
        source.setWidth(juce::jmax(box.getHeight() * (float) aspect, 0.0f));

    const auto target = juce::RectanglePlacement(flags).appliedTo(source.toDouble(), box.toDouble()).toFloat();
    setBoundsExact(component, target);
}

void fillParent(juce::Component& component)
{
    if (auto* parent = component.getParentComponent())
        placeWithin(component, {0.0f, 0.0f}, {(float) parent->getWidth(), (float) parent->getHeight()}, {0.0f, 0.0f},
                    {1.0f, 1.0f}, stretchToFit, 1.0);
}

void setBoundsExact(juce::Component& component, juce::Rectangle<float> r)
{
    const auto rounded = r.toNearestInt();
    if (rounded.getWidth() <= 0 || rounded.getHeight() <= 0)
    {
        component.setBounds(rounded);
        return;
    }

    component.setTransform({});
    component.setBounds(rounded);
    component.setTransform(
        juce::AffineTransform::translation((float) -rounded.getX(), (float) -rounded.getY())
            .scaled(r.getWidth() / (float) rounded.getWidth(), r.getHeight() / (float) rounded.getHeight())
            .translated(r.getX(), r.getY()));
}

void fillBackground(juce::Graphics& g, juce::Component& component)
{
    g.fillAll(component.getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId));
}
} // namespace TQ::GUI::Utils
