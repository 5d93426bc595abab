/*
 * Places the kit and master modules side by side, then corrects the master module so that no gap
 * or overlap is left between them.
 */
#include "editor/mobile/MobileKitMasterHolder.h"

namespace TQ::GUI::Plugins::Tambrix
{
juce::Rectangle<int> buttAgainstKit(juce::Rectangle<int> kit, juce::Rectangle<int> placedMaster)
{
    const int left = kit.getRight();
    // With the kit ending at 600 and the master placed from 580 to 1000, the result starts at 600
    // and is 400 wide.
    return {left, placedMaster.getY(), juce::jmax(0, placedMaster.getRight() - left), placedMaster.getHeight()};
}

MobileKitMasterHolder::MobileKitMasterHolder(Audio::Plugins::Tambrix::State& s)
    : state(s), kitModule(s), masterModule(s)
{
    addAndMakeVisible(kitModule);
    addAndMakeVisible(masterModule);
}

MobileKitMasterHolder::~MobileKitMasterHolder() = default;

void MobileKitMasterHolder::resized()
{
    place(kitModule, "KitModule");
    place(masterModule, "MasterModule");
    // Needs the bounds of both modules, so it comes after both place calls.
    masterModule.setBounds(buttAgainstKit(kitModule.getBounds(), masterModule.getBounds()));
}
} // namespace TQ::GUI::Plugins::Tambrix
