#include "standalone/window/EditorFit.h"

namespace TQ::GUI::Standalone
{
namespace
{
juce::Point<int> keptByRules(juce::ComponentBoundsConstrainer& rules, juce::Point<int> size)
{
    juce::Rectangle<int> b(0, 0, size.x, size.y);
    rules.checkBounds(b, b, b, false, false, false, false);
    return {b.getWidth(), b.getHeight()};
}
} // namespace

juce::Point<int> fitEditorSize(juce::ComponentBoundsConstrainer& rules, juce::Point<int> area)
{
    const int minW = rules.getMinimumWidth(), minH = rules.getMinimumHeight();
    int w = juce::jlimit(minW, juce::jmax(minW, rules.getMaximumWidth()), area.x);
    int h = juce::jlimit(minH, juce::jmax(minH, rules.getMaximumHeight()), area.y);
    const double aspect = rules.getFixedAspectRatio();
    if (aspect > 0.0)
    {
        // The full width where its height fits, else the full height.
        if (const int byWidth = juce::roundToInt(w / aspect); byWidth <= h)
            h = byWidth;
        else
            w = juce::roundToInt(h * aspect);
    }
    // The rules round their own way: shrink by a pixel while their answer
    // spills over the area, as long as they allow it.
    auto kept = keptByRules(rules, {w, h});
    for (int tries = 0; tries < 4 && (kept.x > area.x || kept.y > area.y); ++tries)
    {
        if (kept.y > area.y && h > minH)
            h = kept.y - 1;
        else if (kept.x > area.x && w > minW)
            w = kept.x - 1;
        else
            break;
        if (aspect > 0.0)
        {
            if (kept.y > area.y)
                w = juce::roundToInt(h * aspect);
            else
                h = juce::roundToInt(w / aspect);
        }
        kept = keptByRules(rules, {w, h});
    }
    return kept;
}

juce::Rectangle<int> centreIn(juce::Rectangle<int> area, juce::Point<int> size)
{
    return {area.getX() + juce::jmax(0, (area.getWidth() - size.x) / 2),
            area.getY() + juce::jmax(0, (area.getHeight() - size.y) / 2), size.x, size.y};
}
} // namespace TQ::GUI::Standalone
