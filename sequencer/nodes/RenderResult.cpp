/*
 * Builds up and edits the flat lists of a render result in place. Every edit here first drops the
 * start index, since that index holds positions in the event list and copies of the start times.
 * index() therefore has to run after the last edit. Clipping, shifting and sorting treat events
 * and both marker lists alike, which keeps the markers lined up with the notes.
 */
#include "sequencer/nodes/RenderResult.h"

#include <algorithm>
#include <cmath>

namespace TQ::Sequencer::Modifiers
{
namespace
{
// Appending many small results one after another must not reallocate to the
// exact size every time.
template <class T> void appendAll(std::vector<T>& to, const std::vector<T>& from)
{
    const auto needed = to.size() + from.size();
    // With capacity 8 and 9 items needed, room for 16 is reserved; with 20 needed, room for 20.
    if (to.capacity() < needed)
        to.reserve(std::max(needed, to.capacity() * 2));
    to.insert(to.end(), from.begin(), from.end());
}

template <class T, class Start, class Length>
void clipList(std::vector<T>& items, double s, double l, Start startOf, Length lengthOf)
{
    // end stays at s for a length that is zero, negative or NaN, and for one too small to change s
    // in floating point; the list is then left whole.
    const double end = (s + l > s) ? s + l : s;
    if (end == s)
        return;
    const double limit = s + l;
    auto kept = items.begin();
    for (auto& item : items)
    {
        const double t = startOf(item);
        // The negated form also drops an item whose start is NaN, as both comparisons fail for it.
        if (!(s <= t && t < end))
            continue;
        auto& length = lengthOf(item);
        // For the window 0 to 4, an item at 3 with length 2 is cut to length 1. A negative length
        // becomes 0.
        length = std::max(0.0, std::min(t + length, limit) - t);
        // kept falls behind the item being read once something has been dropped; until then both
        // are the same object and must not be moved onto itself.
        if (&*kept != &item)
            *kept = std::move(item);
        ++kept;
    }
    items.erase(kept, items.end());
}
} // namespace

void RenderResult::index()
{
    auto& ix = byStart;
    ix.events.clear();
    // A NaN start compares false with everything, which would break the ordering that the sort
    // relies on.
    for (int i = 0; i < (int) events.size(); ++i)
        if (!std::isnan(events[(size_t) i].time.start))
            ix.events.push_back(i);
    std::stable_sort(ix.events.begin(), ix.events.end(), [this](int a, int b)
                     { return events[(size_t) a].time.start < events[(size_t) b].time.start; });
    ix.starts.clear();
    ix.longest = 0.0;
    for (int i : ix.events)
    {
        const auto& t = events[(size_t) i].time;
        ix.starts.push_back(t.start);
        // A NaN or negative length fails this test, so longest never drops below 0.
        if (t.length > ix.longest)
            ix.longest = t.length;
    }
    // The count lets isIndexed() notice events added to or removed from the public vector
    // directly. A start or length changed in place is not noticed that way and needs a new
    // index().
    ix.forEvents = events.size();
    ix.made = true;
}

void RenderResult::append(const RenderResult& other)
{
    byStart.made = false;
    appendAll(events, other.events);
    appendAll(markers, other.markers);
    appendAll(auxMarkers, other.auxMarkers);
}

void RenderResult::clip(const Ranges::Span<double>& span)
{
    byStart.made = false;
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
    byStart.made = false;
    for (auto& e : events)
        e.time.start += d;
    for (auto& m : markers)
        m.start += d;
    for (auto& m : auxMarkers)
        m.start += d;
}

void RenderResult::sort()
{
    byStart.made = false;
    std::stable_sort(events.begin(), events.end(),
                     [](const TimedNoteEvent& a, const TimedNoteEvent& b) { return a.time.start < b.time.start; });
    // From here on byStart names this comparison and hides the index member, which was dropped
    // above.
    const auto byStart = [](const PlayingMarker& a, const PlayingMarker& b) { return a.start < b.start; };
    std::stable_sort(markers.begin(), markers.end(), byStart);
    std::stable_sort(auxMarkers.begin(), auxMarkers.end(), byStart);
}

void RenderResult::clear()
{
    byStart.made = false;
    start = 0.0;
    length = 0.0;
    events.clear();
    markers.clear();
    auxMarkers.clear();
}
} // namespace TQ::Sequencer::Modifiers
