#pragma once

// The instrument's audio processor, the object a plug-in host or the
// standalone program creates. For its whole life it owns the State (through
// the processor family), the drum sampler with its streaming thread, the
// transport state, the pattern controller that plays the sequencer, and the
// ring of sequencer snapshots.
//
// One host block: the transport follows the host's play head (or the own
// clock), the pads take their notes from the note mapping, the host's notes
// are split into notes for the pads and notes for the sequencer path, the
// sequencer plays (note-ons from 60 upwards select patterns in live mode),
// the editor's notes join, the sampler renders every pad, the strips route
// each pad to the main output or to its own output bus, the send and master
// stages run, and the balanced note stream leaves as the MIDI output, moved
// to the chosen channel. A host block larger than the prepared size is played
// in pieces of the prepared size.
//
// Threads:
// - Construction, destruction and the sequencer listener run on the message
//   thread, or on a host's thread that holds the message manager's lock for
//   them (a Linux VST3 host creates and deletes plug-ins on its own thread
//   while JUCE's message thread runs): the first base takes it.
// - prepareToPlay and processBlock run on the audio thread; prepareToPlay
//   copies the live kit into the pad ring, so it holds the message manager's
//   lock (taken as the guard above takes it). The block reads
//   only what was published to it: the newest pad-list and playback-slot
//   snapshots (taken once per piece), the note mapping, the stage switches,
//   the MIDI channel, mute and solo (atomics), and the parameter values. The
//   only parameters it writes (pad notes, layer volumes) are set without
//   telling listeners or the host, and only when they change.
// - getNameForMidiNoteNumber may run on any thread: it reads the note
//   mapping (atomics) and a copy of the pad names that the message thread
//   refreshes whenever the kit announces a change.
// - After preparation a block neither allocates nor locks (the editor's note
//   queue is skipped for one block when its writer holds it). Only while the
//   host renders offline does a block wait, blocked, for the streaming
//   thread, and only while a playing stream lacks what the next piece reads.

#include "instrument/processor/BlockMidi.h"
#include "instrument/processor/Buses.h"
#include "instrument/processor/MidiMetaSlot.h"
#include "instrument/processor/OffsetPlayHead.h"
#include "instrument/processor/PlaybackSlotsRing.h"
#include "instrument/state/State.h"

#include "foundation/threads/MessageThreadGuard.h"

#include "plugin/midi/NoteMapper.h"
#include "plugin/params/LevelMeterSource.h"
#include "plugin/processor/StateProcessor.h"
#include "plugin/transport/TransportState.h"
#include "sampler/voices/Sampler.h"
#include "sequencer/midi/ChannelRemap.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>

namespace TQ::Audio::Plugins::Tambrix
{
class Processor : private Threads::MessageThreadGuard, public Plugin::Processor<State>
{
public:
    // Mapping record 36 + k gives pad k its note.
    static constexpr int firstPadRecord = 36;
    // The longest an offline block waits for the streaming thread.
    static constexpr int offlineStreamingWaitMs = 200;

    // Standalone program or plug-in, as the plug-in client says.
    Processor();
    // For tests: the buses and behaviour of the standalone program or of a plug-in.
    explicit Processor(bool standaloneProgram);
    ~Processor() override;

    const juce::String getName() const override { return "Tambrix"; }
    void prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using Plugin::Processor<State>::processBlock;
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool supportsMPE() const override { return false; }
    bool isMidiEffect() const override { return false; }
    bool hasEditor() const override { return true; }
    // The generic parameter editor with the State's key bindings.
    juce::AudioProcessorEditor* createEditor() override;

    // The name of the first pad that the note plays; none when no pad does.
    // The channel is ignored. Any thread. (JUCE 7 does not ask processors
    // for note names, so no host calls this yet.)
    std::optional<juce::String> getNameForMidiNoteNumber(int note, int midiChannel) const;

    bool isStandaloneProgram() const noexcept { return standalone; }
    int getPreparedBlockSize() const noexcept { return preparedBlockSize; }
    const LevelMeterSource& getOutputMeter() const noexcept { return outputMeter; }
    DrumSampler::Sampler& getSampler() noexcept { return sampler; }
    MidiMetaSlot& getPatternController() noexcept { return metaSlot; }
    const PlaybackSlotsRing& getSlotsRing() const noexcept { return slotsRing; }
    const Sequencer::PlaybackSlots* getCurrentSlots() const noexcept { return currentSlots; }

private:
    // One piece of at most the prepared size: the channels start at `first`
    // of the host buffer, input holds the piece's events from 0, and the
    // piece's MIDI output is added to `outgoing` moved by first.
    void renderPiece(int first, int numSamples, const juce::MidiBuffer& input, juce::AudioPlayHead* playHead);
    void playSequencer(const TransportSegment& block);
    // The first sample of a playing block at which the sequencer may play:
    // 0, unless the block begins before beat 0.
    static int firstSampleFromZero(const TransportSegment& block);
    // Returns whether squares holds the sums of squares of the main output's
    // two channels as the master left them (the output meter's sums).
    bool renderSampler(DrumSampler::Pads& pads, int numSamples, float (&squares)[2]);
    void syncPadNotes(DrumSampler::Pads& pads);
    // Message thread: every pad's "Note" parameter set to the note its
    // mapping holds, the host told of each that changes.
    void showPadNotes();
    // Message thread, once: the watches below on the pads' host "Note"s.
    void watchPadNotes();
    void takeEditorNotes();
    DrumSampler::MasterStages::Values masterValues() const;
    void setSendLevels();

    // The message thread's side.
    void publishSlots();
    void refreshPadNames();

    const bool standalone;
    Sequencer::PlaybackSlots* sharedSlots = nullptr;
    PlaybackSlotsRing slotsRing;
    Sequencer::PlaybackSlots* currentSlots = nullptr;
    // Whether the sequencer played in the last piece: when it is switched off,
    // what it left sounding is ended.
    bool sequencerWasOn = false;
    Events::Listener seqListener;
    BusRouter busRouter{*this};
    DrumSampler::Sampler sampler;
    TransportState transportState;
    InternalPlayHead internalPlayHead{transportState};
    Midi::NoteMapper::ActiveNotes noteTranslator;
    MidiMetaSlot metaSlot;
    juce::MidiBuffer hostNotes;
    juce::MidiBuffer padNotes;
    Midi::ChannelRemap channelRemap;

    // The block path's own buffers, all reserved at construction.
    juce::MidiBuffer incoming;    // the host's events of the whole block
    juce::MidiBuffer pieceInput;  // one piece's share of them
    juce::MidiBuffer outgoing;    // the MIDI output of the whole block
    juce::MidiBuffer blockMidi;   // one piece's notes for the sampler and the output
    juce::MidiBuffer passThrough; // host notes the sequencer passes on in live mode
    juce::MidiBuffer merged;
    juce::MidiBuffer lateNotes; // a block's notes from beat 0 on, when it begins before it
    BlockMidi::PadNotes currentPadNotes{};
    OffsetPlayHead offsetPlayHead;
    LevelMeterSource outputMeter;
    std::array<float*, 64> pieceChannels{};
    int numPieceChannels = 0;
    int preparedBlockSize = 0;
    double preparedSampleRate = 0.0;

    // What the block path last wrote to a parameter it keeps in step: the
    // normalised value and what the parameter makes of it, so that an
    // unchanged write costs no conversion.
    struct QuietWrite
    {
        const juce::AudioParameterFloat* param = nullptr;
        float normalised = 0.0f;
        float value = 0.0f;
    };
    // Per pad: the layer mix's angle and its sine and cosine, and the two
    // layer volumes they set; the pad's and its first two layers' parameters
    // they were set with (none: not yet), and the parameter count taken
    // before the last block set them.
    struct LayerMixWrite
    {
        std::array<const void*, 3> from{};
        float angle = std::numeric_limits<float>::quiet_NaN();
        float sine = 0.0f, cosine = 0.0f;
        std::array<QuietWrite, 2> volumes;
    };
    std::array<LayerMixWrite, DrumSampler::Pads::numPads> layerMixWrites;
    std::uint32_t layerMixesSetAt = 0;
    // Every pad's strip values as the block path last read them, with the
    // parameter count taken before and each pad's parameters they came from
    // (none: not read): kept while no parameter is written or made.
    struct StripValues
    {
        std::uint32_t writes = 0;
        std::array<const void*, DrumSampler::Sampler::numPads> from{};
        std::array<DrumSampler::PadStrip::Values, DrumSampler::Sampler::numPads> values;
    };
    StripValues stripValues;
    // Each block's views of the strips' scratch buffers, kept so that a block
    // builds none of them.
    std::array<juce::AudioBuffer<float>, DrumSampler::Sampler::numPads> stripViews;

    mutable std::mutex padNamesLock;
    std::array<juce::String, DrumSampler::Pads::numPads> padNames;
    Events::Listener kitListener;
    // After every load of the state (host state, preset, default).
    Events::Listener loadListener;
    // Per pad, what the last piece left in the mapping and the parameter.
    // (And the pad's parameters that held it; the count taken before that piece.)
    struct SyncedNote
    {
        int mapped = -1, held = -1;
        const void* params = nullptr;
    };
    std::array<SyncedNote, DrumSampler::Pads::numPads> syncedNotes;
    std::uint32_t notesSyncedAt = 0;
    // A pad's host "Note" set by the host (or a control) is the pad's mapping
    // at once, so that a state saved before the next block holds it. Called
    // on the thread that sets it; stores one atomic.
    struct PadNoteWatch final : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged(int, float) override;
        void parameterGestureChanged(int, bool) override {}

        juce::AudioProcessorParameter* hosted = nullptr;
        const juce::AudioParameterInt* note = nullptr;
        Atomic<int>* record = nullptr;
    };
    std::array<PadNoteWatch, DrumSampler::Pads::numPads> padNoteWatches;
    // Set by every load: the next piece starts the master's and the sends'
    // ramps at the loaded values instead of gliding from the old ones.
    std::atomic<bool> levelsLoaded{false};
};
} // namespace TQ::Audio::Plugins::Tambrix
