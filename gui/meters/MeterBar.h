#pragma once

// A level drawn as a partly filled bar over a red-yellow-green gradient that
// always spans the whole bar (a low level shows only green, a full bar red at
// the top). Repaints only when the shaped level changes; takes no clicks.
//
// Threads: message thread.

#include "gui/meters/MeterReader.h"

namespace TQ::GUI::Visualizers
{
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

    MeterReader& getReader() { return repainter.reader; }

    bool isHorizontal = false;

protected:
    juce::ColourGradient gradient;

private:
    MeterRepainter repainter;
};
} // namespace TQ::GUI::Visualizers
