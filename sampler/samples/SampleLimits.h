#pragma once

// The largest audio the sampler takes from outside: a file, an embedded sample
// or the audio stored inside a document. Sizes come from headers that nobody
// checked, so anything beyond these is refused before a frame is allocated
// (about 3.8 minutes at 44.1 kHz, 80 MB as two float channels).

#include <juce_core/juce_core.h>

namespace TQ::Audio::Sampler::Limits
{
inline constexpr int maxFrames = 10'000'000;
inline constexpr int maxChannels = 8;

// Whether audio of this shape may be decoded (a length of 0 may).
inline bool accepts(juce::int64 frames, juce::int64 channels) noexcept
{
    return frames >= 0 && frames <= maxFrames && channels > 0 && channels <= maxChannels;
}
} // namespace TQ::Audio::Sampler::Limits
