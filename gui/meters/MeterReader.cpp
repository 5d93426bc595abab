/*
 * Polls a level source and smooths what it reads into a value for display. The shared timer drives
 * tick(), which first advances the ramp held in current, target, remaining and increment, then
 * compares the new reading with the result and starts another ramp if they differ. Listeners are
 * triggered after level is stored, so they can read the new value at once.
 */
#include "gui/meters/MeterReader.h"

#include "foundation/events/SharedTimer.h"

#include <algorithm>
#include <cmath>

namespace TQ::GUI::Visualizers
{
namespace
{
// JUCE's default tolerance for floats: absolute the smallest normal float,
// relative one float epsilon of the larger magnitude.
bool nearlyEqual(float a, float b)
{
    const float diff = std::abs(a - b);
    if (diff < 1.1754944e-38f)
        return true;
    return diff <= 1.1920929e-7f * std::max(std::abs(a), std::abs(b));
}
} // namespace

MeterReader::MeterReader(Audio::LevelMeterSource& s, int c)
    : source(s), channel(c), timer(*Events::SharedTimer::getInstance(), [this] { tick(); }, true)
{
    ++source.readers;
    // Starts empty whatever the first tick saw.
    current = target = 0.0f;
    remaining = 0;
}

MeterReader::~MeterReader()
{
    --source.readers;
    timer.detach();
    broadcaster.removeAll();
}

void MeterReader::tick()
{
    const float raw = channel == louderChannel ? source.getLevel() : source.getLevel(channel);
    // The cube root lifts quiet levels: 0.125 is shown as 0.5. Zero and below skip the logarithm,
    // which has no finite value there.
    const float d = raw > 0.0f ? std::exp(std::log(raw) / 3.0f) : 0.0f;

    float c;
    if (remaining > 0)
    {
        --remaining;
        // The last step lands on target itself, so rounding in the increments can't leave a
        // remainder.
        c = remaining == 0 ? target : current + increment;
        current = c;
    }
    else
    {
        c = target;
    }

    if (d > c)
    {
        target = current;
        remaining = 0;
        if (!nearlyEqual(d, current))
        {
            // A rise is a ramp of one step, so the new value is shown on the next tick.
            target = d;
            remaining = 1;
            increment = d - current;
        }
    }
    else if (d < c)
    {
        target = current;
        remaining = 0;
        if (!nearlyEqual(d, current))
        {
            if (fallTicks > 0)
            {
                target = d;
                remaining = fallTicks;
                // The ramp is planned again while the reading stays lower, so the steps shrink:
                // from 1 towards 0 with 20 ticks, the values go 0.95, then 0.9025.
                increment = (d - current) / (float) fallTicks;
            }
            else
            {
                current = target = d;
            }
        }
    }

    if (level != c)
    {
        level = c;
        broadcaster.trigger();
    }
}

MeterRepainter::MeterRepainter(Audio::LevelMeterSource& source, juce::Component& toRepaint, int channel)
    : reader(source, channel), listener(
                          reader.broadcaster, [&toRepaint] { toRepaint.repaint(); }, true)
{
}
} // namespace TQ::GUI::Visualizers
