#pragma once

// A host's play head for driving a processor in tests and benchmarks: 4/4,
// a tempo, a playing flag and the sample position, which the caller moves on
// after every block it renders while playing. Header only (JUCE's basics).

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
        const double ppq = (double) samplePosition / sampleRate * bpm / 60.0;
        info.setPpqPosition(ppq);
        info.setPpqPositionOfLastBarStart(4.0 * std::floor(ppq / 4.0));
        return info;
    }

    bool playing = false;
    double bpm = 120.0;
    double sampleRate = 48000.0;
    juce::int64 samplePosition = 0;
};
} // namespace TQ::Test
