/*
 * Lays out a caption and a toggle side by side in one row. The toggle is built directly on the
 * flag in the caller's state object, so that object must outlive this component.
 */
#include "standalone/settings/MuteLoopDisplay.h"

#include "gui/base/layout/Layout.h"

namespace TQ::GUI::Standalone
{
MuteLoopDisplay::MuteLoopDisplay(TQ::Standalone::InputMuteState& state)
    : muteState(state), label(juce::String(), "Feedback Loop:"), toggle("Mute audio input", state.shouldMuteInput)
{
    addAndMakeVisible(label);
    addAndMakeVisible(toggle);
}

MuteLoopDisplay::~MuteLoopDisplay() = default;

void MuteLoopDisplay::resized()
{
    if (getNumChildComponents() == 0)
        return;
    juce::FlexBox box;
    box.flexDirection = juce::FlexBox::Direction::row;
    box.flexWrap = juce::FlexBox::Wrap::noWrap;
    box.alignItems = juce::FlexBox::AlignItems::stretch;
    box.justifyContent = juce::FlexBox::JustifyContent::center;
    // Two children get a grow factor of 0.5 each from a zero basis, so they share the width
    // equally whatever their content; the early return avoids dividing by zero.
    const float grow = 1.0f / (float) getNumChildComponents();
    for (auto* child : getChildren())
        box.items.add(juce::FlexItem(*child).withFlex(grow, 1.0f, 0.0f));
    box.performLayout(getLocalBounds().toFloat());
    Utils::applyFlexItemBounds(box);
}
} // namespace TQ::GUI::Standalone
