#pragma once

// The kit's master parameters: send-effect levels, master volume, crush,
// compressor, distortion and the master filter group. The list saves
// "Filter" and every parameter here except "DistHighCut", which is neither
// saved nor offered to the host and starts at 0 in every instance.
//
// Threads: as every parameter tree (PadParams.h).

#include "sampler/kit/PadParams.h"

namespace TQ::Audio::DrumSampler
{
class SamplerParams : public ParamList
{
public:
    SamplerParams();

    ParamHolder<juce::AudioParameterBool> multiOut{"MultiOut", "MultiOut", false};
    ParamHolder<PercentVolumeParam> reverb{"Reverb", "Reverb", -100.0f, 6.0f, -18.0f, 6.0f};
    ParamHolder<PercentVolumeParam> delay{"Delay", "Delay", -100.0f, 6.0f, -12.0f, 0.0f};
    ParamHolder<PercentVolumeParam> room{"Room", "Room", -100.0f, 6.0f, -12.0f, 6.0f};
    ParamHolder<juce::AudioParameterFloat> distDrive{"DistDrive", "DistDrive", 0.0f, 1.0f, 0.5f};
    ParamHolder<juce::AudioParameterFloat> distHighCut{"DistHighCut", "DistHighCut", 0.0f, 1.0f, 0.0f};
    ParamHolder<VolumeParameter> master{"Master", "Master", -100.0f, 6.0f, -12.0f, 0.0f};
    ParamHolder<juce::AudioParameterFloat> masterCrush{"MasterCrush", "MasterCrush", 0.0f, 1.0f, 0.0f};
    ParamHolder<juce::AudioParameterFloat> masterComp{"MasterComp", "MasterComp", 0.0f, 1.0f, 0.0f};
    FilterParams filter;
};
} // namespace TQ::Audio::DrumSampler
