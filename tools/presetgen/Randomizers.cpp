/*
 * Builds the list of step-randomizer presets in code, one entry per call of a local helper that
 * hands a fresh settings object to a lambda. A field that a lambda leaves alone keeps its
 * StepRandomize default, so a change to those defaults also changes these presets.
 * writeRandomizers in main.cpp derives each document's id and file name from the entry's name.
 */
#include "Randomizers.h"

#include "Grooves.h"

namespace TQ::PresetGen
{
std::vector<RandomizerRecipe> factoryRandomizers()
{
    std::vector<RandomizerRecipe> presets;
    // Creates the recipe with default settings, lets edit change them in place, then moves it into
    // the list, so presets appear in call order.
    const auto make = [&presets](const char* name, auto&& edit)
    {
        RandomizerRecipe r{name, {}};
        edit(r.settings);
        presets.push_back(std::move(r));
    };

    make("Sparse Hats",
         [](auto& s)
         {
             s.triggerChance = 0.3f;
             s.possibleSlices = {2, 4};
             s.possibleNotes = {hatClosed};
             s.velocityRange = {0.3f, 0.7f};
             s.spacing = 0.65f;
         });
    make("Busy Sixteenths",
         [](auto& s)
         {
             s.triggerChance = 0.7f;
             s.possibleSlices = {4};
             s.noteNumbers = false;
             s.velocityRange = {0.55f, 1.0f};
         });
    make("Triplet Feel",
         [](auto& s)
         {
             s.triggerChance = 0.5f;
             s.possibleSlices = {3, 6};
             s.possibleNotes = {kick, snare, hatClosed};
             s.velocityRange = {0.4f, 0.9f};
         });
    make("Ghost Notes",
         [](auto& s)
         {
             s.triggerChance = 0.4f;
             s.onlyFillEmpty = true;
             s.possibleSlices = {4};
             s.possibleNotes = {snare, rim};
             s.velocityRange = {0.1f, 0.35f};
         });
    make("Glitch Rolls",
         [](auto& s)
         {
             s.triggerChance = 0.6f;
             s.possibleSlices = {8, 12, 16};
             s.possibleNotes = {snare, hatClosed, fx1, fx2};
             s.velocityRange = {0.2f, 1.0f};
             s.spacing = 0.2f;
             s.currentPage = 1;
         });
    return presets;
}
} // namespace TQ::PresetGen
