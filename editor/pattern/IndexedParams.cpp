/*
 * Presents one bar's beats or note value, or one lane's solo or mute flag, as a parameter. Reads
 * go through findBar() or find(), which turn the index into a pointer or null, and fall back to 4
 * beats, a note value of 4 or off. Bar writes pass through editBar(), which notifies the container
 * of a real change; lane flags are written directly.
 */
#include "editor/pattern/IndexedParams.h"

#include "sequencer/bars/BarParams.h"

#include <algorithm>
#include <array>

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
using TQ::Sequencer::Modifiers::Bar;
using TQ::Sequencer::Modifiers::EventsContainer;

Bar* findBar(EventsContainer* c, int index)
{
    auto& bars = c->time.bars;
    return index >= 0 && index < int(bars.size()) ? &bars[std::size_t(index)] : nullptr;
}

// Writes the bar and runs the edit notification the pattern re-fits its
// lanes by.
template <class F> void editBar(EventsContainer* c, int index, F&& change)
{
    auto* bar = findBar(c, index);
    if (bar == nullptr)
        return;
    // The copy gives notifyBarEdited() the old bar beside the new one, and lets an edit that
    // changes nothing end quietly: asking for 40 beats on a bar of 32 clamps to 32 and sends no
    // notification.
    const Bar before = *bar;
    change(*bar);
    if (*bar == before)
        return;
    c->time.notifyBarEdited(*bar, before);
}

const std::array<int, 4> noteValues{16, 8, 4, 2};
} // namespace

int BarNumParam::getIntValue() const
{
    const auto* bar = findBar(container, index);
    return bar != nullptr ? bar->num : 4;
}

void BarNumParam::setIntValue(int v)
{
    editBar(container, index, [v](Bar& bar) { bar.num = std::clamp(v, 1, 32); });
}

float BarDenumParam::getValue() const
{
    const auto* bar = findBar(container, index);
    const int d = bar != nullptr ? bar->denum : 4;
    // The table position over 3 is the normalised value: 16 gives 0, 8 gives 1/3, 4 gives 2/3 and
    // 2 gives 1. A denominator outside the table falls through to 0.
    for (std::size_t i = 0; i < noteValues.size(); ++i)
        if (noteValues[i] == d)
            return float(i) / 3.0f;
    return 0.0f;
}

void BarDenumParam::setValueNotifyingHost(float normalised)
{
    const int d = TQ::Sequencer::Modifiers::DenumParam::denominatorFor(normalised);
    editBar(container, index, [d](Bar& bar) { bar.denum = d; });
}

float BarDenumParam::getFloat() const
{
    const auto* bar = findBar(container, index);
    return float(bar != nullptr ? bar->denum : 4);
}

juce::String BarDenumParam::getText(float normalised) const
{
    return juce::String(TQ::Sequencer::Modifiers::DenumParam::denominatorFor(normalised));
}

juce::String BarDenumParam::getCurrentValueAsText() const
{
    return juce::String(int(getFloat()));
}

bool* LaneFlagParam::find() const
{
    auto& lanes = container->lanes;
    if (index < 0 || index >= int(lanes.size()))
        return nullptr;
    auto& lane = *lanes[std::size_t(index)];
    return flag == solo ? &lane.solo : &lane.mute;
}

float LaneFlagParam::getValue() const
{
    const auto* b = find();
    return b != nullptr && *b ? 1.0f : 0.0f;
}

void LaneFlagParam::setValueNotifyingHost(float normalised)
{
    // Exactly 0.5 counts as off.
    if (auto* b = find())
        *b = normalised > 0.5f;
}
} // namespace TQ::GUI::Plugins::Tambrix
