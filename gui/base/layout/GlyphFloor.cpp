/*
 * Measures how much of a picture its glyph fills and works out how far the picture must grow for
 * that glyph to be readable. getGlyphShape gives the proportions, getGlyphSize turns them into
 * pixels for given bounds, and getGlyphFloorScale derives the growth factor, limited by the room.
 * keepGlyphFloor lets a placed component choose larger bounds and applies them through
 * setBoundsExact.
 */
#include "gui/base/layout/GlyphFloor.h"

#include "gui/base/layout/Layout.h"

#include <algorithm>
#include <map>

namespace TQ::GUI::Utils
{
GlyphShape getGlyphShape(const Binaries::Resource& resource)
{
    // Kept for the life of the process and not locked, so calls belong on one thread.
    static std::map<juce::String, GlyphShape> known;
    const auto key = resource.category + "/" + resource.name;
    if (auto found = known.find(key); found != known.end())
        return found->second;
    GlyphShape shape;
    const auto info = Binaries::getBinaryInfo(resource);
    if (info.data != nullptr && resource.name.endsWithIgnoreCase(".svg"))
        if (auto drawable = juce::Drawable::createFromImageData(info.data, (size_t) info.size))
            if (auto* composite = dynamic_cast<juce::DrawableComposite*>(drawable.get()))
            {
                const auto content = composite->getContentArea();
                juce::Rectangle<float> groups;
                bool drawsOutsideGroups = false;
                for (auto* child : composite->getChildren())
                {
                    // A group's bounds are in its own coordinates; its transform brings them into
                    // the picture's before they are joined.
                    if (auto* group = dynamic_cast<juce::DrawableComposite*>(child))
                        groups = groups.isEmpty() ? group->getDrawableBounds().transformedBy(group->getTransform())
                                                  : groups.getUnion(group->getDrawableBounds().transformedBy(
                                                        group->getTransform()));
                    else
                        drawsOutsideGroups = true;
                }
                shape.hasFace = drawsOutsideGroups && !groups.isEmpty();
                // Clipped to the view box, so that shapes reaching past it cannot push the cover
                // above 1.
                const auto drawn =
                    (groups.isEmpty() ? composite->getDrawableBounds() : groups).getIntersection(content);
                if (content.getWidth() > 0.0f && content.getHeight() > 0.0f && !drawn.isEmpty())
                {
                    // A 24 x 24 view box with a glyph of 12 x 18 gives aspect 1 and cover (0.5,
                    // 0.75).
                    shape.aspect = content.getWidth() / content.getHeight();
                    shape.cover = {drawn.getWidth() / content.getWidth(), drawn.getHeight() / content.getHeight()};
                }
            }
    // Pictures that could not be read are stored too, with the default shape, so they are not
    // tried again.
    known[key] = shape;
    return shape;
}

namespace
{
juce::Point<float> pictureSize(juce::Rectangle<float> bounds, const GlyphShape& shape, bool keepingShape)
{
    if (!keepingShape || shape.aspect <= 0.0f || bounds.isEmpty())
        return {bounds.getWidth(), bounds.getHeight()};
    // The largest size of this aspect inside the bounds: 40 x 20 at aspect 1 gives 20 x 20, and 30
    // x 30 at aspect 2 gives 30 x 15.
    const float width = std::min(bounds.getWidth(), bounds.getHeight() * shape.aspect);
    return {width, width / shape.aspect};
}
} // namespace

float getGlyphSize(juce::Rectangle<float> bounds, const GlyphShape& shape, bool keepingShape)
{
    const auto picture = pictureSize(bounds, shape, keepingShape);
    return std::max(picture.x * shape.cover.x, picture.y * shape.cover.y);
}

float getGlyphFloorScale(juce::Rectangle<float> picture, const GlyphShape& shape, bool keepingShape,
                         juce::Rectangle<float> room)
{
    const float glyph = getGlyphSize(picture, shape, keepingShape);
    // A glyph of no size also ends here, which keeps the division below from dividing by zero.
    if (glyph <= 0.0f || glyph >= minimumGlyphSize)
        return 1.0f;
    const auto size = pictureSize(picture, shape, keepingShape);
    const float halfWidth = 0.5f * size.x * shape.cover.x, halfHeight = 0.5f * size.y * shape.cover.y;
    const auto centre = picture.getCentre();
    // A 10 x 10 picture with cover 0.5 has a glyph of 5, so it asks for 8 / 5 = 1.6. If its centre
    // lies 3 pixels from the room's left edge, the half width of 2.5 allows only 3 / 2.5 = 1.2.
    float scale = minimumGlyphSize / glyph;
    if (halfWidth > 0.0f)
        scale = std::min({scale, (centre.x - room.getX()) / halfWidth, (room.getRight() - centre.x) / halfWidth});
    if (halfHeight > 0.0f)
        scale = std::min({scale, (centre.y - room.getY()) / halfHeight, (room.getBottom() - centre.y) / halfHeight});
    // A centre near or beyond the room's edge gives a limit below 1, even a negative one; the
    // picture then keeps its size instead of shrinking.
    return std::max(1.0f, scale);
}

juce::Rectangle<float> scaledAboutCentre(juce::Rectangle<float> bounds, float scale)
{
    return juce::Rectangle<float>(bounds.getWidth() * scale, bounds.getHeight() * scale).withCentre(bounds.getCentre());
}

void keepGlyphFloor(juce::Component& component)
{
    auto* keeper = dynamic_cast<GlyphFloorKeeper*>(&component);
    auto* parent = component.getParentComponent();
    if (keeper == nullptr || parent == nullptr)
        return;
    const auto placed = component.getBoundsInParent().toFloat().transformedBy(component.getTransform());
    const auto wanted = keeper->boundsForGlyphFloor(placed, parent->getLocalBounds().toFloat());
    if (wanted != placed)
        setBoundsExact(component, wanted);
}
} // namespace TQ::GUI::Utils
