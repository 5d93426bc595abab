#pragma once

// Live playback of the playback slots on the audio thread. Two note players
// work side by side: the quantize player plays a clock slot whose loop is the
// switch grid and reports when a queued pattern switch is due; the slot
// player plays the current slot and carries out the switches, from the very
// sample at which the grid line passes. The controller owns both and the
// switch they share, and runs the processor's live block:
//
//     // prepareToPlay
//     controller.prepare(sampleRate, maximumBlockSize);
//     // processBlock, after TransportControl::syncWithPlayHead:
//     auto block = Audio::TransportSegment::wholeBlock(transportState);
//     controller.takeRequest(transportState.isPlaying(), slots);
//     if (slots.live->enable.load())
//         controller.renderLiveBlock(block, slots, sequencerMidi, otherNotes);
//
// where `slots` is the processor's newest snapshot, `sequencerMidi` holds the
// host's notes that no pad took and receives the sequencer's notes, and
// `otherNotes` receives the live note queue's messages.
//
// Threads: audio thread only, never touched by the message thread. The
// LiveSlots fields are changed by atomic exchange. The switch data and the
// players' play-head writes are shared through objects the garbage
// collector releases on the message thread.

#include "sequencer/playback/PlaybackContext.h"
#include "sequencer/playback/PlaybackSlots.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

namespace TQ::Sequencer
{
class PlaybackContextPair
{
public:
    PlaybackContextPair();
    // Both players draw from generators seeded from this seed.
    explicit PlaybackContextPair(juce::int64 seed);

    void prepare(double sampleRate, int maxBlockSize);

    // Plays the current slot for the range into `output`, switching slots at
    // the samples where the quantize slot's switch marker passes.
    void renderBlock(const Audio::TransportSegment& range, PlaybackSlots& slots, const PlaybackSlot& quantizeSlot);

    // Plays the current slot from sample `first` to `end` of the range (an
    // index beyond the slots falls back to the last slot and cancels
    // requests; no slots play nothing) and appends its messages to
    // `output` (the slot player's own output may be left empty: taken
    // whole). Returns the number of samples played.
    int renderCurrentSlot(const Audio::TransportSegment& range, PlaybackSlots& slots, int first, int end);

    juce::MidiBuffer output;
    PlaybackContext quantizePlayer;
    PlaybackContext slotPlayer;

private:
    // Played when the list has no slots, so that sounding notes stop.
    PlaybackSlot silentSlot;
};

class PatternController
{
public:
    PatternController();
    explicit PatternController(juce::int64 seed);
    virtual ~PatternController() = default;

    PatternController(const PatternController&) = delete;
    PatternController& operator=(const PatternController&) = delete;

    // Whether the controller consumes an input message of the sequencer.
    virtual bool accepts(const juce::MidiMessage&) { return false; }
    // Acts on a consumed message, at its place in the block.
    virtual void handle(const juce::MidiMessage&, const Audio::TransportSegment&, PlaybackSlots&) {}

    void prepare(double sampleRate, int maxBlockSize);

    // Selects a pattern: armed for the next grid line while the transport
    // plays, at once while it is stopped.
    void selectPattern(int pattern, bool transportPlaying, PlaybackSlots& slots);

    // Turns the live slots' pending request, if any, into a selection.
    void takeRequest(bool transportPlaying, PlaybackSlots& slots);

    // The live block while sequencer playback is on: a jump disarms a queued
    // switch; the grid follows the live slots' quantize; the note queue goes
    // to otherNotes at sample 0; the block is cut at every input message the
    // controller accepts, each piece rendered by the players; finally the
    // players' notes replace the sequencer input in sequencerMidi.
    void renderLiveBlock(const Audio::TransportSegment& block, PlaybackSlots& slots, juce::MidiBuffer& sequencerMidi,
                         juce::MidiBuffer& otherNotes);

    // Note-offs at the sample for every note the sequencer left sounding, for
    // the block in which sequencer playback is switched off.
    void stopNotes(juce::MidiBuffer& buffer, int sample);

    PlaybackSlot quantizeSlot;
    std::shared_ptr<PatternData> patternData;
    juce::MidiBuffer input;
    PlaybackContextPair players;
    juce::MidiBuffer blockOutput;
    juce::MidiBuffer spare;

private:
    void init();
    void renderPiece(const Audio::TransportSegment& block, PlaybackSlots& slots, int first, int end);
};
} // namespace TQ::Sequencer
