#pragma once

// The patterns of the factory presets, written the way a drummer reads a
// grid: one line per lane, one group of characters per beat (the group's
// length is the beat's number of steps), "X" an accent, "x" a normal hit,
// "o" a soft one, "g" a ghost note, "." a rest.

#include "sequencer/lanes/LoopFitter.h"

#include <string>
#include <vector>

namespace TQ::PresetGen
{
// Drum indices of the 16 pads (the note of a step is 36 plus the index).
enum Drum : int
{
    kick = 0,
    snare,
    rim,
    clap,
    hatClosed,
    hatOpen,
    crash1,
    ride,
    crash2,
    tomHi,
    tomMid,
    tomLow,
    shaker,
    triangle,
    fx1,
    fx2
};

struct LaneText
{
    int drum;
    std::string beats; // "x... x... x... x..." : beats separated by blanks
};

struct PatternText
{
    std::vector<LaneText> lanes;
};

// Fills a pattern's container: as many 4/4 bars as the lanes have beats
// (four beats a bar), one lane per line. Throws std::runtime_error when a
// line is malformed or the lanes disagree on their length.
void writePattern(Sequencer::Modifiers::LoopFitter& pattern, const PatternText& text);

struct Groove
{
    juce::String name; // the preset's name and file name
    juce::String folder;
    juce::String kit; // a factory kit's name, or empty for the default kit
    float bpm = 100.0f;
    int swing = 0;                                              // −200…200 %
    int swingRef = 1;                                           // 0: 1/8, 1: 1/4, 2: 1/2
    std::vector<std::pair<juce::String, PatternText>> patterns; // name, content
};

// The tutorial first (the first sound of every new instance), then the
// other factory grooves.
std::vector<Groove> factoryGrooves();
} // namespace TQ::PresetGen
