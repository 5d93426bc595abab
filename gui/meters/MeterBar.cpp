#include "gui/meters/MeterBar.h"

namespace TQ::GUI::Visualizers
{
MeterBar::MeterBar(Audio::LevelMeterSource& source, int channel) : repainter(source, *this, channel)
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
    return juce::jlimit(0.0f, 1.0f, repainter.reader.getLevel());
}

juce::Rectangle<float> MeterBar::getFillRect()
{
    const float a = getLevel();
    const float w = (float) getWidth(), h = (float) getHeight();
    if (isHorizontal)
        return {0.0f, 0.0f, a * w, h};
    return {0.0f, (1.0f - a) * h, w, a * h};
}

void MeterBar::resized()
{
    gradient = createGradient();
}

void MeterBar::paint(juce::Graphics& g)
{
    if (g.getClipBounds().isEmpty())
        return;
    const auto r = getFillRect();
    if (r.isEmpty())
        return;
    juce::Path path;
    path.addRoundedRectangle(r.getX(), r.getY(), r.getWidth(), r.getHeight(), 2.0f, 2.0f, true, true, false, false);
    g.setGradientFill(gradient);
    g.fillPath(path);
}
} // namespace TQ::GUI::Visualizers
