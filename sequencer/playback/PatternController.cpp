/*
 * Cuts each live block at the input messages the controller accepts, and cuts each piece again
 * where the quantize player reports a trigger, so that a slot switch lands on its own sample.
 * Notes travel from the slot player through the pair's output and blockOutput into sequencerMidi,
 * shifted at each step to the enclosing range. The controller and the marker in quantizeSlot share
 * one PatternData: selectPattern arms it by clearing `triggered`, and the quantize player sets the
 * flag when the marker fires.
 */
#include "sequencer/playback/PatternController.h"

#include "sequencer/midi/MidiBuffers.h"

#include "foundation/events/GarbageCollector.h"

#include <algorithm>

namespace TQ::Sequencer
{
namespace
{
// The slot index a pattern number selects among count slots.
int wrapIndex(int pattern, int count)
{
    // The remainder takes the sign of pattern: with 4 slots, 5 gives 1, while -1 stays -1 and
    // becomes 3 below. count must be positive, which callers check first.
    const int r = pattern % count;
    return r < 0 ? r + count : r;
}
} // namespace

PlaybackContextPair::PlaybackContextPair()
{
    output.ensureSize((size_t) PlaybackContext::reservedMidiBytes);
    silentSlot.playing = false;
}

PlaybackContextPair::PlaybackContextPair(juce::int64 seed) : quantizePlayer(seed), slotPlayer(seed + 1)
{
    output.ensureSize((size_t) PlaybackContext::reservedMidiBytes);
    silentSlot.playing = false;
}

void PlaybackContextPair::prepare(double sampleRate, int maxBlockSize)
{
    quantizePlayer.prepare(sampleRate, maxBlockSize);
    slotPlayer.prepare(sampleRate, maxBlockSize);
}

void PlaybackContextPair::renderBlock(const Audio::TransportSegment& range, PlaybackSlots& slots,
                                      const PlaybackSlot& quantizeSlot)
{
    // Its slot time is the host's timeline: the grid lines are multiples of
    // the quantize length.
    quantizePlayer.renderSlotEvents(range, quantizeSlot.view());
    output.clear();

    int sum = 0;
    if (range.isPlaying())
    {
        for (const auto& trigger : quantizePlayer.triggers)
        {
            // A trigger at sample 200 of 512 plays the old slot for 0 to 200, before `current`
            // changes, and the new one for 200 to 512. The lower bound sum keeps stretches from
            // overlapping.
            const int at = std::clamp((int) trigger.sample, sum, range.numSamples);
            sum += renderCurrentSlot(range, slots, sum, at);

            if (auto* live = slots.live.get())
            {
                if (const int count = slots.size(); count > 0)
                    live->current.exchange(wrapIndex(trigger.pattern, count));
                live->queued.exchange(-1);
                live->requested.exchange(-1);
            }
            // The new slot's time 0 lies on the grid line itself.
            slotPlayer.restart = true;
            slotPlayer.restartPosition = trigger.hostPosition;
        }
    }
    // Without triggers this covers the whole range. It also runs while stopped, which lets the
    // slot player end its sounding notes.
    renderCurrentSlot(range, slots, sum, range.numSamples);
}

int PlaybackContextPair::renderCurrentSlot(const Audio::TransportSegment& range, PlaybackSlots& slots, int first,
                                           int end)
{
    // Returning before the player is called leaves a pending restart for the next stretch that has
    // samples.
    if (end - first <= 0)
        return 0;
    const auto part = range.part(first, end - first);

    const PlaybackSlot* slot = &silentSlot;
    if (const int count = slots.size(); count > 0)
    {
        int current = count - 1;
        if (auto* live = slots.live.get())
        {
            current = live->current.load();
            // If the list shrinks from 8 slots to 5 while slot 6 is current, slot 4 takes over.
            if (current >= count)
            {
                current = count - 1;
                live->current.exchange(current);
                live->queued.exchange(-1);
                live->requested.exchange(-1);
            }
            else if (current < 0)
            {
                current = 0;
                live->current.exchange(current);
            }
        }
        slot = &slots.slots[(size_t) current];
    }

    slotPlayer.renderSlotEvents(part, slot->view());
    Audio::Midi::takeEvents(output, slotPlayer.output, first);
    return end - first;
}

PatternController::PatternController()
{
    init();
}

PatternController::PatternController(juce::int64 seed) : players(seed)
{
    init();
}

void PatternController::init()
{
    patternData = std::make_shared<PatternData>();
    if (auto* collector = Events::GarbageCollector::getInstance())
        collector->add(patternData);

    quantizeSlot.length = LiveSlots::defaultQuantize;
    quantizeSlot.cache.length = LiveSlots::defaultQuantize;
    Modifiers::PlayingMarker marker;
    marker.start = 0.0;
    // Spanning the whole loop lets the marker fire even when no sample hits the grid line: with a
    // 4-beat loop, a wrap landing at 0.01 still lies within 0 to 4.
    marker.length = LiveSlots::defaultQuantize;
    marker.active = true;
    marker.patternData = patternData;
    quantizeSlot.cache.auxMarkers.push_back(marker);

    for (auto* buffer : {&input, &blockOutput, &spare})
        buffer->ensureSize((size_t) PlaybackContext::reservedMidiBytes);
}

void PatternController::prepare(double sampleRate, int maxBlockSize)
{
    players.prepare(sampleRate, maxBlockSize);
}

void PatternController::selectPattern(int pattern, bool transportPlaying, PlaybackSlots& slots)
{
    auto* live = slots.live.get();
    if (live == nullptr)
        return;
    // Kept unwrapped; the index is wrapped against the slot count at the moment of the switch.
    patternData->pattern = pattern;
    if (transportPlaying)
    {
        patternData->triggered = false;
        live->queued.exchange(pattern);
        return;
    }
    if (const int count = slots.size(); count > 0)
        live->current.exchange(wrapIndex(pattern, count));
    live->queued.exchange(-1);
    live->requested.exchange(-1);
    // Disarms a switch left from playback, which would otherwise fire once the transport runs
    // again.
    patternData->triggered = true;
}

void PatternController::takeRequest(bool transportPlaying, PlaybackSlots& slots)
{
    auto* live = slots.live.get();
    if (live == nullptr)
        return;
    const int requested = live->requested.load();
    if (requested < 0)
        return;
    selectPattern(requested, transportPlaying, slots);
    // While playing, selectPattern leaves the request set; uncleared, it would arm the same switch
    // again in each block.
    live->requested.exchange(-1);
}

void PatternController::renderPiece(const Audio::TransportSegment& block, PlaybackSlots& slots, int first, int end)
{
    if (end <= first)
        return;
    players.renderBlock(block.part(first, end - first), slots, quantizeSlot);
    Audio::Midi::takeEvents(blockOutput, players.output, first);
}

void PatternController::renderLiveBlock(const Audio::TransportSegment& block, PlaybackSlots& slots,
                                        juce::MidiBuffer& sequencerMidi, juce::MidiBuffer& otherNotes)
{
    auto* live = slots.live.get();
    if (live == nullptr)
        return;

    if (block.jumped)
    {
        patternData->triggered = true;
        // Messages queued before the jump are discarded, not played.
        live->noteQueue.tryDrain([](const juce::MidiMessage&) {});
        live->queued.exchange(-1);
    }

    const double quantize = live->quantize.load();
    quantizeSlot.length = quantize;
    quantizeSlot.cache.length = quantize;
    // The marker must keep spanning the loop as the grid changes; init() created this element.
    quantizeSlot.cache.auxMarkers[0].length = quantize;

    live->noteQueue.tryDrainInto(otherNotes, 0);

    // sequencerMidi is overwritten at the end, so input messages that are not accepted are
    // dropped.
    Audio::Midi::copyBuffer(input, sequencerMidi);
    blockOutput.clear();
    int pieceStart = 0;
    for (const auto meta : input)
    {
        const auto message = meta.getMessage();
        if (!accepts(message))
            continue;
        const int at = std::clamp(meta.samplePosition, pieceStart, block.numSamples);
        // Rendering up to the message first means that handling it affects only later samples.
        renderPiece(block, slots, pieceStart, at);
        handle(message, block, slots);
        pieceStart = at;
    }
    renderPiece(block, slots, pieceStart, block.numSamples);
    Audio::Midi::copyBuffer(sequencerMidi, blockOutput);
}

void PatternController::stopNotes(juce::MidiBuffer& buffer, int sample)
{
    // The quantize slot holds a marker and no events, so only the slot player can have notes
    // sounding.
    players.slotPlayer.releaseAllNotes(buffer, sample);
}
} // namespace TQ::Sequencer
