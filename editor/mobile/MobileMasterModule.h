#pragma once

// The tablet master module: master volume with its stereo meters, four
// vertical bars for the master filter cutoff and resonance, crush and
// compressor, and a dimming overlay while the master stage is off.
//
// Threads: message thread.

#include "gui/widgets/Widget.h"

namespace TQ::Audio::Plugins::Tambrix
{
class State;
}

namespace TQ::GUI::Plugins::Tambrix
{
class MobileMasterModule : public Widget
{
public:
    explicit MobileMasterModule(Audio::Plugins::Tambrix::State& state);
    ~MobileMasterModule() override;
    void resized() override;

    Audio::Plugins::Tambrix::State& state;
};
} // namespace TQ::GUI::Plugins::Tambrix
