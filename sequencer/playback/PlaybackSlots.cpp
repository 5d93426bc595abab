/*
 * Builds the slots the note player reads: rebuild() points the clips at the patterns, then each
 * slot renders its clip, bends the result by the swing and puts it in its cache. The order
 * matters, because a render reads the clip set just before it. Existing slots are reused from one
 * rebuild to the next, which carries their flags over.
 */
#include "sequencer/playback/PlaybackSlots.h"

#include "sequencer/Limits.h"
#include "sequencer/patterns/Pattern.h"

#include <algorithm>

namespace TQ::Sequencer
{
namespace
{
template <class Item> void warp(std::vector<Item>& items, const SwingWarp& swing, auto&& spanOf)
{
    for (auto& item : items)
    {
        // spanOf returns a tuple of references, so assigning to start and length below writes into
        // the item itself.
        auto [start, length] = spanOf(item);
        const double a = swing.apply(start);
        // The end is warped as a position of its own, because the bend depends on where in the
        // period it falls. With point 0.75 and period 1, a note at 0.5 lasting 0.5 moves to 0.75
        // and ends at 1, so it lasts 0.25.
        const double b = swing.apply(start + length);
        start = a;
        length = std::max(0.0, b - a);
    }
}
} // namespace

void PlaybackSlot::renderWithSwing(const SwingWarp& swing)
{
    if (!playing)
    {
        cache.events.clear();
        cache.markers.clear();
        cache.auxMarkers.clear();
        return;
    }

    // Starts empty because renders such as the step sequencer's append to the result they are
    // given; rendering into the old cache could pile up events.
    Modifiers::RenderResult fresh;
    clip.render(fresh);
    warp(fresh.events, swing, [](TimedNoteEvent& e) { return std::tie(e.time.start, e.time.length); });
    const auto markerSpan = [](Modifiers::PlayingMarker& m) { return std::tie(m.start, m.length); };
    warp(fresh.markers, swing, markerSpan);
    warp(fresh.auxMarkers, swing, markerSpan);

    length = fresh.length;
    cache = std::move(fresh);
}

void PlaybackSlot::reflect(Reflector& r)
{
    r.addChildWith("Clip", [this](Reflector& c) { clip.reflectNamed(c); });
    r.addProperty("playing", playing);
    r.addProperty("looping", looping);
}

PlaybackSlots::PlaybackSlots() : live(LiveSlots::create()) {}

PlaybackSlots::PlaybackSlots(std::shared_ptr<LiveSlots> liveToShare) : live(std::move(liveToShare)) {}

void PlaybackSlots::rebuild(const OwnedVector<Modifiers::LoopFitter>& patterns, const SwingWarp& swing)
{
    if (live != nullptr && live->multiSeq)
    {
        // Only the first slot and its flags survive here; without a live record the other branch
        // is taken.
        slots.resize(1);
        auto chain = std::make_unique<Modifiers::Pattern>();
        double total = 0.0;
        for (const auto& pattern : patterns)
        {
            const double length = pattern->getLength();
            const Modifiers::Clip whole(std::make_unique<Modifiers::ModRef>(pattern.get()));
            chain->appendClip(Modifiers::Clip(whole.clone(), {0.0, length}));
            total += length;
        }
        // Patterns of 4 and 3 beats give a chain with a duration of 7.
        chain->duration.duration = total;
        chain->duration.mode = 1;
        slots[0].clip.setMod(std::move(chain));
    }
    else
    {
        // Slots that stay keep their playing and looping flags; added ones start with both on.
        slots.resize(patterns.size());
        for (size_t i = 0; i < patterns.size(); ++i)
            slots[i].clip.setMod(std::make_unique<Modifiers::ModRef>(patterns[i].get()));
    }

    for (auto& slot : slots)
        slot.renderWithSwing(swing);
}

void PlaybackSlots::reflect(Reflector& r)
{
    if (r.getOptions().mode != 1)
        return;

    r.addChildWith("Slots",
                   [this](Reflector& list)
                   {
                       if (!list.isLoading())
                       {
                           for (auto& slot : slots)
                               if (auto* element = list.addArrayChild("Slot"))
                                   slot.reflect(*element);
                           return;
                       }
                       const int count = std::clamp(list.getNumChildren(), 0, Limits::maxPatterns);
                       slots.resize((size_t) count);
                       for (int i = 0; i < count; ++i)
                           if (auto* element = list.getChildAt(i))
                               slots[(size_t) i].reflect(*element);
                   });
    if (live != nullptr)
        r.addChild("Live", *live);
}
} // namespace TQ::Sequencer
