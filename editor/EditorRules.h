#pragma once

// The decisions the editor and its main views make, kept apart from the
// components so that they can be checked without drawing: which colour and
// layout files an editor loads, the drum colours of the drum-pointer
// pictures, which pattern a new lane goes into, which panel the bottom of
// the desktop view shows and when the master module is dimmed.
//
// Threads: any; pure functions.

#include <juce_core/juce_core.h>

#include <vector>

namespace TQ::Sequencer
{
struct LiveSlots;
}

namespace TQ::GUI::Plugins::Tambrix
{
// "DarkModeColors.json" in dark mode (also in the tablet layout), else
// "MobileColors.json" in the tablet layout, else "Colors.json".
const char* getColourFile(bool darkMode, bool tablet);

// The layout files of a layout, in loading order (an entry that several of
// them define takes the values of the last). The tablet layout's last two
// follow its screen: the pattern screen's overlays and kit, or the sounds
// screen's.
std::vector<juce::String> getLayoutFiles(bool tablet, bool patternScreen);

static constexpr int numDrumPointers = 16;
// "DrumPointer 0" … "DrumPointer 15".
juce::String getDrumPointerName(int drum);
// The colour id of the drum ("KickColor" … "FX2Color"); empty outside 0 … 15.
const char* getDrumColourId(int drum);

// The pattern being edited: the one asked for while a request is pending, the
// chained one being worked on in multi-sequence mode, else the playing one;
// kept within the list (0 for an empty list).
int getEditedPatternIndex(const Sequencer::LiveSlots& live, int numPatterns);

// What the bottom panel of the desktop view shows for the brush in effect.
enum class BottomPanel
{
    sounds,
    randomizer
};
BottomPanel getBottomPanel(int brushInEffect);

// The master module is dimmed while the sampler stage runs and the master
// stage is off.
bool isMasterDimmed(bool samplerOn, bool masterOn);
} // namespace TQ::GUI::Plugins::Tambrix
