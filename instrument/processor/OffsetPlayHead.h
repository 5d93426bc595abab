#pragma once

// A host play head seen from a later sample of the same block: when the
// processor splits a host block that is larger than it was prepared for, each
// piece after the first asks this for the position at its own first sample.
//
// Threads: the audio thread, for the duration of one piece.

#include <juce_audio_basics/juce_audio_basics.h>

namespace TQ::Audio::Plugins::Tambrix
{
class OffsetPlayHead final : public juce::AudioPlayHead
{
public:
    void set(juce::AudioPlayHead* newHost, int newOffset, double newSampleRate) noexcept
    {
        host = newHost;
        offset = newOffset;
        sampleRate = newSampleRate;
    }

    // The host's position, moved on by the offset while the host plays.
    juce::Optional<PositionInfo> getPosition() const override;

    // The position info moved on by `samples` at `rate` (no change while stopped).
    static PositionInfo advance(PositionInfo info, int samples, double rate);

private:
    juce::AudioPlayHead* host = nullptr;
    int offset = 0;
    double sampleRate = 0.0;
};
} // namespace TQ::Audio::Plugins::Tambrix
