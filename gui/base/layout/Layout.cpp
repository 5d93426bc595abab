/*
 * Turns relative rectangles into component bounds and fits text into the space that results.
 * Placement runs through setBoundsExact, which rejects values that are not finite, clips to the
 * coordinate limits and combines whole-pixel bounds with a correcting transform. Sizes relative to
 * the reference are first converted into shares of the parent and then go through placeWithin.
 * Text takes its height from the same reference and is narrowed, and if need be lowered, until it
 * fits.
 */
#include "gui/base/layout/Layout.h"

#include <algorithm>

#include <cmath>

namespace TQ::GUI::Utils
{
namespace
{
bool finite(juce::Point<float> p) { return std::isfinite(p.x) && std::isfinite(p.y); }
} // namespace

void placeWithin(juce::Component& component, juce::Point<float> refPos, juce::Point<float> refSize,
                 juce::Point<float> relPos, juce::Point<float> relSize, int flags, double aspect)
{
    if (!(finite(refPos) && finite(refSize) && finite(relPos) && finite(relSize)))
        return;
    if (!(refSize.x > 0.0f && refSize.y > 0.0f && relSize.x > 0.0f && relSize.y > 0.0f))
        return;

    const juce::Rectangle<float> box(refPos.x + refSize.x * relPos.x, refPos.y + refSize.y * relPos.y,
                                     refSize.x * relSize.x, refSize.y * relSize.y);
    // An aspect that is zero, negative or not finite cannot shape a rectangle, so the box is
    // filled instead.
    if ((flags & stretchToFit) != 0 || !(std::isfinite(aspect) && aspect > 0.0))
    {
        setBoundsExact(component, box);
        return;
    }

    // The source gets the wanted aspect by enlarging one side of the box, and RectanglePlacement
    // then scales and aligns it. For a 200 x 100 box at aspect 1 the source is 200 x 200; centred
    // flags without a fill or resize option make it 100 x 100, 50 pixels in from the left.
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

juce::Rectangle<float> withinPlacementLimits(juce::Rectangle<float> r)
{
    const juce::Rectangle<float> limits(-maxPlacedCoordinate, -maxPlacedCoordinate, 2.0f * maxPlacedCoordinate,
                                        2.0f * maxPlacedCoordinate);
    if (limits.contains(r))
        return r;
    // In double: the corners of a huge rectangle overflow in float arithmetic.
    const auto clip = [](double v) { return juce::jlimit(-(double) maxPlacedCoordinate, (double) maxPlacedCoordinate, v); };
    // Edges are clipped rather than the size: x 1048000 with width 2000 ends at the limit 1048576
    // and keeps a width of 576. A rectangle wholly outside has both edges clipped to the same
    // limit, so its size there becomes 0.
    const double left = clip(r.getX()), top = clip(r.getY());
    const double right = clip((double) r.getX() + r.getWidth()), bottom = clip((double) r.getY() + r.getHeight());
    return {(float) left, (float) top, (float) juce::jmax(0.0, right - left), (float) juce::jmax(0.0, bottom - top)};
}

void setBoundsExact(juce::Component& component, juce::Rectangle<float> r)
{
    if (!(finite(r.getPosition()) && std::isfinite(r.getWidth()) && std::isfinite(r.getHeight())))
        return;
    r = withinPlacementLimits(r);
    const auto rounded = r.toNearestInt();
    // The scale below divides by the rounded size, so a size that rounds to zero has to leave
    // here.
    if (rounded.getWidth() <= 0 || rounded.getHeight() <= 0)
    {
        component.setBounds(rounded);
        return;
    }

    // The old transform is dropped first, so that callbacks run by setBounds do not see the new
    // bounds under it.
    component.setTransform({});
    component.setBounds(rounded);
    // Moves the rounded rectangle to the origin, scales it there and moves it to the exact
    // position; scaling anywhere else would shift it too. For (10.4, 5, 20.6, 9.8) the bounds are
    // (10, 5, 21, 10) and the scales 20.6 / 21 and 9.8 / 10.
    component.setTransform(
        juce::AffineTransform::translation((float) -rounded.getX(), (float) -rounded.getY())
            .scaled(r.getWidth() / (float) rounded.getWidth(), r.getHeight() / (float) rounded.getHeight())
            .translated(r.getX(), r.getY()));
}

void fillBackground(juce::Graphics& g, juce::Component& component)
{
    g.fillAll(component.getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId));
}

juce::Rectangle<int> findReferenceBounds(const juce::Component& component)
{
    // The search starts at the parent, so a component that is itself a BoundsReference is measured
    // against an outer one.
    for (auto* c = component.getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (auto* reference = dynamic_cast<const BoundsReference*>(c))
            return reference->getReferenceBounds();
    return component.getTopLevelComponent()->getBounds();
}

void placeRelativeToReference(juce::Component& component, juce::Rectangle<float> rel,
                              Dimensions::Placement placement)
{
    auto* parent = component.getParentComponent();
    if (parent == nullptr || parent->getWidth() <= 0 || parent->getHeight() <= 0)
        return;
    const auto reference = findReferenceBounds(component);
    const auto refW = (float) reference.getWidth(), refH = (float) reference.getHeight();
    const auto pW = (float) parent->getWidth(), pH = (float) parent->getHeight();
    // placeWithin multiplies by the parent's size, so reference pixels are divided by it here.
    // With a reference 1000 wide, a parent 200 wide, rel.x 0.05 and rel.width 0.1, relSize.x is
    // 0.5 and relPos.x is 0.25 + 0.5 - 0.25 = 0.5: the box spans 100 to 200, its centre 50 right
    // of the parent's.
    const juce::Point<float> relSize(rel.getWidth() * refW / pW, rel.getHeight() * refH / pH);
    const juce::Point<float> relPos(rel.getX() * refW / pW + 0.5f - 0.5f * relSize.x,
                                    rel.getY() * refH / pH + 0.5f - 0.5f * relSize.y);
    placeWithin(component, {0.0f, 0.0f}, {pW, pH}, relPos, relSize, placement.flags, placement.aspect);
}

void applyFlexItemBounds(juce::FlexBox& box)
{
    // performLayout gives components whole-pixel bounds; this places them again from the float
    // results. Nested boxes are laid out in the same coordinates, so no offset is added on the way
    // down.
    for (auto& item : box.items)
    {
        if (item.associatedComponent != nullptr)
            setBoundsExact(*item.associatedComponent, item.currentBounds);
        else if (item.associatedFlexBox != nullptr)
            applyFlexItemBounds(*item.associatedFlexBox);
    }
}

FlexLayout::~FlexLayout()
{
    // Items hold plain pointers to the nested boxes, so they go first; the default member order
    // would destroy nested before top.
    top.items.clear();
    nested.clear();
}

juce::FlexBox& FlexLayout::addNested()
{
    // Each box is allocated on its own, so references handed out earlier stay valid when the
    // vector grows.
    nested.push_back(std::make_unique<juce::FlexBox>());
    return *nested.back();
}

float getTextHeight(const juce::Component& component, float relativeHeight)
{
    // Returns before the minimum applies, so a height of zero is not raised to 9 pixels.
    if (relativeHeight <= 0.0f)
        return 0.0f;
    return std::max(minimumTextHeight, (float) findReferenceBounds(component).getHeight() * relativeHeight);
}

juce::Font fitTextToWidth(juce::Font font, const juce::String& text, float width)
{
    // A glyph past the edge is dropped whole ("20.00 kH"), so aim a pixel
    // inside and let rounding land within the band.
    const auto room = width - 1.0f;
    const auto wanted = font.getStringWidthFloat(text);
    if (wanted <= room || wanted <= 0.0f || room <= 0.0f)
        return font;

    // Squeeze a little first: narrower letters keep the height of the texts beside it.
    const auto baseScale = font.getHorizontalScale();
    // With a width of 81 the room is 80. A text 100 wide would need 0.8, is held at 0.85 and comes
    // out about 85 wide, so the height is then reduced by about 80 / 85.
    const auto squeeze = std::max(minimumTextSqueeze, room / wanted);
    font.setHorizontalScale(baseScale * squeeze);
    auto squeezed = font.getStringWidthFloat(text);
    if (squeezed <= room)
        return font;

    // Then smaller, down to the floor (never raising a text already under it).
    const auto height = font.getHeight();
    const auto floor = std::min(height, minimumTextHeight);
    // setHeight keeps the horizontal scale, so the squeeze stays in force and the width shrinks
    // roughly with the height.
    font.setHeight(std::max(floor, height * room / squeezed));
    squeezed = font.getStringWidthFloat(text);
    if (squeezed <= room)
        return font;

    // At the floor a whole text squeezed harder still reads better than a cut one.
    font.setHorizontalScale(std::max(baseScale * lastTextSqueeze, font.getHorizontalScale() * room / squeezed));
    // The last squeeze stops at 0.6 of the original scale, so a very long text can still be wider
    // than the room.
    return font;
}

void drawTextRelative(juce::Graphics& g, const juce::String& text, const juce::Component& component,
                      juce::Justification justification, float relativeHeight)
{
    const auto width = (float) component.getWidth();
    const auto font = fitTextToWidth(g.getCurrentFont().withHeight(getTextHeight(component, relativeHeight)), text, width);
    // Read from the fitted font, which may be lower than the height asked for, so that the band
    // stays centred on the text actually drawn.
    const auto fontHeight = font.getHeight();
    g.setFont(font);
    g.drawText(text,
               juce::Rectangle<float>(0.0f, ((float) component.getHeight() - fontHeight) * 0.5f, width, fontHeight),
               justification, false);
}
} // namespace TQ::GUI::Utils
