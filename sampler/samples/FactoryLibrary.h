#pragma once

// Facts about the embedded factory sample library that code relies on. The
// library itself is synthesised at build time (tools/samplegen) and embedded
// under the resource category below; the catalogue groups it by file name.

namespace TQ::Audio::DrumSampler::FactoryLibrary
{
// The resource category the factory samples are registered under.
inline constexpr const char* category = "TambrixFactorySamples";

// The kick body the default kick pad plays on its first layer, in place of the
// first entry of "BD-Body".
inline constexpr const char* kickBodyFileName = "SRC-Tbx_INST-BD_TYPE-Body_KIT-1_NAME-Warm.flac";
} // namespace TQ::Audio::DrumSampler::FactoryLibrary
