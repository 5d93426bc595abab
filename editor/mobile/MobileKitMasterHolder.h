#pragma once

// The lower half of the tablet sounds screen: the tablet kit module on the
// left and the tablet master module on the right. The master module always
// starts where the kit module ends, whatever its own entry says about its
// left edge.
//
// Threads: message thread.

#include "editor/mobile/MobileMasterModule.h"
#include "editor/toolbar/kit/KitModule.h"

#include "gui/widgets/Widget.h"

namespace TQ::Audio::Plugins::Tambrix
{
class State;
}

namespace TQ::GUI::Plugins::Tambrix
{
class MobileKitMasterHolder : public Widget
{
public:
    explicit MobileKitMasterHolder(Audio::Plugins::Tambrix::State& state);
    ~MobileKitMasterHolder() override;
    void resized() override;

    Audio::Plugins::Tambrix::State& state;
    MobileKitModule kitModule;
    MobileMasterModule masterModule;
};

// The master module's bounds once it is butted against the kit module: its
// left edge moves to the kit's right edge and its right edge stays, so a
// module placed left of the kit's end gets no width.
juce::Rectangle<int> buttAgainstKit(juce::Rectangle<int> kit, juce::Rectangle<int> placedMaster);
} // namespace TQ::GUI::Plugins::Tambrix
