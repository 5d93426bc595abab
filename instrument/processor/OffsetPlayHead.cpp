/*
 * Reads the host's position afresh on each call and shifts its sample, second and beat times by
 * the offset; fields the host leaves out stay out.
 */
#include "instrument/processor/OffsetPlayHead.h"

namespace TQ::Audio::Plugins::Tambrix
{
juce::AudioPlayHead::PositionInfo OffsetPlayHead::advance(PositionInfo info, int samples, double rate)
{
    if (!info.getIsPlaying() || samples == 0 || rate <= 0.0)
        return info;
    const double seconds = samples / rate;
    if (const auto t = info.getTimeInSamples())
        info.setTimeInSamples(*t + samples);
    if (const auto t = info.getTimeInSeconds())
        info.setTimeInSeconds(*t + seconds);
    // 480 samples at 48000 Hz are 0.01 s, at 120 bpm 0.02 quarter notes; without a tempo the beat
    // position stays unshifted.
    if (const auto ppq = info.getPpqPosition())
        if (const auto bpm = info.getBpm())
            info.setPpqPosition(*ppq + seconds * *bpm / 60.0);
    return info;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> OffsetPlayHead::getPosition() const
{
    if (host == nullptr)
        return {};
    auto position = host->getPosition();
    if (!position.hasValue())
        return position;
    return advance(*position, offset, sampleRate);
}
} // namespace TQ::Audio::Plugins::Tambrix
