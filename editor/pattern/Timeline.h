#pragma once

// The bar and beat lines of a pattern: drawn behind the bar headers (bar
// lines only) and over the lane grid (bar and beat lines). It takes no mouse
// input, so presses reach the headers and circles below, and repaints
// whenever the pattern's bars change.
//
// Threads: message thread.

#include "gui/widgets/Widget.h"
#include "sequencer/time/MusicalTime.h"

namespace TQ::GUI::Plugins::Tambrix
{
class Timeline : public Widget
{
public:
    Timeline(TQ::Sequencer::Modifiers::MusicalTime& time, bool beatLines);
    void paint(juce::Graphics& g) override;

    TQ::Sequencer::Modifiers::MusicalTime& time;
    const bool beatLines;

private:
    Events::Listener listener;
};
} // namespace TQ::GUI::Plugins::Tambrix
