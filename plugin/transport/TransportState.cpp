#include "plugin/transport/TransportState.h"

#include <algorithm>
#include <cmath>

namespace TQ::Audio
{
namespace
{
constexpr double defaultTempo = 100.0;

// How far (in beats) a block's given start may lie from the anchor's
// prediction and still be taken as the same run. Hosts hand over their
// musical position rounded to their own tick (Ardour to 1/1920 of a quarter,
// others coarser); following each rounded value would move every hit by that
// block's rounding and make a render depend on where the blocks start. One
// tick of 1/960 covers a host that rounds to half that (an error of at most
// half its step); a loop, a locate or a tempo change lies far beyond it. The
// small addition keeps a tie of such a host inside despite the arithmetic.
constexpr double anchorToleranceBeats = 1.0 / 960.0 + 1.0e-9;

} // namespace

TransportState::TransportState()
{
    position.setTimeSignature(juce::AudioPlayHead::TimeSignature{4, 4});
    position.setBpm(defaultTempo);
    position.setIsPlaying(true);
}

double TransportState::anchorTolerance()
{
    return anchorToleranceBeats;
}

void TransportState::computeBeatsPerSample(double tempo)
{
    beatsPerSample = sampleRate > 0.0 ? 1.0 / (sampleRate * 60.0 / tempo) : 0.0;
}

void TransportState::prepare(double newSampleRate, int maxBlockSize)
{
    (void) maxBlockSize;
    sampleRate = newSampleRate;
    computeBeatsPerSample(position.getBpm().orFallback(defaultTempo));
}

double TransportState::continueFromAnchor(double startBeat, std::int64_t samplePosition)
{
    if (anchored && !jumped && wasPlaying && beatsPerSample == anchorBeatsPerSample)
    {
        const double predicted = anchorBeat + (double) (samplePosition - anchorSample) * anchorBeatsPerSample;
        if (std::abs(predicted - startBeat) <= anchorToleranceBeats)
            return predicted;
    }
    anchored = true;
    anchorSample = samplePosition;
    anchorBeat = startBeat;
    anchorBeatsPerSample = beatsPerSample;
    return startBeat;
}

void TransportState::update(juce::AudioPlayHead* host, int numSamples)
{
    numSamples = std::max(0, numSamples);

    if (host != nullptr)
    {
        // Without an answer the stored position already describes this
        // block's start (it was advanced by the previous update).
        if (auto given = host->getPosition())
        {
            position = *given;
            computeBeatsPerSample(position.getBpm().orFallback(defaultTempo));
        }
    }
    else
    {
        position.setTimeInSamples(expectedSamplePosition);
    }

    const bool playing = position.getIsPlaying();
    playingChanged = wasPlaying != playing;

    const std::int64_t p = position.getTimeInSamples().orFallback(0);
    const std::int64_t e = expectedSamplePosition;
    if (forceJump)
        jumped = true;
    else if (playing)
        jumped = p >= e + jumpToleranceSamples || p < e - jumpToleranceSamples;
    else
        jumped = p != e;
    forceJump = false;

    numBlockSamples = numSamples;
    blockStartSample = p;

    double start = position.getPpqPosition().orFallback(0.0);
    if (playing)
    {
        start = continueFromAnchor(start, p);
        positionsMove = true;
        firstFromAnchor = (double) (p - anchorSample);
        // A step of no less than 0 adds up in order (each operation rounds
        // monotonically); finite ends leave every position between finite.
        positionsRise = anchorBeatsPerSample >= 0.0 && std::isfinite(anchorBeatsPerSample)
                        && (numSamples == 0
                            || (std::isfinite(positionAt(0)) && std::isfinite(positionAt(numSamples - 1))));

        expectedSamplePosition = p + numSamples;
        position.setTimeInSamples(expectedSamplePosition);
    }
    else
    {
        anchored = false;
        expectedSamplePosition = p;
        positionsMove = false;
        positionsRise = std::isfinite(start);
    }

    wasPlaying = playing;
    blockStartBeat = start;

    if (playing)
    {
        blockEndBeat = numSamples > 0 ? anchorBeat + (double) (p + numSamples - anchorSample) * anchorBeatsPerSample
                                      : blockStartBeat;
        position.setPpqPosition(blockEndBeat);
    }
    else
    {
        blockEndBeat = blockStartBeat;
    }
}

TransportSegment TransportSegment::wholeBlock(const TransportState& s)
{
    return {s.playingChanged, s.jumped, &s, 0, s.getNumSamples()};
}

TransportSegment TransportSegment::part(int first, int count) const
{
    const int start = startSample + first;
    const bool atBlockStart = start == 0;
    return {atBlockStart && playingChanged, atBlockStart && jumped, state, start, count, silent};
}

double TransportSegment::endPosition() const
{
    const int next = startSample + numSamples;
    if (next < state->getNumSamples())
        return state->positionAt(next);
    return state->blockEndBeat;
}

int TransportSegment::lowerBound(double beat) const noexcept
{
    // std::lower_bound's halving, step for step: the same index whatever
    // the positions.
    int first = 0;
    for (int length = numSamples; length > 0;)
    {
        const int half = length >> 1;
        if (positionAt(first + half) < beat)
        {
            first += half + 1;
            length -= half + 1;
        }
        else
            length = half;
    }
    return first;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> PlayHeadTransportView::getPosition() const
{
    const auto& s = *segment->state;
    auto info = s.position;
    const int k = segment->startSample;
    info.setPpqPosition(k < s.getNumSamples() ? s.positionAt(k) : s.blockEndBeat);
    info.setBpm(s.position.getBpm().orFallback(defaultTempo));
    info.setTimeInSamples(s.blockStartSample + k);
    return info;
}
} // namespace TQ::Audio
