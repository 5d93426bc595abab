/*
 * Lets controls edit a bar's numerator and denominator in place. A write that changes the stored
 * number runs a shared handler, which hands MusicalTime the bar as it was and as it now is.
 */
#include "sequencer/bars/BarParams.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace TQ::Sequencer::Modifiers
{
namespace
{
constexpr std::array<int, 4> denominators{16, 8, 4, 2};
} // namespace

void MusicalTimeParam::setIntValue(int v)
{
    if (v == *value)
        return;
    *value = v;
    onChange();
}

int DenumParam::denominatorFor(float normalised)
{
    // NaN is replaced first, because clamp would let it through and converting it to int is
    // undefined.
    const auto x = std::clamp(std::isnan(normalised) ? 0.0f : normalised, 0.0f, 1.0f);
    // The product is truncated: the default 0.75 gives int(2.25) = 2, so 4, and only 1 itself
    // reaches index 3.
    return denominators[std::size_t(std::min(int(x * 3.0f), 3))];
}

float DenumParam::getValue() const
{
    for (std::size_t i = 0; i < denominators.size(); ++i)
        if (denominators[i] == *value)
            return float(i) / 3.0f;
    return 0.0f;
}

void DenumParam::setValueNotifyingHost(float normalised)
{
    const int d = denominatorFor(normalised);
    if (d == *value)
        return;
    *value = d;
    onChange();
}

BarParams::BarParams(MusicalTime& time, Bar& bar)
{
    // One handler for both: it reports the bar's value before the edit, then
    // remembers the new one for the next.
    auto previous = std::make_shared<Bar>(bar);
    // Both parameters copy this handler but share one previous bar, so an edit of either is
    // remembered for the other.
    auto handler = [&time, &bar, previous]
    {
        time.notifyBarEdited(bar, *previous);
        *previous = bar;
    };
    numParam = std::make_unique<NumParam>(bar.num, handler);
    denumParam = std::make_unique<DenumParam>(bar.denum, handler);
}
} // namespace TQ::Sequencer::Modifiers
