#pragma once

// The factory step-randomizer presets: how dense, which slice counts, which
// drums and how loud the randomize brush paints.

#include "instrument/presets/RandomizerPreset.h"

#include <vector>

namespace TQ::PresetGen
{
struct RandomizerRecipe
{
    juce::String name;
    Sequencer::Modifiers::StepRandomize settings;
};

std::vector<RandomizerRecipe> factoryRandomizers();
} // namespace TQ::PresetGen
