#pragma once

// One note player: turns a rendered playback slot into MIDI note-on and
// note-off messages at sample positions, range by range, on the audio thread.
//
// A range is a TransportSegment: one beat position per sample. The player
// makes the positions relative to the slot's time 0 (`slotStart`), wraps them
// at the slot's length when it loops, and plays every sub-range between
// wraps. A sub-range covers the beats from its first sample's position up to,
// not including, the position of the sample after its last one, so that
// every beat of the timeline belongs to exactly one sample of exactly one
// sub-range: an event at beat x sounds at the last sample whose position is
// at or before x, whatever the block sizes. At one sample, note-offs of notes
// that were sounding come before note-ons; a note that sounds again is first
// switched off.
//
// Threads: audio thread only (the offline MIDI export runs a private player
// on the message thread). Nothing allocates after prepare() in ordinary use:
// the MIDI buffers, the trigger list and the overlap lists are reserved. The
// play heads of the markers are written by atomic exchange for the editor.

#include "plugin/midi/MidiReserve.h"
#include "sequencer/nodes/RenderResult.h"
#include "sequencer/playback/LoopWrap.h"

#include "plugin/transport/TransportState.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace TQ::Sequencer
{
// The pattern a queued switch goes to; `triggered` once the switch has fired
// or was disarmed. Audio thread only.
struct PatternData
{
    std::int32_t pattern = 0;
    bool triggered = false;
};

// What a player reads of a playback slot.
struct SlotView
{
    const Modifiers::RenderResult* cache = nullptr;
    bool playing = true;
    bool looping = true;
    double length = 4.0;
};

class PlaybackContext
{
public:
    static constexpr int numChannels = 16;
    static constexpr int numNotes = 128;
    static constexpr int reservedMidiBytes = TQ::Midi::blockReserveBytes;
    static constexpr std::size_t reservedTriggers = 100;
    static constexpr std::size_t reservedItems = 10000;

    struct Trigger
    {
        std::int32_t pattern = 0;
        // From the range's first sample.
        std::int32_t sample = 0;
        // The switch marker's start, in slot time.
        double position = 0.0;
        // The host beat at which the marker's start passed.
        double hostPosition = 0.0;
    };

    struct NoteSlot
    {
        NoteState state = NoteState::off;
        std::int32_t channelIndex = 0;
        // Slot time at which an event's end last switched the note off, in
        // the pass of that number; an event that began before that is not
        // started again in the same pass.
        double endedAt = 0.0;
        std::uint32_t endedInPass = 0;
    };

    // Draws for chance and velocity from a randomly seeded generator, or
    // from the given seed (the export and tests use the same seed twice).
    PlaybackContext();
    explicit PlaybackContext(juce::int64 seed);

    // Its play head points into it.
    PlaybackContext(const PlaybackContext&) = delete;
    PlaybackContext& operator=(const PlaybackContext&) = delete;

    // Takes the sample rate and block size. Message thread, while no block
    // is rendered.
    void prepare(double sampleRate, int maxBlockSize);

    // Renders the slot for the range into `output` (sample positions from the
    // range's first sample) and `triggers` (sorted by sample).
    void renderSlotEvents(const Audio::TransportSegment& range, const SlotView& slot);

    // Adds a note-off at the sample to the buffer for every sounding note.
    void releaseAllNotes(juce::MidiBuffer& buffer, int sample);
    int getNumSoundingNotes() const;

    bool restart = true;
    double restartPosition = 0.0;
    double slotStart = 0.0;
    Modifiers::RenderResult silence;
    juce::MidiBuffer output;
    std::vector<Trigger> triggers;
    // Whether the slot plays, for the play heads; its positions are unused.
    Audio::TransportState transport;
    Audio::InternalPlayHead transportPlayHead{transport};
    double lastPosition = 0.0;
    // The whole loops before the last sub-range's start (0 when not looping).
    double lastPass = 0.0;
    juce::MidiBuffer rangeOutput;
    // Row channel − 1, column note; a slot leaves or enters "off" only
    // through the player, which keeps `sounding` in step. Out of line (48 kB):
    // the rest of the context, which every block reads, then lies together.
    using NoteTable = std::array<std::array<NoteSlot, numNotes>, numChannels>;
    std::unique_ptr<NoteTable> notes = std::make_unique<NoteTable>();
    std::vector<Modifiers::PlayingMarker> playingMarkers;
    juce::Random random;

private:
    void reserve();
    // rising: every position of the sub-range at or after the one before it.
    void renderSubRange(const Modifiers::RenderResult& r, int first, int count, double end, bool rising);
    void renderRange(const Modifiers::RenderResult& r, int firstInRange, int m, double end, bool rising);
    void startNote(const NoteEvent& e, int channelIndex, int note, int sample);
    void addNoteOff(int channelIndex, int note, int sample);
    void addMessage(std::uint8_t status, int note, std::uint8_t velocity, int sample);
    void flushPending();
    int sampleOf(double x) const;

    void markSounding(int channelIndex, int note, bool on) noexcept
    {
        const int bit = channelIndex * numNotes + note;
        const auto mask = std::uint64_t{1} << (bit % 64);
        auto& word = sounding[(size_t) (bit / 64)];
        word = on ? (word | mask) : (word & ~mask);
    }

    // Every slot that stops sounding goes through here, which keeps the bit
    // set and the count in step with the table.
    void switchOff(int channelIndex, int note, NoteSlot& slot) noexcept
    {
        slot.state = NoteState::off;
        markSounding(channelIndex, note, false);
        --numSounding;
    }

    // f(channel index, note, slot) for every slot not off, row after row,
    // note after note; f may switch the slot off.
    template <class F> void forSounding(F&& f)
    {
        if (numSounding == 0)
            return;
        for (size_t w = 0; w < sounding.size(); ++w)
            for (auto bits = sounding[w]; bits != 0; bits &= bits - 1)
            {
                const int bit = (int) w * 64 + std::countr_zero(bits);
                f(bit / numNotes, bit % numNotes, (*notes)[(size_t) (bit / numNotes)][(size_t) (bit % numNotes)]);
            }
    }

    // The range and sub-range being rendered.
    const Audio::TransportSegment* currentRange = nullptr;
    bool endNotesAtNextRange = false;
    // Notes not off in the table, and the number of the current pass (a new
    // one begins at every backward move).
    int numSounding = 0;
    // One bit for every slot of the table that is not off, in the table's
    // order: the sweeps over sounding notes visit these alone.
    std::array<std::uint64_t, numChannels * numNotes / 64> sounding{};
    std::uint32_t passNumber = 1;
    // The range's positions, made relative to the slot (and wrapped when it
    // loops) as they are read: a block reads a few of them, around its
    // events and where it wraps.
    bool looping = false;
    LoopWrap loop{1.0};
    double loopLength = 1.0;
    // The sub-range: its first sample in the range, its length, and whether
    // its positions are known to rise.
    int firstPosition = 0;
    int numPositions = 0;
    bool ascending = true;

    double positionOf(int i) const noexcept
    {
        const double v = currentRange->positionAt(i) - slotStart;
        return looping ? loop(v) : v;
    }

    // How many whole loops a sample's position lies past the slot's start:
    // the position less its wrapped one is a whole number of loops.
    double passOf(int i) const noexcept
    {
        if (!looping)
            return 0.0;
        const double v = currentRange->positionAt(i) - slotStart;
        return std::nearbyint((v - loop(v)) / loopLength);
    }

    // Indices into the render result of the entries overlapping the sub-range.
    std::vector<int> activeEvents;
    std::vector<int> activeMarkers;

    struct Occurrence
    {
        enum Kind
        {
            start,
            resume,
            end
        };
        double time;
        int phase;
        int index;
        Kind kind;
    };
    std::vector<Occurrence> occurrences;

    // The sub-range's messages before they are put in order.
    struct Pending
    {
        int sample;
        std::uint8_t bytes[3];
    };
    std::vector<Pending> pending;
};
} // namespace TQ::Sequencer
