#pragma once

// A zoom step of a scrolled view: one picture in every state, and a click
// that moves the zoom value by the step, held within 0…1 (no gesture, no undo
// step: zoom changes are not edits).
//
// Threads: message thread.

#include "gui/buttons/ImageToggle.h"
#include "gui/widgets/Widget.h"

#include "plugin/sequencer/ScrollingState.h"

namespace TQ::GUI::Plugins::Tambrix
{
class ZoomButton : public Widget
{
public:
    ZoomButton(Scrolling::ZoomParam& zoom, float step, const juce::String& imageName);
    void resized() override;

    static float stepped(float value, float step) { return juce::jlimit(0.0f, 1.0f, value + step); }

    Buttons::ImageFuncToggle toggle;

private:
    Scrolling::ZoomParam& zoom;
    float step;
};
} // namespace TQ::GUI::Plugins::Tambrix
