#pragma once

// The musical position of every sample of an audio block. A TransportState is
// updated once per block from a host play head or from the program's own
// clock; the sequencer then reads one beat position per sample, whether the
// transport runs, and whether the block continues the previous one.
//
// Positions are quarter-note beats. While the transport runs on without a
// jump, the position of a sample is computed from one anchor (a sample count,
// the beat there and the tempo) rather than by adding block lengths one to
// another, so a sample has the very same position whatever the block sizes
// were: the sequencer's note timing does not depend on the host's blocks.
// A host's own position only moves the anchor when it leaves the prediction
// by more than a host rounds its musical position (one tick of 1/960 beat),
// when the tempo changes or when the block is a jump.
//
// Threads: a state belongs to the thread that renders with it (the audio
// thread, or the thread of an offline export with its private instance).
// prepare() runs while no block is rendered. Nothing here is shared: values
// other threads see are published by the transport control through atomics.

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

namespace TQ::Audio
{
struct TransportState
{
    // A block that starts this far (in samples) from where the previous one
    // ended still continues it: up to 29 late or 30 early.
    static constexpr std::int64_t jumpToleranceSamples = 30;

    TransportState();

    // Takes the sample rate; positions, flags and the expected sample
    // position stay as they are.
    void prepare(double newSampleRate, int maxBlockSize);

    // Once per block, before anything reads the state. With no host play head
    // the caller has already written tempo, playing flag and beat position
    // into `position` (the own clock). Allocates nothing.
    void update(juce::AudioPlayHead* host, int numSamples);

    int getNumSamples() const { return numBlockSamples; }
    // The beat of sample i of the block, i in [0, getNumSamples()): made
    // when asked, as a block reads only a few.
    double positionAt(int i) const noexcept
    {
        return positionsMove ? anchorBeat + (firstFromAnchor + (double) i) * anchorBeatsPerSample : blockStartBeat;
    }
    bool isPlaying() const { return position.getIsPlaying(); }

    // The block does not continue the previous one.
    bool jumped = false;
    bool playingChanged = false;
    bool wasPlaying = false;
    double blockStartBeat = 0.0;
    // The position just after the block's last sample: the next block's first
    // position when it continues this one. Equals blockStartBeat while stopped.
    double blockEndBeat = 0.0;
    double sampleRate = 0.0;
    double beatsPerSample = 0.0;
    std::int64_t expectedSamplePosition = 0;
    // Sample position of the block's first sample (the stored position already
    // describes the next block once a playing block is updated).
    std::int64_t blockStartSample = 0;
    // The next update reports a jump; update clears it.
    bool forceJump = false;
    // How far a host's musical position may lie from where the count from
    // the anchor puts it and still continue the run.
    static double anchorTolerance();
    // Every position is finite and at or after the one before it (known
    // from how they are made, without a look at each).
    bool positionsRise = false;
    // The host's copy, or the own clock's. After a playing update it
    // describes the start of the next block.
    juce::AudioPlayHead::PositionInfo position;

private:
    void computeBeatsPerSample(double tempo);
    double continueFromAnchor(double startBeat, std::int64_t samplePosition);

    // Beat of one sample, from which the positions of a continuous run are
    // computed.
    std::int64_t anchorSample = 0;
    double anchorBeat = 0.0;
    double anchorBeatsPerSample = 0.0;
    bool anchored = false;
    // The block's length, whether its positions move on from the anchor
    // (else each is blockStartBeat), and its first sample's distance from
    // the anchor.
    int numBlockSamples = 0;
    bool positionsMove = false;
    double firstFromAnchor = 0.0;
};

// A stretch of the current block. Only the segment that starts the block
// carries its jump and start/stop flags.
struct TransportSegment
{
    bool playingChanged = false;
    bool jumped = false;
    const TransportState* state = nullptr;
    int startSample = 0;
    int numSamples = 0;
    // Played as if stopped, though the transport runs: the part of a block
    // that lies before beat 0 (a host's count-in or pre-roll). Its parts
    // keep it.
    bool silent = false;

    // The segment over the whole block, with the block's flags.
    static TransportSegment wholeBlock(const TransportState& s);

    // The part [first, first + count) of this segment; it carries the flags
    // only when it starts at the block's first sample.
    TransportSegment part(int first, int count) const;

    double positionAt(int i) const noexcept { return state->positionAt(startSample + i); }
    // The position just after the segment's last sample.
    double endPosition() const;
    // The first i in [0, numSamples) whose position is not below beat (or
    // numSamples), found as std::lower_bound finds it.
    int lowerBound(double beat) const noexcept;
    bool isPlaying() const { return !silent && state->isPlaying(); }
};

// A juce play head over a state: its stored position.
class InternalPlayHead : public juce::AudioPlayHead
{
public:
    explicit InternalPlayHead(const TransportState& s) : state(&s) {}

    juce::Optional<PositionInfo> getPosition() const override { return state->position; }

private:
    const TransportState* state;
};

// A juce play head at the first sample of a segment.
class PlayHeadTransportView : public juce::AudioPlayHead
{
public:
    explicit PlayHeadTransportView(const TransportSegment& s) : segment(&s) {}

    juce::Optional<PositionInfo> getPosition() const override;

private:
    const TransportSegment* segment;
};
} // namespace TQ::Audio
