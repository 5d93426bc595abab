#pragma once

// The stand-in of a view whose own class is built with a later part of the
// editor (the toolbar, kit panel, pattern views, sound and randomizer
// panels): its colour with its layout entry's name on it, in the place where
// the real view will be.
//
// Threads: message thread.

#include "gui/widgets/Widget.h"

#include <string>

namespace TQ::GUI::Plugins::Tambrix
{
class Placeholder : public Widget
{
public:
    Placeholder(const juce::String& entryName, const std::string& colourId);
    void paint(juce::Graphics& g) override;

    juce::String entryName;
    std::string colourId;
};
} // namespace TQ::GUI::Plugins::Tambrix
