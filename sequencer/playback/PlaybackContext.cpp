#include "sequencer/playback/PlaybackContext.h"

#include "sequencer/midi/MidiBuffers.h"
#include "sequencer/playback/LoopWrap.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace TQ::Sequencer
{
namespace
{

bool overlaps(double itemStart, double itemLength, double start, double end)
{
    // An item of no length counts where it starts.
    if (start <= itemStart && itemStart < end)
        return true;
    return end > itemStart && std::max(itemStart + itemLength, itemStart) > start;
}

std::uint8_t midiVelocity(const NoteEvent& e, float draw)
{
    const float offset = e.velocityRandomMin == e.velocityRandomMax
                             ? 0.0f
                             : e.velocityRandomMin + (e.velocityRandomMax - e.velocityRandomMin) * draw;
    const float w = e.velocity + offset;
    if (w < 0.01f)
        return 1;
    // Halves to even, as the default rounding mode does.
    const double v = std::nearbyint((double) std::min(w, 1.0f) * 127.0);
    return (std::uint8_t) std::clamp(v, 0.0, 127.0);
}
} // namespace

PlaybackContext::PlaybackContext()
{
    random.setSeedRandomly();
    reserve();
}

PlaybackContext::PlaybackContext(juce::int64 seed) : random(seed)
{
    reserve();
}

void PlaybackContext::reserve()
{
    output.ensureSize((size_t) reservedMidiBytes);
    rangeOutput.ensureSize((size_t) reservedMidiBytes);
    triggers.reserve(reservedTriggers);
    playingMarkers.reserve(reservedItems);
    activeEvents.reserve(reservedItems);
    activeMarkers.reserve(reservedItems);
    occurrences.reserve(2 * reservedItems);
    pending.reserve(2 * reservedItems + numChannels * numNotes);
}

void PlaybackContext::prepare(double sampleRate, int maxBlockSize)
{
    transport.prepare(sampleRate, maxBlockSize);
}

void PlaybackContext::renderSlotEvents(const Audio::TransportSegment& range, const SlotView& slot)
{
    triggers.clear();
    output.clear();

    if (range.jumped)
        slotStart = 0.0;
    if (restart)
    {
        restart = false;
        slotStart = restartPosition;
        // A new slot: whatever the old one left sounding stops where it starts.
        endNotesAtNextRange = true;
    }

    currentRange = &range;
    const int n = std::max(0, range.numSamples);
    const bool playing = range.isPlaying();
    const bool loopable = !slot.looping || (slot.length > 0.0 && std::isfinite(slot.length));
    const auto& r = (slot.playing && playing && loopable && slot.cache != nullptr) ? *slot.cache : silence;

    transport.position.setIsPlaying(playing);
    transport.beatsPerSample = range.state->beatsPerSample;
    if (n == 0)
        return;

    looping = slot.looping && loopable;
    const double qEnd = range.endPosition() - slotStart;
    // Positions that rise from a finite start stay in order once moved to
    // the slot's time; only a wrap can break the order then.
    const bool inOrder = range.state->positionsRise && std::isfinite(slotStart);
    int from = 0;
    bool ascending = true;

    if (looping)
    {
        const double length = slot.length;
        loop = LoopWrap(length);
        loopLength = length;
        if (inOrder && (range.positionAt(n - 1) - slotStart) - (range.positionAt(0) - slotStart) < length)
        {
            // Less than a loop: at most one step back, at the first sample
            // whose wrapped position lies below the first one's, and none
            // after it (a wrapped position is the unwrapped one less a whole
            // number of loops, exactly).
            const double first = positionOf(0);
            int lo = 1, hi = n;
            // Most blocks hold no wrap: then the last position is not below
            // the first, and the search has nothing to find.
            if (!(positionOf(n - 1) < first))
                lo = hi;
            while (lo < hi)
            {
                const int mid = lo + (hi - lo) / 2;
                if (positionOf(mid) < first)
                    hi = mid;
                else
                    lo = mid + 1;
            }
            if (lo < n)
            {
                renderSubRange(r, 0, lo, positionOf(lo) + length, true);
                from = lo;
            }
        }
        else
        {
            // A step back starts a new pass, which ends the sub-range before
            // it at the loop's end. Any other break of the rising order (a
            // NaN) only leaves its sub-range not ascending.
            double before = positionOf(0);
            for (int i = 1; i < n; ++i)
            {
                const double q = positionOf(i);
                if (!(q >= before))
                {
                    if (before > q)
                    {
                        renderSubRange(r, from, i - from, q + length, ascending);
                        from = i;
                        ascending = true;
                    }
                    else
                        ascending = false;
                }
                before = q;
            }
        }
        const double wrappedEnd = loop(qEnd);
        const double last = positionOf(n - 1);
        renderSubRange(r, from, n - from, wrappedEnd < last ? wrappedEnd + length : wrappedEnd, ascending);
    }
    else
    {
        for (int i = 1; i < n && ascending && !inOrder; ++i)
            ascending = positionOf(i) >= positionOf(i - 1);
        renderSubRange(r, 0, n, qEnd, ascending);
    }

    std::sort(triggers.begin(), triggers.end(), [](const Trigger& a, const Trigger& b) { return a.sample < b.sample; });
}

void PlaybackContext::renderSubRange(const Modifiers::RenderResult& r, int first, int count, double end,
                                     bool rising)
{
    if (count <= 0)
        return;
    renderRange(r, first, count, end, rising);
    Audio::Midi::takeEvents(output, rangeOutput, first);
}

int PlaybackContext::sampleOf(double x) const
{
    const int first = firstPosition;
    const int m = numPositions;
    // Read once: each read of a looping slot's position wraps it again.
    const double firstAt = positionOf(first);
    if (!(x > firstAt))
        return 0;
    if (ascending)
    {
        // The first position above x lies in [lo, hi] (hi = m: none). The
        // positions step by about the beats per sample: the search starts
        // where that puts x and widens from there.
        int lo = 1, hi = m;
        if (m > 1)
        {
            const double guess = (x - firstAt) / currentRange->state->beatsPerSample;
            const int g = guess >= 0.0 && guess < (double) m ? std::clamp((int) guess + 1, 1, m - 1) : m - 1;
            if (x < positionOf(first + g))
            {
                hi = g;
                for (int d = 1; g - d >= lo; d *= 2)
                {
                    if (!(x < positionOf(first + g - d)))
                    {
                        lo = g - d + 1;
                        break;
                    }
                    hi = g - d;
                }
            }
            else
            {
                lo = g + 1;
                for (int d = 1; g + d < hi; d *= 2)
                {
                    if (x < positionOf(first + g + d))
                    {
                        hi = g + d;
                        break;
                    }
                    lo = g + d + 1;
                }
            }
        }
        while (lo < hi)
        {
            const int mid = lo + (hi - lo) / 2;
            if (x < positionOf(first + mid))
                hi = mid;
            else
                lo = mid + 1;
        }
        return std::clamp(lo - 1, 0, m - 1);
    }
    for (int i = 0; i + 1 < m; ++i)
    {
        const double p = positionOf(first + i), next = positionOf(first + i + 1);
        if ((p <= x && x < std::max(next, p)) || (next <= p && x == p))
            return i;
    }
    return m - 1;
}

void PlaybackContext::addMessage(std::uint8_t status, int note, std::uint8_t velocity, int sample)
{
    pending.push_back({sample, {status, (std::uint8_t)(note & 0x7F), velocity}});
}

void PlaybackContext::addNoteOff(int channelIndex, int note, int sample)
{
    addMessage((std::uint8_t)(0x80 | std::clamp(channelIndex, 0, numChannels - 1)), note, 0, sample);
}

void PlaybackContext::startNote(const NoteEvent& e, int channelIndex, int note, int sample)
{
    auto& slot = (*notes)[(size_t) channelIndex][(size_t) note];
    if (slot.state != NoteState::off)
        addNoteOff(channelIndex, note, sample);
    else
    {
        ++numSounding;
        markSounding(channelIndex, note, true);
    }

    if (e.chance >= random.nextFloat())
        addMessage((std::uint8_t)(0x90 | channelIndex), note, midiVelocity(e, random.nextFloat()), sample);
    // A note whose chance failed still counts as sounding: it gets its
    // note-off at the event's end like any other.
    slot.state = NoteState::on;
    slot.channelIndex = channelIndex;
}

void PlaybackContext::flushPending()
{
    // Within one sample a note-off goes before the note-ons of other notes,
    // but never before a note-on of its own note (a note of no length).
    rangeOutput.clear();
    const auto isOn = [](const Pending& m) { return (m.bytes[0] & 0xF0) == 0x90; };
    const auto sameNote = [](const Pending& a, const Pending& b)
    { return (a.bytes[0] & 0x0F) == (b.bytes[0] & 0x0F) && a.bytes[1] == b.bytes[1]; };
    // A message at or after every one added so far goes to the end, where
    // addEvent would put it, without its search.
    int latest = std::numeric_limits<int>::min();
    const auto add = [&](const Pending& m)
    {
        if (m.sample >= latest)
            Audio::Midi::appendEvent(rangeOutput, m.bytes, 3, m.sample);
        else
            rangeOutput.addEvent(m.bytes, 3, m.sample);
        latest = std::max(latest, m.sample);
    };

    for (size_t from = 0; from < pending.size();)
    {
        size_t to = from + 1;
        bool anyOn = isOn(pending[from]);
        for (; to < pending.size() && pending[to].sample == pending[from].sample; ++to)
            anyOn = anyOn || isOn(pending[to]);
        if (!anyOn)
        {
            for (size_t i = from; i < to; ++i)
                add(pending[i]);
        }
        else
        {
            const auto movesAhead = [&](size_t i)
            {
                if (isOn(pending[i]))
                    return false;
                for (size_t k = from; k < i; ++k)
                    if (isOn(pending[k]) && sameNote(pending[k], pending[i]))
                        return false;
                return true;
            };
            for (size_t i = from; i < to; ++i)
                if (movesAhead(i))
                    add(pending[i]);
            for (size_t i = from; i < to; ++i)
                if (!movesAhead(i))
                    add(pending[i]);
        }
        from = to;
    }
    pending.clear();
}

void PlaybackContext::renderRange(const Modifiers::RenderResult& r, int firstInRange, int m, double endGiven,
                                  bool rising)
{
    pending.clear();
    firstPosition = firstInRange;
    numPositions = m;
    ascending = rising;

    const double start = positionOf(firstInRange);
    const double end = std::max(endGiven, start);
    // A block can hold whole passes of a short loop, whose starts need not
    // lie below the one before: the count of whole loops tells a new pass.
    const double pass = passOf(firstInRange);
    const bool movedBack = start < lastPosition || pass > lastPass;

    // Moving backwards (every loop wrap) and starting a new slot end every note.
    if (movedBack || endNotesAtNextRange)
    {
        endNotesAtNextRange = false;
        ++passNumber; // every earlier end is forgotten
        forSounding([&](int c, int k, NoteSlot& slot) {
            addNoteOff(c, k, 0);
            switchOff(c, k, slot);
        });
    }
    lastPosition = start;
    lastPass = pass;

    activeEvents.clear();
    const auto take = [&](int i)
    {
        const auto& e = r.events[(size_t) i];
        const int c = e.event.channel;
        const int k = e.event.noteNum;
        // Channels and notes outside MIDI's ranges have no place to sound.
        if (e.enabled && c >= 1 && c <= numChannels && k >= 0 && k < numNotes &&
            overlaps(e.time.start, e.time.length, start, end))
            activeEvents.push_back(i);
    };
    if (r.isIndexed())
    {
        // An event reaches the sub-range only if it starts before its end,
        // and at or after its start or early enough that its length (at
        // most the longest) ends past it. Both hold for a run of the sorted
        // starts (s + longest rounds upwards with s); events of equal start
        // come in any order, which the sort by time below makes no matter.
        const auto& ix = r.byStart;
        const auto* first = ix.starts.data();
        const auto* last = first + ix.starts.size();
        const double longest = ix.longest;
        const auto* from = std::partition_point(first, last, [&](double s) { return !(s >= start || s + longest > start); });
        for (const auto* s = from; s != last && *s < end; ++s)
            take(ix.events[(size_t) (s - first)]);
    }
    else
    {
        for (int i = 0; i < (int) r.events.size(); ++i)
            take(i);
    }
    activeMarkers.clear();
    for (int i = 0; i < (int) r.markers.size(); ++i)
    {
        const auto& marker = r.markers[(size_t) i];
        if (marker.active && overlaps(marker.start, marker.length, start, end))
            activeMarkers.push_back(i);
    }

    // Notes still held by an event of this sub-range are seen; the others
    // stop at its first sample, before anything starts there.
    for (int i : activeEvents)
    {
        const auto& e = r.events[(size_t) i].event;
        auto& slot = (*notes)[(size_t) (e.channel - 1)][(size_t) e.noteNum];
        if (slot.state == NoteState::unseen)
            slot.state = NoteState::on;
    }
    forSounding([&](int c, int k, NoteSlot& slot) {
        if (slot.state == NoteState::unseen)
        {
            addNoteOff(slot.channelIndex, k, 0);
            switchOff(c, k, slot);
        }
    });

    // Starts and ends in time order, so that which end of two overlapping
    // events on one note comes first does not depend on where a block ends.
    // At one time ends go first, then starts; the end of an event of no
    // length follows its start.
    occurrences.clear();
    for (int i : activeEvents)
    {
        const auto& t = r.events[(size_t) i].time;
        const double x = t.start;
        if (start <= x && x < end)
            occurrences.push_back({x, 1, i, Occurrence::start});
        else
            occurrences.push_back({start, 1, i, Occurrence::resume});
        const double eventEnd = x + t.length;
        if (start <= eventEnd && eventEnd < end)
            occurrences.push_back({eventEnd, eventEnd > x ? 0 : 2, i, Occurrence::end});
    }
    const auto before = [](const Occurrence& a, const Occurrence& b)
    {
        if (a.time != b.time)
            return a.time < b.time;
        if (a.phase != b.phase)
            return a.phase < b.phase;
        return a.index < b.index;
    };
    // No two occurrences are alike (an event's two have other phases), so
    // there is one order; most sub-ranges hold only resumes, taken in it.
    if (!std::is_sorted(occurrences.begin(), occurrences.end(), before))
        std::sort(occurrences.begin(), occurrences.end(), before);

    for (const auto& o : occurrences)
    {
        const auto& timed = r.events[(size_t) o.index];
        const auto& e = timed.event;
        const int c = e.channel - 1;
        const int k = e.noteNum;
        auto& slot = (*notes)[(size_t) c][(size_t) k];
        switch (o.kind)
        {
        case Occurrence::start:
            startNote(e, c, k, sampleOf(o.time));
            break;
        case Occurrence::resume:
            // Began before this sub-range and is not sounding: it starts at
            // once, unless another event's end cut it after it began.
            if (slot.state == NoteState::off && !(slot.endedInPass == passNumber && timed.time.start < slot.endedAt))
                startNote(e, c, k, 0);
            break;
        case Occurrence::end:
            if (slot.state != NoteState::off)
            {
                addNoteOff(c, k, sampleOf(o.time));
                slot.endedAt = o.time;
                slot.endedInPass = passNumber;
                switchOff(c, k, slot);
            }
            break;
        }
    }
    flushPending();

    forSounding([](int, int, NoteSlot& slot) {
        if (slot.state == NoteState::on)
            slot.state = NoteState::unseen;
    });

    // The switch marker fires once where its start passes: inside the
    // sub-range, or at its first sample when a new pass began beyond it.
    for (const auto& marker : r.auxMarkers)
    {
        auto* data = marker.patternData.get();
        if (data == nullptr || data->triggered)
            continue;
        const bool inside = start <= marker.start && marker.start < end;
        const bool passedAtWrap =
            movedBack && marker.start <= start && start < marker.start + std::max(marker.length, 0.0);
        if (!inside && !passedAtWrap)
            continue;
        data->triggered = true;
        const int at = sampleOf(std::max(start, marker.start));
        const double host = currentRange->positionAt(firstInRange + at);
        triggers.push_back({data->pattern, firstInRange + at, marker.start, host - (positionOf(firstInRange + at) - marker.start)});
    }

    const bool playing = transport.isPlaying();
    for (const auto& marker : playingMarkers)
    {
        const bool stillOn =
            playing && marker.start < end && std::max(marker.start + marker.length, marker.start) > start;
        if (!stillOn && marker.playHead != nullptr)
            marker.playHead->state.exchange(NoteState::off);
    }
    playingMarkers.clear();
    for (int i : activeMarkers)
    {
        const auto& marker = r.markers[(size_t) i];
        if (marker.playHead != nullptr)
        {
            marker.playHead->state.exchange(NoteState::on);
            marker.playHead->position.exchange(marker.length > 0.0 ? (end - marker.start) / marker.length : 0.0);
        }
        playingMarkers.push_back(marker);
    }
}

void PlaybackContext::releaseAllNotes(juce::MidiBuffer& buffer, int sample)
{
    forSounding([&](int, int k, NoteSlot& slot) {
        const std::uint8_t bytes[3] = {(std::uint8_t)(0x80 | slot.channelIndex), (std::uint8_t) k, 0};
        buffer.addEvent(bytes, 3, sample);
        slot.state = NoteState::off;
    });
    sounding.fill(0);
    numSounding = 0;
}

int PlaybackContext::getNumSoundingNotes() const
{
    return numSounding;
}
} // namespace TQ::Sequencer
