/*
 * Keeps a pattern's lanes and bars together and flattens the lanes into one render result. A lane
 * is rendered once, and its items are placed repeatedly until the pattern's length is filled; as
 * soon as one lane is soloed, lanes without solo are left out. Bar edits arrive through a callback
 * on the time object and re-fit the beats of every lane. That callback holds this container's
 * address, so a copied container has to bind its own.
 */
#include "sequencer/lanes/EventsContainer.h"

#include "foundation/json/Json.h"
#include "sequencer/edits/BarClipboard.h"
#include "sequencer/nodes/NodeLists.h"

#include <algorithm>

namespace TQ::Sequencer::Modifiers
{
EventsContainer::EventsContainer()
{
    time.bars = Bars{Bar{}};
    bindBarChange();
    for (auto& lane : lanes)
        lane->setPulses(time.bars);
}

EventsContainer::EventsContainer(const EventsContainer& other)
    : Cloneable(other), laneLimit(other.laneLimit), time(other.time)
{
    for (const auto& lane : other.lanes)
        lanes.push_back(std::make_unique<TimedSteps>(*lane));
    bindBarChange();
}

void EventsContainer::bindBarChange()
{
    time.onBarChange = [this](int index, const Bar& before, const Bar& after)
    {
        // A bar that is not in this list (index -1) has no beats here to re-fit.
        if (index < 0)
            return;
        const double start = time.bars.getStartOf(index);
        for (auto& lane : lanes)
            lane->refitBar(start, before, after);
    };
}

void EventsContainer::render(RenderResult& out) const
{
    const double l = time.getLength();
    const bool anySolo = std::any_of(lanes.begin(), lanes.end(), [](const auto& lane) { return lane->solo; });
    // The index is the lane's place in the full list, so solo does not shift channels: the third
    // lane soloed alone still plays on channel 3.
    for (int i = 0; i < int(lanes.size()); ++i)
        if (!anySolo || lanes[std::size_t(i)]->solo)
            renderLane(*lanes[std::size_t(i)], l, i, out);
    out.start = 0.0;
    out.length = l;
}

void EventsContainer::renderLane(const TimedSteps& lane, double l, int index, RenderResult& out) const
{
    // Written as a negation so that a NaN length returns as well.
    if (!(l > 0.0))
        return;
    const double b = l;
    // Every pass renders the same, so the lane is rendered once and placed
    // again at each offset. A lane of no positive length is placed once: its
    // repetition would never reach the end.
    RenderResult pass;
    lane.render(pass);
    const bool repeats = pass.length > 0.0;
    const auto channel = std::clamp(index + 1, Limits::minChannel, Limits::maxChannel);
    // One count covers events and both kinds of marker. Events are placed first in each pass, so
    // they take the remaining room before markers do.
    int kept = 0;
    const auto inPattern = [b](double t) { return 0.0 <= t && t < b; };

    double offset = 0.0;
    // In a pattern of 4, a lane of 1.5 is placed at 0, 1.5 and 3. In the last pass an event at 0.5
    // lands on 3.5 and stays, while one at 1 lands on 4, the excluded end, and is dropped.
    for (int passes = 0; passes < Limits::maxLanePasses && kept < Limits::maxLaneItems; ++passes)
    {
        for (const auto& e : pass.events)
            if (inPattern(e.time.start + offset) && kept < Limits::maxLaneItems)
            {
                // Only the start is tested and moved; nothing here shortens a note that reaches
                // past the pattern's end.
                auto& added = out.events.emplace_back(e);
                added.time.start += offset;
                added.event.channel = channel;
                ++kept;
            }
        const auto placeMarkers = [&](const std::vector<PlayingMarker>& from, std::vector<PlayingMarker>& to)
        {
            for (const auto& m : from)
                if (inPattern(m.start + offset) && kept < Limits::maxLaneItems)
                {
                    to.push_back(m);
                    to.back().start += offset;
                    ++kept;
                }
        };
        placeMarkers(pass.markers, out.markers);
        placeMarkers(pass.auxMarkers, out.auxMarkers);
        offset += pass.length;
        const bool nothingToPlace = pass.events.empty() && pass.markers.empty() && pass.auxMarkers.empty();
        // An empty pass never raises the count, so it stops here instead of looping on with
        // nothing to place.
        if (!repeats || nothingToPlace || !(offset < l))
            break;
    }
}

void EventsContainer::reflect(Reflector& r)
{
    reflectNodeList(r, "Sequences", "Sequence", lanes, Limits::maxLanes, [] { return std::make_unique<TimedSteps>(); });
    r.addChild("LoopTime", time);
    if (!r.isLoading())
        return;
    // A pattern of no length could not be played or repeated into.
    if (time.bars.empty())
    {
        time.bars = Bars{Bar{}};
        time.barsChanged.trigger();
    }
    // Comes last, so that whoever is notified finds the lanes loaded and at least one bar in the
    // list.
    broadcaster.trigger();
}
} // namespace TQ::Sequencer::Modifiers
