#include "sequencer/nodes/RenderResult.h"

#include <algorithm>

namespace TQ::Sequencer::Modifiers
{
namespace
{
// Appending many small results one after another must not reallocate to the
// exact size every time.
template <class T> void appendAll(std::vector<T>& to, const std::vector<T>& from)
{
    const auto needed = to.size() + from.size();
    if (to.capacity() < needed)
        to.reserve(std::max(needed, to.capacity() * 2));
    to.insert(to.end(), from.begin(), from.end());
}

template <class T, class Start, class Length>
void clipList(std::vector<T>& items, double s, double l, Start startOf, Length lengthOf)
{
    const double end = (s + l > s) ? s + l : s;
    if (end == s)
        return;
    const double limit = s + l;
    auto kept = items.begin();
    for (auto& item : items)
    {
        const double t = startOf(item);
        if (!(s <= t && t < end))
            continue;
        auto& length = lengthOf(item);
        length = std::max(0.0, std::min(t + length, limit) - t);
        if (&*kept != &item)
            *kept = std::move(item);
        ++kept;
    }
    items.erase(kept, items.end());
}
} // namespace

void RenderResult::append(const RenderResult& other)
{
    appendAll(events, other.events);
    appendAll(markers, other.markers);
    appendAll(auxMarkers, other.auxMarkers);
}

void RenderResult::clip(const Ranges::Span<double>& span)
{
    clipList(
        events, span.start, span.length, [](const TimedNoteEvent& e) { return e.time.start; },
        [](TimedNoteEvent& e) -> double& { return e.time.length; });
    const auto markerStart = [](const PlayingMarker& m) { return m.start; };
    const auto markerLength = [](PlayingMarker& m) -> double& { return m.length; };
    clipList(markers, span.start, span.length, markerStart, markerLength);
    clipList(auxMarkers, span.start, span.length, markerStart, markerLength);
}

void RenderResult::shift(double d)
{
    for (auto& e : events)
        e.time.start += d;
    for (auto& m : markers)
        m.start += d;
    for (auto& m : auxMarkers)
        m.start += d;
}

void RenderResult::sort()
{
    std::stable_sort(events.begin(), events.end(),
                     [](const TimedNoteEvent& a, const TimedNoteEvent& b) { return a.time.start < b.time.start; });
    const auto byStart = [](const PlayingMarker& a, const PlayingMarker& b) { return a.start < b.start; };
    std::stable_sort(markers.begin(), markers.end(), byStart);
    std::stable_sort(auxMarkers.begin(), auxMarkers.end(), byStart);
}

void RenderResult::clear()
{
    start = 0.0;
    length = 0.0;
    events.clear();
    markers.clear();
    auxMarkers.clear();
}
} // namespace TQ::Sequencer::Modifiers
