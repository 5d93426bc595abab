#include "instrument/state/PatternListener.h"

#include "instrument/state/SequencerState.h"

namespace TQ::Audio::Plugins::Tambrix
{
CurrentLoopListener::CurrentLoopListener(SequencerState& sequencerState)
    : sequencer(sequencerState), updateTimer([this] { timer(); }, rateHz)
{
}

void CurrentLoopListener::requestRender()
{
    requests.fetch_add(1);
    updateTimer.requestUpdate();
}

void CurrentLoopListener::timer()
{
    served = requests.load();
    sequencer.rebuildSlots();
}

PatternListener::PatternListener(SequencerState& sequencerState)
    : sequencer(sequencerState), listener(
                                     sequencerState.patterns.broadcaster, [this] { patternsChanged(); }, true)
{
}

PatternListener::~PatternListener()
{
    listener.detach();
    current.reset();
}

void PatternListener::requestRender()
{
    if (current != nullptr)
        current->requestRender();
}

void PatternListener::patternsChanged()
{
    auto fresh = std::make_unique<CurrentLoopListener>(sequencer);
    // An edit asked for before the change still gets its render.
    if (current != nullptr && current->hasPendingRequest())
        fresh->requestRender();
    current = std::move(fresh);
}
} // namespace TQ::Audio::Plugins::Tambrix
