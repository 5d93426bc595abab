// The structural edits of a pattern: lanes and bars. Each keeps the beats of
// every lane in step with the bars by where the beats start in time.

#include "sequencer/edits/BarClipboard.h"
#include "sequencer/lanes/EventsContainer.h"

#include "foundation/json/Json.h"

#include <algorithm>

namespace TQ::Sequencer::Modifiers
{
Ranges::Span<double> EventsContainer::getBarSpan(int k) const
{
    // Any other index gives an empty span at the pattern's end, in which findRange finds no beat.
    if (k < 0 || k >= int(time.bars.size()))
        return {time.getLength(), 0.0};
    return {time.bars.getStartOf(k), time.bars[std::size_t(k)].getLength()};
}

void EventsContainer::insertLane(int index)
{
    if (int(lanes.size()) >= std::min(laneLimit, Limits::maxLanes))
        return;
    const auto at = std::clamp(index, 0, int(lanes.size()));
    auto lane = std::make_unique<TimedSteps>();
    lane->setPulses(time.bars);
    lanes.insert(lanes.begin() + at, std::move(lane));
    broadcaster.trigger();
}

void EventsContainer::insertBar(int a)
{
    if (int(time.bars.size()) >= Limits::maxBars)
        return;
    // A negative a becomes -1, so the new bar lands at index 0; with two bars, a = 5 becomes 1 and
    // the new bar lands at the end.
    const int source = std::clamp(a, -1, int(time.bars.size()) - 1);
    time.bars.insertDefault(source + 1);
    if (source >= 0)
        time.bars[std::size_t(source + 1)] = time.bars[std::size_t(source)];
    time.barsChanged.trigger();

    const auto bar = time.bars[std::size_t(source + 1)];
    // The bars already hold the new bar but the lanes do not, so the first beat found here is the
    // one that must move behind it. With two 4/4 bars and a = 0 the span runs from 4 to 8 and f is
    // 4; at the pattern's end nothing is found and f is the beat count, which appends.
    const Ranges::Span<double> span{time.bars.getStartOf(source + 1), bar.getLength()};
    for (auto& lane : lanes)
    {
        const int f = lane->pulses.findRange(span).first;
        const int before = lane->pulses.count();
        lane->pulses.insertNew(f, bar.num);
        // insertNew stops at the lane's beat limit, so only the beats really added are timed;
        // counting to bar.num could re-time later beats or run past the end.
        const int added = lane->pulses.count() - before;
        for (int i = f; i < f + added; ++i)
            lane->pulses[std::size_t(i)]->duration = Duration(4.0 / double(bar.denum), 1);
        lane->broadcaster.trigger();
    }
    broadcaster.trigger();
}

void EventsContainer::deleteBar(int k)
{
    if (time.bars.size() < 2 || k < 0 || k >= int(time.bars.size()))
        return;
    // Read before the erase, after which k names the following bar or none.
    const auto bar = getBarSpan(k);
    const Ranges::Span<double> span{bar.start, std::max(bar.length, 0.0)};
    time.bars.erase(time.bars.begin() + k);
    for (auto& lane : lanes)
    {
        const auto range = lane->pulses.findRange(span);
        if (range.first < lane->pulses.count())
            lane->pulses.erase(range.first, range.last + 1);
        // With the bar's own beats gone, the fit by position leaves each later beat with its own
        // bar.
        lane->setPulses(time.bars);
    }
    time.barsChanged.trigger();
    broadcaster.trigger();
}

void EventsContainer::copyBar(int a)
{
    if (a < 0 || a >= int(time.bars.size()))
        return;
    auto* clipboard = BarClipboard::getInstance();
    auto saved = Json::save(time.bars[std::size_t(a)]);
    std::swap(clipboard->bar, saved);
    clipboard->lanes.clear();
    const auto span = getBarSpan(a);
    for (auto& lane : lanes)
    {
        auto beats = lane->pulses.copyRange(span);
        clipboard->lanes.push_back(BarClipboard::saveBeats(beats));
    }
}

void EventsContainer::pasteBar(int k)
{
    if (k < 0 || k >= int(time.bars.size()))
        return;
    const auto* clipboard = BarClipboard::getInstance();
    // Measured with the old signature, which the lanes still follow: pasting 3/4 over 4/4 takes
    // out four beats and puts in three.
    const auto span = getBarSpan(k);
    const auto before = time.bars[std::size_t(k)];
    const auto after = clipboard->getBar().value_or(Bar{});
    for (int i = 0; i < int(lanes.size()); ++i)
    {
        // A lane the clipboard has no beats for keeps its own, fitted to the
        // pasted signature, so that its beats and the bars still agree.
        if (i >= int(clipboard->lanes.size()))
        {
            if (!(before == after))
                lanes[std::size_t(i)]->refitBar(span.start, before, after);
            continue;
        }
        auto& pulses = lanes[std::size_t(i)]->pulses;
        const auto beats = clipboard->getBeats(i);
        const auto range = pulses.findRange(span);
        if (range.first < pulses.count())
            pulses.erase(range.first, range.last + 1);
        // The erase closed the gap at range.first, so that index still marks the bar's place.
        pulses.insertCopies(range.first, beats);
        lanes[std::size_t(i)]->broadcaster.trigger();
    }
    time.bars[std::size_t(k)] = after;
    time.barsChanged.trigger();
    broadcaster.trigger();
}
} // namespace TQ::Sequencer::Modifiers
