/*
 * Plays one pass of a pattern offline and collects it as a two-track MIDI file. The pattern is
 * rendered with swing into a local slot, and a local transport and player step through it block by
 * block. Each block's notes go through the mapper, then the channel remap, and are stamped in
 * ticks. A last release ends the notes still held. Both writers finish the whole file in memory
 * before they put out the first byte.
 */
#include "sequencer/export/MidiFileExport.h"

#include "sequencer/midi/ChannelRemap.h"
#include "sequencer/playback/PlaybackContext.h"
#include "sequencer/playback/PlaybackSlots.h"

#include "foundation/files/FileHelpers.h"

#include <algorithm>
#include <cmath>

namespace TQ::Sequencer::MidiExport
{
namespace
{
juce::MidiMessageSequence tempoTrack(const Modifiers::Bars& bars, const juce::String& name, double bpm,
                                     double lengthTicks)
{
    juce::MidiMessageSequence track;
    track.addEvent(juce::MidiMessage::textMetaEvent(3, name), 0.0);
    // Microseconds per quarter note: 120 bpm gives 60000 / 120 × 1000 = 500000.
    track.addEvent(juce::MidiMessage::tempoMetaEvent((int) (60000.0 / bpm * 1000.0)), 0.0);
    double start = 0.0;
    for (const auto& bar : bars)
    {
        // The start is counted in quarter notes: after a first bar of length 3 the second
        // signature lies at tick 960 × 3 = 2880.
        track.addEvent(juce::MidiMessage::timeSignatureMetaEvent(bar.num, bar.denum), ticksPerQuarterNote * start);
        start += bar.getLength();
    }
    track.addEvent(juce::MidiMessage::endOfTrack(), lengthTicks);
    return track;
}

void copySwing(const TransportControl& from, TransportControl& to)
{
    const juce::AudioProcessorParameter& swingFrom = *from.swing;
    const juce::AudioProcessorParameter& refFrom = *from.swingRef;
    juce::AudioProcessorParameter& swingTo = *to.swing;
    juce::AudioProcessorParameter& refTo = *to.swingRef;
    swingTo.setValue(swingFrom.getValue());
    refTo.setValue(refFrom.getValue());
}
} // namespace

juce::MidiFile createMidiFile(const Modifiers::LoopFitter& pattern, const juce::String& name, const Settings& settings)
{
    const double bpm = settings.transport.tempo.getTempo();
    const double length = pattern.getLength();
    const double lengthTicks = ticksPerQuarterNote * std::max(0.0, length);

    // The pattern's events container alone: the pattern's own play-head
    // marker has no business in a file.
    PlaybackSlot slot;
    // The cast drops const from the caller's pattern, so nothing that renders through the slot may
    // modify the container; its own render is const.
    slot.clip.setMod(std::make_unique<Modifiers::ModRef>(const_cast<Modifiers::EventsContainer*>(&pattern.container)));
    slot.length = length;

    TransportControl transport;
    // A tempo below 1, or NaN, leaves the new transport at the tempo it starts with.
    if (bpm >= 1.0)
        transport.tempo.setTempo((float) bpm);
    transport.playing = true;
    transport.useInternalClock = true;
    // Must come before the render, which takes its swing from this transport.
    copySwing(settings.transport, transport);
    slot.renderWithSwing(SwingWarp::fromTransport(transport));
    // Nobody watches the export's play heads.
    slot.cache.markers.clear();
    slot.cache.auxMarkers.clear();

    // Read back from the transport, so that the sample positions and the tempo event follow the
    // tempo the player runs at, not the one asked for.
    const double tempo = transport.tempo.getTempo();
    const double samplesPerBeat = exportSampleRate * 60.0 / tempo;
    // Four beats at 120 bpm are 4 × 22050 = 88200 samples, played as ten full blocks and a last
    // one of 6280. A fraction of a sample at the end is dropped.
    const auto totalSamples = (juce::int64) std::max(0.0, std::floor(length * samplesPerBeat));
    const auto ticksOf = [&](juce::int64 sample) { return ticksPerQuarterNote * (double) sample / samplesPerBeat; };

    Audio::TransportState state;
    state.prepare(exportSampleRate, blockSize);
    auto player =
        settings.seed ? std::make_unique<PlaybackContext>(*settings.seed) : std::make_unique<PlaybackContext>();
    player->prepare(exportSampleRate, blockSize);
    // Mapper and remap live across all blocks, because a note may end in a later block than it
    // began in; the final release passes through the same pair.
    Midi::NoteMapper::ActiveNotes mapper;
    Midi::ChannelRemap remap;

    juce::MidiMessageSequence notes;
    notes.addEvent(juce::MidiMessage::textMetaEvent(3, name), 0.0);
    juce::MidiBuffer block;
    const auto addBlock = [&](juce::int64 offset, std::optional<double> atTicks)
    {
        mapper.process(block, settings.mapping);
        remap.process(block, settings.midiChannel);
        for (const auto meta : block)
        {
            auto message = meta.getMessage();
            message.setTimeStamp(atTicks ? *atTicks : ticksOf(offset + meta.samplePosition));
            notes.addEvent(message);
        }
    };

    for (juce::int64 done = 0; done < totalSamples; done += blockSize)
    {
        const int n = (int) std::min<juce::int64>(blockSize, totalSamples - done);
        // There is no host play head, so the internal clock drives the transport. The state must
        // be brought to this block before the segment is made from it.
        transport.syncWithPlayHead(nullptr, state, n);
        player->renderSlotEvents(Audio::TransportSegment::wholeBlock(state), slot.view());
        // addEvents adds to what the buffer holds, so without clearing, the previous block's notes
        // would be written again.
        block.clear();
        block.addEvents(player->output, 0, -1, 0);
        addBlock(done, std::nullopt);
    }

    // One pass only: what still sounds ends with the pattern.
    block.clear();
    player->releaseAllNotes(block, 0);
    // The sample count was rounded down, so the exact end is passed instead of converting it back;
    // the releases then share their tick with the end of the track.
    addBlock(totalSamples, lengthTicks);

    // Needs all notes in place: it links each note-on with its note-off and ends a note that is
    // struck again while still held.
    notes.updateMatchedPairs();
    notes.addEvent(juce::MidiMessage::endOfTrack(), lengthTicks);

    juce::MidiFile file;
    file.setTicksPerQuarterNote(ticksPerQuarterNote);
    file.addTrack(tempoTrack(pattern.container.time.bars, name, tempo, lengthTicks));
    file.addTrack(notes);
    return file;
}

bool writeMidiFile(const Modifiers::LoopFitter& pattern, const juce::String& name, const Settings& settings,
                   juce::OutputStream& out)
{
    return createMidiFile(pattern, name, settings).writeTo(out, 1);
}

bool writeMidiFile(const Modifiers::LoopFitter& pattern, const juce::String& name, const Settings& settings,
                   const juce::File& file)
{
    const auto midi = createMidiFile(pattern, name, settings);
    return Files::replaceFile(file, [&midi](juce::OutputStream& out) { return midi.writeTo(out, 1); });
}
} // namespace TQ::Sequencer::MidiExport
