// The hover decisions of the lane backgrounds and the list-item outline, on a
// component tree without a display.

#include "editor/toolbar/widgets/Hover.h"

#include "foundation/events/SharedTimer.h"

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

namespace
{
using TQ::GUI::Plugins::Tambrix::Hover::Pointer;
using TQ::GUI::Plugins::Tambrix::Hover::Rule;

// The whole decision of one poll: the first source with a component under
// it, then the widget's rule; no source over the program is no hover.
TEST(Hover, OnePollsDecisionFromTheSources)
{
    juce::Component root, widget, child, elsewhere;
    root.setBounds(0, 0, 400, 300);
    root.addChildComponent(widget);
    root.addChildComponent(elsewhere);
    widget.setBounds(10, 10, 100, 50);
    widget.addChildComponent(child);
    child.setBounds(0, 0, 20, 20);
    elsewhere.setBounds(200, 10, 100, 50);
    const juce::Point<float> inside{30.0f, 30.0f}, outside{250.0f, 30.0f};
    struct Case
    {
        const char* what;
        std::vector<Pointer> sources;
        bool byComponent, byPosition;
    };
    const std::vector<Case> cases{
        {"no source", {}, false, false},
        {"no source over the program", {{nullptr, inside}, {nullptr, inside}}, false, false},
        {"over the widget", {{&widget, inside}}, true, true},
        {"over a child of it", {{&child, inside}}, true, true},
        // A control lying over the widget but not inside it: only the
        // position rule (the outline under a list item's controls) sees it.
        {"over another component at the widget's place", {{&elsewhere, inside}}, false, true},
        {"elsewhere", {{&elsewhere, outside}}, false, false},
        {"the first source over a component decides", {{nullptr, outside}, {&child, inside}, {&elsewhere, outside}}, true, true},
        {"a later source does not", {{&elsewhere, outside}, {&child, inside}}, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto pointer = Hover::firstOver(c.sources);
        EXPECT_EQ(Hover::isHovered(widget, pointer, Rule::component), c.byComponent);
        EXPECT_EQ(Hover::isHovered(widget, pointer, Rule::position), c.byPosition);
    }
}
} // namespace

namespace
{
// Mouse sources a test moves, with the position round trips counted.
struct CountingSources : TQ::GUI::Plugins::Tambrix::Hover::Sources
{
    std::vector<juce::Component*> under() const override { return components; }
    juce::Point<float> position(int index) const override
    {
        ++asks;
        return positions[(size_t) index];
    }
    double nowMs() const override { return clock; }
    std::vector<juce::Component*> components;
    std::vector<juce::Point<float>> positions;
    mutable int asks = 0;
    double clock = 1000.0;
};

// The lane backgrounds poll by the component under the pointer, which never
// asks the window system where the pointer is; the outlines ask once a tick
// for all of them, and only for the source that decides.
TEST(Hover, PollsAskThePointersPositionOnlyWhenTheRuleNeedsIt)
{
    using namespace TQ::GUI::Plugins::Tambrix;
    juce::Component root, lane, outline, other;
    root.setBounds(0, 0, 400, 300);
    for (auto* c : {&lane, &outline, &other})
        root.addChildComponent(c);
    lane.setBounds(0, 0, 100, 50);
    outline.setBounds(0, 100, 100, 50);
    CountingSources sources;
    sources.components = {nullptr, &lane, &other};
    sources.positions = {{300.0f, 300.0f}, {10.0f, 10.0f}, {10.0f, 110.0f}};
    Hover::setSources(&sources);

    bool laneHovered = false, outlineHovered = false;
    for (int i = 0; i < 10; ++i)
        Hover::follow(lane, laneHovered, Hover::Rule::component);
    EXPECT_TRUE(laneHovered);
    EXPECT_EQ(sources.asks, 0);

    for (int i = 0; i < 10; ++i)
        Hover::follow(outline, outlineHovered, Hover::Rule::position);
    EXPECT_FALSE(outlineHovered) << "the deciding source is over the lane, not the outline";
    EXPECT_EQ(sources.asks, 1);

    // The next tick asks again and sees the pointer moved onto the outline.
    sources.positions[1] = {10.0f, 110.0f};
    sources.clock += TQ::Events::SharedTimer::periodMs;
    Hover::follow(outline, outlineHovered, Hover::Rule::position);
    EXPECT_TRUE(outlineHovered);
    EXPECT_EQ(sources.asks, 2);
    // So does another source taking over within the tick.
    sources.components = {&other, nullptr, nullptr};
    Hover::follow(outline, outlineHovered, Hover::Rule::position);
    EXPECT_FALSE(outlineHovered);
    EXPECT_EQ(sources.asks, 3);
    Hover::setSources(nullptr);
}
} // namespace
