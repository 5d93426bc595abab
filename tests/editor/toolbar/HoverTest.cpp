// The hover decisions of the lane backgrounds and the list-item outline, on a
// component tree without a display.

#include "editor/toolbar/widgets/Hover.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;

TEST(Hover, TheWidgetOrAnythingInsideItCounts)
{
    juce::Component root, widget, child, grandChild, sibling;
    root.addChildComponent(widget);
    root.addChildComponent(sibling);
    widget.addChildComponent(child);
    child.addChildComponent(grandChild);
    const std::vector<std::pair<const juce::Component*, bool>> rows{
        {&widget, true}, {&child, true}, {&grandChild, true}, {&sibling, false}, {&root, false}, {nullptr, false}};
    for (const auto& [under, hovered] : rows)
        EXPECT_EQ(Hover::isOverOrInside(widget, under), hovered);
}

TEST(Hover, AnOutlineThatTakesNoMouseGoesByThePointersPosition)
{
    juce::Component root, item, outline;
    root.setBounds(100, 50, 400, 300);
    root.addChildComponent(item);
    item.setBounds(20, 30, 200, 40);
    item.addChildComponent(outline);
    outline.setBounds(0, 0, 200, 40);
    EXPECT_TRUE(Hover::containsScreenPoint(outline, {121.0f, 81.0f}));
    EXPECT_TRUE(Hover::containsScreenPoint(outline, {319.0f, 119.0f}));
    EXPECT_FALSE(Hover::containsScreenPoint(outline, {321.0f, 100.0f}));
    EXPECT_FALSE(Hover::containsScreenPoint(outline, {150.0f, 79.0f}));
}
} // namespace
