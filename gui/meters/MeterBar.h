#pragma once

// A level drawn as a partly filled bar over a red-yellow-green gradient that
// always spans the whole bar (a low level shows only green, a full bar red at
// the top). The bar's edge lies on the display's pixels, so the drawing only
// changes when the edge reaches another pixel: only then does the bar
// repaint, and only the band its edge moved over. Takes no clicks.
//
// Threads: message thread.

#include "gui/meters/MeterReader.h"

namespace TQ::GUI::Visualizers
{
// Where a meter's filled part ends and what a move of that end redraws.
struct MeterEdge
{
    // Radius of the bar's rounded end, in component pixels.
    static constexpr float radius = 2.0f;

    // The end of a fill of `level` (0..1) along `length` component pixels,
    // counted from the empty end (from the top of a vertical bar, from the
    // left of a horizontal one), on the pixels of a display at `scale`.
    static float at(float level, float length, float scale, bool horizontal) noexcept;

    // The part of a bar of `size` that changes when its end moves from one
    // coordinate to another (empty when it stays): the band between the two,
    // with the rounded corners and the anti-aliased pixels on either side.
    static juce::Rectangle<int> changed(float from, float to, juce::Rectangle<int> size, bool horizontal) noexcept;
};

class MeterBar : public juce::Component
{
public:
    // The louder channel of the source, or the one given (0 left, 1 right).
    explicit MeterBar(Audio::LevelMeterSource& source, int channel = MeterReader::louderChannel);

    void paint(juce::Graphics& g) override;
    void resized() override;

    virtual juce::ColourGradient createGradient();
    virtual juce::Rectangle<float> getFillRect();
    // The reader's level clamped to 0..1.
    virtual float getLevel();

    MeterReader& getReader() { return reader; }

    // The area the last level change asked to repaint (empty when it changed
    // nothing drawn), and how many level changes repainted anything.
    juce::Rectangle<int> getLastRepaint() const { return lastRepaint; }
    int getRepaints() const { return repaints; }

    bool isHorizontal = false;

protected:
    juce::ColourGradient gradient;

private:
    float edgeNow();
    void levelChanged();

    MeterReader reader;
    Events::Listener listener;
    float shownEdge = -1.0f; // the edge drawn last, in component pixels
    juce::Rectangle<int> lastRepaint;
    int repaints = 0;
};
} // namespace TQ::GUI::Visualizers
