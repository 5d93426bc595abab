#pragma once

// The editor's overlay views (the greyed-out sequencer, sampler, aux and
// master sections, the randomize hint) redraw when any of what they show
// changes: the sequencer's on switch, the three stage switches of the kit or
// the brush in effect. One broadcaster tells them all.
//
// Threads: message thread; the watchers poll on the shared 10 ms timer.

#include "plugin/parameters/ParamListener.h"
#include "plugin/sequencer/UIState.h"

#include "foundation/events/Broadcaster.h"

#include <memory>

namespace TQ::Sequencer
{
struct LiveSlots;
}

namespace TQ::Audio::DrumSampler
{
struct LiveEnable;
}

namespace TQ::Audio::Plugins::Tambrix
{
class OverlaysState : public Events::HasBroadcaster
{
public:
    OverlaysState(Sequencer::LiveSlots& live, DrumSampler::LiveEnable& stages, Sequencer::UIState::State& uiState);
    ~OverlaysState() override;

private:
    void changed() { broadcaster.trigger(); }

    std::unique_ptr<Parameters::IntListener> seqListener;
    std::unique_ptr<Parameters::Listener> samplerListener;
    std::unique_ptr<Parameters::Listener> auxListener;
    std::unique_ptr<Parameters::Listener> brushListener;
    std::unique_ptr<Parameters::Listener> masterListener;
};
} // namespace TQ::Audio::Plugins::Tambrix
