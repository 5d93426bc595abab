#pragma once

// The bounds within which the sequencer model keeps whatever it loads. Editing
// never goes beyond them either, so a document the program wrote always loads
// back whole; only documents from elsewhere are cut down to them. They are
// what keeps a hostile file from hanging a render or exhausting memory.

namespace TQ::Sequencer::Limits
{
inline constexpr int minNumerator = 1;
inline constexpr int maxNumerator = 32;

// Denominators the bar parameters offer; a loaded bar with any other reads as
// a quarter.
inline constexpr int fallbackDenominator = 4;
constexpr bool isValidDenominator(int d)
{
    return d == 2 || d == 4 || d == 8 || d == 16;
}

// Steps of one beat (the slice counts of the step display and randomizer).
inline constexpr int minSteps = 1;
inline constexpr int maxSteps = 45;

inline constexpr int maxLanes = 16;
inline constexpr int maxPatterns = 27;

// Bars of one list, and beats of one lane (every bar at its largest numerator).
inline constexpr int maxBars = 256;
inline constexpr int maxBeatsPerLane = maxBars * maxNumerator;

// Drum indices of the kit, and MIDI ranges.
inline constexpr int maxDrumIndex = 15;
inline constexpr int maxNoteNumber = 127;
inline constexpr int minChannel = 1;
inline constexpr int maxChannel = 16;

// How deep child nodes may nest in a loaded document (a clip holding a
// pattern holding clips ...); deeper children are not loaded.
inline constexpr int maxNodeDepth = 24;

// A lane shorter than its pattern is repeated to fill it; these bound the
// repetition of one lane in one render (passes, and events plus markers kept).
inline constexpr int maxLanePasses = 1 << 16;
inline constexpr int maxLaneItems = 1 << 18;
} // namespace TQ::Sequencer::Limits
