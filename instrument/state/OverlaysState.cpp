/*
 * Turns changes of five separate values into one broadcast: each value gets its own listener, and
 * all of them share the callback that triggers the broadcaster.
 */
#include "instrument/state/OverlaysState.h"

#include "sampler/kit/SamplerState.h"
#include "sequencer/playback/LiveSlots.h"

namespace TQ::Audio::Plugins::Tambrix
{
OverlaysState::OverlaysState(Sequencer::LiveSlots& live, DrumSampler::LiveEnable& stages,
                             Sequencer::UIState::State& uiState)
{
    const auto call = [this] { changed(); };
    seqListener = std::make_unique<Parameters::IntListener>(
        Parameters::Connector(Parameters::createAtomicParam(live.enable)), call);
    samplerListener = std::make_unique<Parameters::Listener>(Parameters::Connector(stages.sampler), call);
    auxListener = std::make_unique<Parameters::Listener>(Parameters::Connector(stages.aux), call);
    brushListener = std::make_unique<Parameters::Listener>(
        Parameters::Connector(new Sequencer::UIState::BrushParam(uiState)), call);
    masterListener = std::make_unique<Parameters::Listener>(Parameters::Connector(stages.master), call, true);
}

OverlaysState::~OverlaysState()
{
    // Stops the listeners in reverse order of their creation while the inherited broadcaster still
    // exists, since their shared callback triggers it.
    masterListener.reset();
    brushListener.reset();
    auxListener.reset();
    samplerListener.reset();
    seqListener.reset();
}
} // namespace TQ::Audio::Plugins::Tambrix
