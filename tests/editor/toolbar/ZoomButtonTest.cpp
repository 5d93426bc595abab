// Zoom steps stop at the ends of the zoom range.

#include "editor/toolbar/widgets/ZoomButton.h"

#include <gtest/gtest.h>

namespace
{
using namespace TQ::GUI::Plugins::Tambrix;

// Calls the click handlers directly, so each step has taken effect when the next line reads the
// zoom.
TEST(ZoomButton, StepsAreHeldWithinTheZoomRange)
{
    TQ::GUI::Scrolling::ZoomParam zoom;
    ZoomButton plus(zoom, 0.05f, "Plus.svg");
    ZoomButton minus(zoom, -0.05f, "Minus.svg");
    // 0.98 + 0.05 would be 1.03, and below 0.02 - 0.05 would be -0.03; both must land exactly on
    // the end.
    zoom.setValueNotifyingHost(0.98f);
    plus.toggle.toggle.onClick();
    EXPECT_FLOAT_EQ(zoom.getValue(), 1.0f);
    plus.toggle.toggle.onClick();
    EXPECT_FLOAT_EQ(zoom.getValue(), 1.0f);
    zoom.setValueNotifyingHost(0.02f);
    minus.toggle.toggle.onClick();
    EXPECT_FLOAT_EQ(zoom.getValue(), 0.0f);
    // 20 steps of 0.05 add up to 1 only within float rounding, hence the tolerance.
    for (int i = 0; i < 20; ++i)
        plus.toggle.toggle.onClick();
    EXPECT_NEAR(zoom.getValue(), 1.0f, 1e-5f) << "twenty clicks from no zoom to full zoom";
    EXPECT_EQ(plus.toggle.display.getResources()[1].name, "Plus.svg");
}
} // namespace
