#pragma once

// The pattern views' decisions as plain functions, so that they are tested
// without drawing: which pattern a view shows, the size modes of bar headers
// and lane boxes, where the timelines draw their lines, where a scroll
// thumb lies, what the wheel over the lane column moves, the quantize
// choices and the name of an exported MIDI file.
//
// Threads: any (pure functions).

#include "sequencer/time/MusicalTime.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

namespace TQ::Sequencer
{
struct LiveSlots;
}

namespace TQ::GUI::Plugins::Tambrix::PatternViews
{
// The pattern the module, the bars page and the new-lane button work on: in
// multi-sequence mode the chained pattern being edited, otherwise the playing
// slot; always within 0 … count - 1 (0 for an empty list), negative values
// included.
int getShownPatternIndex(const TQ::Sequencer::LiveSlots& live, int count);

// Header size modes (0 buttons and divider, 1 divider, 2 stacked numbers, 3
// numbers only, invisible) by the header's width against the reference width.
int getHeaderSizeMode(float width, float referenceWidth, bool tablet);
// Lane box size modes (0 full, 1 semi, 2 mini, 3 solo and mute side by side)
// by the box's height against the reference height.
int getLaneSizeMode(float height, float referenceHeight, bool tablet);

// One line of a timeline: its centre as a share of the width.
struct TimelineLine
{
    double position = 0.0;
    bool bar = true;
};
// A bar line at every bar's start and one closing line; with beat lines also
// one line at every further beat of each bar. No bars: one line at 0.
std::vector<TimelineLine> getTimelineLines(const TQ::Sequencer::Modifiers::Bars& bars, bool beatLines);
// Every bar's share of the pattern length (all zero for a pattern of no
// length).
std::vector<double> getBarFractions(const TQ::Sequencer::Modifiers::Bars& bars);
// The width of a timeline's lines: 1 % of the reference width at most.
float getTimelineLineWidth(float width, float referenceWidth);

// A scroll thumb inside its bar, relative (0..1 per axis): as long as the
// share of the content in view, moved along by the scroll position
// (vertically: position 1 at the top).
juce::Rectangle<float> getThumbArea(bool horizontal, float zoomFactor, float position);

// Brushes that act on a whole lane from its box: slice count, rotate both
// ways, mirror, randomize, fill.
bool isLaneBrush(int brush);

// What one wheel move over the lane column changes: with Alt the vertical
// wheel scrolls across; Ctrl sends the steps to the zooms (the caller
// chooses by the modifier).
struct WheelSteps
{
    float horizontal = 0.0f;
    float vertical = 0.0f;
};
WheelSteps getWheelSteps(float deltaX, float deltaY, bool alt);

// The quantize grids offered, in menu order, with their texts.
struct QuantizeChoice
{
    double beats;
    const char* text;
};
const std::array<QuantizeChoice, 6>& getQuantizeChoices();
// Whether the stored grid is that choice.
bool isQuantizeChoice(double stored, double choice);

// The file name an exported pattern gets: the name with slashes and
// backslashes made hyphens, then ".mid". A name that leaves nothing usable
// (empty, only dots) becomes "Pattern.mid", so the file never names a folder.
juce::String getExportFileName(const juce::String& patternName);
} // namespace TQ::GUI::Plugins::Tambrix::PatternViews
