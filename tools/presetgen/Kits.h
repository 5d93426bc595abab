#pragma once

// The factory kits, each a choice of samples from the factory library (by
// category and display name, so that a renamed or missing sample stops the
// build instead of shipping a silent pad) and a few settings that show what
// the pads and the master section can do.

#include "instrument/presets/SamplerPreset.h"

#include <functional>
#include <vector>

namespace TQ::PresetGen
{
struct LayerChoice
{
    juce::String category;
    juce::String sampleName; // the "NAME" field of the factory file
};

struct KitRecipe
{
    juce::String name;
    // Per pad, one or two layers; an empty list keeps the default kit's pad.
    std::vector<std::vector<LayerChoice>> pads;
    // Settings beyond the samples.
    std::function<void(Audio::DrumSampler::SamplerState&)> tweak = [](Audio::DrumSampler::SamplerState&) {};
};

std::vector<KitRecipe> factoryKits();

// Builds the kit: the default kit, then the recipe's samples and settings.
// Throws std::runtime_error for a sample the library does not have.
void applyKit(Audio::Plugins::Tambrix::SamplerPreset& kit, const KitRecipe& recipe);
} // namespace TQ::PresetGen
