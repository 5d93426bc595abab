#pragma once

// The step randomizer: fills the steps of one beat by chance within the
// ranges the user sets on the randomizer screens (how many slices, which
// steps sound, which drums and how loud). The settings live in the
// randomizer preset and are saved with it.
//
// Message thread only.

#include "foundation/serializing/Reflector.h"
#include "plugin/parameters/Connector.h"
#include "sequencer/steps/StepPulseSequencer.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace TQ::Sequencer::Modifiers
{
class StepRandomize
{
public:
    // Randomizes the beat's steps and notifies its broadcaster, drawing from
    // a juce::Random seeded afresh for this call.
    void randomize(StepPulseSequencer& sequencer);

    // The same with the draws taken from the given source, in the order the
    // algorithm names them (tests seed it).
    void randomize(StepPulseSequencer& sequencer, juce::Random& random);

    // Appends the slice counts of the current page (9 a page) that are not
    // in possibleSlices yet; a page beyond the five of 1…45 adds nothing.
    void addPageSlices();

    // Percent parameters over spacing (−100…100 %, 0.5 shown as 0 %) and the
    // trigger chance (0…100 %), for the randomizer screens.
    Parameters::Connector createSpacingParam();
    Parameters::Connector createTriggerChanceParam();

    // The settings under their keys; the lists as elements "slice" and "note"
    // with an int "value" each. A loaded slice count outside 1…45 or drum
    // outside 0…15 is left out (as is a repeat), velocities are kept within
    // 0…1 and the range's end is raised to its start.
    void reflect(Reflector& r);

    float triggerChance = 0.5f;
    bool noteOnOff = true;
    bool onlyFillEmpty = false;
    bool slice = true;
    std::vector<int> possibleSlices{2, 4, 8};
    bool noteNumbers = true;
    std::vector<int> possibleNotes; // drum indices; the note is 36 + index
    bool velocity = true;
    juce::Range<float> velocityRange{0.0f, 1.0f};
    // 0.5 is neutral; above it a step after a sounding step is less likely
    // to sound, below it more likely.
    float spacing = 0.5f;
    int currentPage = 0;
    // The last on/off draw, carried from step to step and call to call; not saved.
    bool lastOn = false;
};
} // namespace TQ::Sequencer::Modifiers
