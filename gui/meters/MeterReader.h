#pragma once

// Level meters. The audio thread writes a LevelMeterSource; a MeterReader
// polls it on the shared 10 ms timer, shapes it for the eye (cube root, an
// instant rise, a fall that closes 1/fallTicks of the gap per tick) and
// triggers its broadcaster when the shown value changed; a MeterRepainter
// repaints a component then. A reader counts as a reader of its source for
// its whole life. A reader shows the louder of the source's two channels, or
// one of them (0 left, 1 right) when it is given one.
//
// Threads: message thread; the source's atomics are the only shared data.

#include "plugin/params/LevelMeterSource.h"

#include "foundation/events/Broadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Visualizers
{
class MeterReader : public Events::HasBroadcaster
{
public:
    static constexpr int louderChannel = -1;

    explicit MeterReader(Audio::LevelMeterSource& source, int channel = louderChannel);
    ~MeterReader() override;

    // One tick, as the timer runs it.
    void tick();

    float getLevel() const { return level; }

    int fallTicks = 20;

    MeterReader(const MeterReader&) = delete;
    MeterReader& operator=(const MeterReader&) = delete;

private:
    float level = 0.0f;
    Audio::LevelMeterSource& source;
    int channel;
    float current = 0.0f;
    float target = 0.0f;
    int remaining = 0;
    float increment = 0.0f;
    Events::Listener timer;
};

class MeterRepainter
{
public:
    MeterRepainter(Audio::LevelMeterSource& source, juce::Component& toRepaint,
                   int channel = MeterReader::louderChannel);

    MeterReader reader;

private:
    Events::Listener listener;
};
} // namespace TQ::GUI::Visualizers
