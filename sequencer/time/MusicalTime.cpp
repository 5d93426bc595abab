/*
 * Loads and saves bar lists and durations, and turns them into lengths and positions in
 * quarter-note beats. A load runs from Duration through MusicalTime down to each Bar, where the
 * values are limited, and then triggers barsChanged. Edits of a single bar arrive through
 * notifyBarEdited, which finds the bar by its address.
 */
#include "sequencer/time/MusicalTime.h"

#include "foundation/serializing/ChildContainerSerializer.h"
#include "sequencer/Limits.h"

#include <algorithm>
#include <cmath>

namespace TQ::Sequencer::Modifiers
{
void Bar::reflect(Reflector& r)
{
    r.addProperty("num", num);
    r.addProperty("denum", denum);
    if (r.isLoading())
    {
        num = std::clamp(num, Limits::minNumerator, Limits::maxNumerator);
        // A denominator of 0 would make getLength divide by zero; 0 or 6 becomes 4 here.
        if (!Limits::isValidDenominator(denum))
            denum = Limits::fallbackDenominator;
    }
}

void Bars::insertDefault(int position)
{
    // A position equal to the size appends; -3 inserts at the front.
    const auto at = std::clamp(position, 0, int(size()));
    insert(begin() + at, Bar{});
}

double Bars::getStartOf(int index) const
{
    double start = 0.0;
    // An index past the end gives the whole length. For 4/4, 7/8, 4/4 and index 2 the sum is 4 +
    // 3.5 = 7.5.
    for (int i = 0; i < index && i < int(size()); ++i)
        start += (*this)[std::size_t(i)].getLength();
    return start;
}

double Bars::getLength() const
{
    double length = 0.0;
    for (const auto& bar : *this)
        length += bar.getLength();
    return length;
}

MusicalTime::MusicalTime(const MusicalTime& other) : onBarChange(other.onBarChange), bars(other.bars) {}

MusicalTime& MusicalTime::operator=(const MusicalTime& other)
{
    // The target's own broadcasters stay as they are, and assigning triggers neither of them.
    onBarChange = other.onBarChange;
    bars = other.bars;
    return *this;
}

void MusicalTime::reflect(Reflector& r)
{
    r.addChildWith("Bars",
                   [this](Reflector& list)
                   {
                       if (!list.isLoading())
                       {
                           ChildContainerSerializer("Bar", bars).reflect(list);
                           return;
                       }
                       const int count = std::clamp(list.getNumChildren(), 0, Limits::maxBars);
                       bars.resize(std::size_t(count));
                       for (int i = 0; i < count; ++i)
                           if (auto* element = list.getChildAt(i))
                               bars[std::size_t(i)].reflect(*element);
                   });
    if (r.isLoading())
        barsChanged.trigger();
}

int MusicalTime::indexOf(const Bar& bar) const
{
    // Compares addresses, because two bars of 4/4 are equal in value but are different entries.
    for (std::size_t i = 0; i < bars.size(); ++i)
        if (&bars[i] == &bar)
            return int(i);
    return -1;
}

void MusicalTime::notifyBarEdited(const Bar& bar, const Bar& before)
{
    barEdited.trigger();
    barsChanged.trigger();
    onBarChange(indexOf(bar), before, bar);
}

void Duration::reflect(Reflector& r)
{
    r.addChild("Time", time);
    r.addProperty("duration", duration);
    r.addProperty("mode", mode);
}

void Duration::reflectAsChild(Reflector& r)
{
    if (!r.isLoading())
    {
        r.addChild("Duration", *this);
        return;
    }
    // Negative means that no plain duration was read; 0 is accepted as a real value.
    double plain = -1.0;
    r.addProperty("duration", plain);
    if (plain >= 0.0)
    {
        duration = plain;
        mode = 1;
        return;
    }
    r.addChild("Duration", *this);
}

void Duration::keepPositive(const Duration& fallback)
{
    const auto length = getLength();
    // The negated test also catches NaN. An empty bar list has length 0 and takes the fallback
    // too.
    if (!(std::isfinite(length) && length > 0.0))
        *this = fallback;
}
} // namespace TQ::Sequencer::Modifiers
