/*
 * Reduces a level to one coordinate, the edge of the filled part, and bases both drawing and
 * repainting on it. A trigger from the reader leads to levelChanged(), which compares the new edge
 * with shownEdge and invalidates the strip between them. paint() computes the edge again from the
 * current level, so both paths must go on sharing edgeNow(). resized() builds the gradient for the
 * new height and has to run before paint() has colours to use.
 */
#include "gui/meters/MeterBar.h"

#include <cmath>

namespace TQ::GUI::Visualizers
{
float MeterEdge::at(float level, float length, float scale, bool horizontal) noexcept
{
    const float a = juce::jlimit(0.0f, 1.0f, level);
    // A zero or negative scale would break the division below, so it counts as 1.
    const float s = scale > 0.0f ? scale : 1.0f;
    // A vertical bar fills from the bottom, so its edge is measured from the top: level 0.25 over
    // 100 pixels gives 75, and at scale 1.5 that is 112.5 display pixels, rounded to 113 and
    // returned as about 75.33.
    const float edge = horizontal ? a * length : (1.0f - a) * length;
    return std::round(edge * s) / s;
}

juce::Rectangle<int> MeterEdge::changed(float from, float to, juce::Rectangle<int> size, bool horizontal) noexcept
{
    if (from == to)
        return {};
    // The rounded corners reach a radius from the end; a pixel more on each
    // side for the anti-aliasing.
    const auto lo = (int) std::floor(juce::jmin(from, to) - radius) - 1;
    // A move from 40 to 50 gives lo = 37 and hi = 53.
    const auto hi = (int) std::ceil(juce::jmax(from, to) + radius) + 1;
    const auto band = horizontal ? juce::Rectangle<int>(lo, 0, hi - lo, size.getHeight())
                                 : juce::Rectangle<int>(0, lo, size.getWidth(), hi - lo);
    return band.getIntersection(size);
}

MeterBar::MeterBar(Audio::LevelMeterSource& source, int channel)
    : reader(source, channel), listener(reader.broadcaster, [this] { levelChanged(); }, true)
{
    setInterceptsMouseClicks(false, false);
}

juce::ColourGradient MeterBar::createGradient()
{
    juce::ColourGradient g(juce::Colour(0xffff0000), 0.0f, 0.0f, juce::Colour(0xff008000), 0.0f,
                           (float) getHeight(), false);
    g.addColour(0.5, juce::Colour(0xffffff00));
    return g;
}

float MeterBar::getLevel()
{
    return juce::jlimit(0.0f, 1.0f, reader.getLevel());
}

float MeterBar::edgeNow()
{
    return MeterEdge::at(getLevel(), (float) (isHorizontal ? getWidth() : getHeight()),
                         juce::Component::getApproximateScaleFactorForComponent(this), isHorizontal);
}

juce::Rectangle<float> MeterBar::getFillRect()
{
    const float edge = edgeNow();
    const float w = (float) getWidth(), h = (float) getHeight();
    if (isHorizontal)
        return {0.0f, 0.0f, edge, h};
    return {0.0f, edge, w, h - edge};
}

void MeterBar::levelChanged()
{
    const float edge = edgeNow();
    if (edge == shownEdge)
    {
        lastRepaint = {};
        return;
    }
    // A negative shownEdge means no edge is known yet, so there is no old position to measure a
    // band from and the whole bar is repainted.
    lastRepaint = shownEdge < 0.0f ? getLocalBounds() : MeterEdge::changed(shownEdge, edge, getLocalBounds(), isHorizontal);
    shownEdge = edge;
    ++repaints;
    repaint(lastRepaint);
}

void MeterBar::resized()
{
    gradient = createGradient();
    shownEdge = edgeNow();
}

void MeterBar::paint(juce::Graphics& g)
{
    if (g.getClipBounds().isEmpty())
        return;
    const auto r = getFillRect();
    if (r.isEmpty())
        return;
    juce::Path path;
    path.addRoundedRectangle(r.getX(), r.getY(), r.getWidth(), r.getHeight(), MeterEdge::radius, MeterEdge::radius,
                             true, true, false, false);
    g.setGradientFill(gradient);
    g.fillPath(path);
}
} // namespace TQ::GUI::Visualizers
