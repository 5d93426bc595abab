#pragma once

// A look-and-feel whose window resize corner draws nothing.
//
// Threads: message thread.

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Standalone
{
class EmptyResizerLnF : public juce::LookAndFeel_V4
{
public:
    void drawCornerResizer(juce::Graphics&, int, int, bool, bool) override {}
};
} // namespace TQ::GUI::Standalone
