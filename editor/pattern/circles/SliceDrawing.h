#pragma once

// How one step sector looks, as plain functions the step draws with and the
// tests check: the drum colour of a note, the fill faded by velocity, the
// narrow wedge along the sector's radial edges and its soft shadow (a
// radius-2 stack blur of the wedge), and whether the play position lights
// the step.
//
// Threads: message thread (paint).

#include "gui/assets/AssetScheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace TQ::GUI::Sequencer::Drawing
{
// The colour id of the drum a note plays: notes 36…51 are the 16 drums;
// lower notes take the first, higher ones the last.
const std::string& drumColourId(int note);

// The drum colour at velocity 1, down to its alpha 0x4C at velocity 0.
juce::Colour velocityFill(juce::Colour drum, float velocity);

// Black at 0.3 of full opacity at velocity 0, none at velocity 1.
juce::Colour shadowColour(float velocity);

// The shape whose shadow darkens the sector's radial edges: from the centre
// along both edges to meet at 9 % of the radius on the bisector.
juce::Path makeWedgePath(float w, float h, float start, float length, float inner, float outer);

// Draws the path's shadow in the colour: the path rendered into a mask over
// its bounds grown by 2 pixels, blurred across and then down with weights
// 1 2 3 2 1 / 9 (edge pixels repeated), filled with the colour.
void drawShadow(juce::Graphics& g, const juce::Path& path, juce::Colour colour);

// The mask drawShadow fills, at the mask's origin; a null image when the
// area is under 2 pixels wide or high. For tests.
juce::Image makeShadowMask(const juce::Path& path, juce::Rectangle<int> clip, juce::Point<int>& origin);

// Whether the play position (a fraction of the beat, where the last rendered
// block ended) has entered the step: (start, start + length].
bool isInside(double start, double length, double position);
} // namespace TQ::GUI::Sequencer::Drawing
