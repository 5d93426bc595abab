#pragma once

// A host's play head for driving a processor in tests and benchmarks: 4/4,
// a tempo, a playing flag and the sample position, which the caller moves on
// after every block it renders while playing. Like some hosts it can round
// the musical position it reports to its own tick (its sample position stays
// exact), and shift it against the sample position: a pre-roll reported at
// sample 0 with a negative position, or a loop that wraps the musical
// position while the sample count runs on. Header only (JUCE's basics).

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace TQ::Test
{
class HostPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying(playing);
        info.setBpm(bpm);
        info.setTimeSignature(TimeSignature{4, 4});
        info.setTimeInSamples(samplePosition);
        info.setTimeInSeconds((double) samplePosition / sampleRate);
        const double ppq = musicalPosition();
        info.setPpqPosition(ppq);
        info.setPpqPositionOfLastBarStart(4.0 * std::floor(ppq / 4.0));
        return info;
    }

    // The exact beat of a sample position, before the shift and rounding.
    double beatOf(juce::int64 sample) const { return (double) sample / sampleRate * bpm / 60.0; }

    double musicalPosition() const
    {
        const double ppq = beatOf(samplePosition) + beatShift;
        return ticksPerQuarter > 0.0 ? std::round(ppq * ticksPerQuarter) / ticksPerQuarter : ppq;
    }

    bool playing = false;
    double bpm = 120.0;
    double sampleRate = 48000.0;
    juce::int64 samplePosition = 0;
    // Beats added to the musical position of every sample position.
    double beatShift = 0.0;
    // The reported musical position is rounded to the nearest 1/ticksPerQuarter
    // of a beat; 0 reports it exactly.
    double ticksPerQuarter = 0.0;
};
} // namespace TQ::Test
