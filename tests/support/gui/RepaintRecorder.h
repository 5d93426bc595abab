#pragma once

// Set as a component's cached image, records the areas repainted in it and
// in its children (an empty area for a repaint of all of it), and lets each
// repaint go on to the parent.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace TQ::Test
{
struct RepaintRecorder : juce::CachedComponentImage
{
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        areas.push_back({});
        return true;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        areas.push_back(area);
        return true;
    }
    void releaseResources() override {}

    std::vector<juce::Rectangle<int>> areas;
};
} // namespace TQ::Test
