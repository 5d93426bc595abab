#include "instrument/state/PatternListener.h"

#include "instrument/state/SequencerState.h"

namespace TQ::Audio::Plugins::Tambrix
{
CurrentLoopListener::CurrentLoopListener(SequencerState& sequencerState, std::atomic<std::int32_t>& requestCounter,
                                         std::int32_t servedCount)
    : sequencer(sequencerState), requests(requestCounter), served(servedCount), timer([this] { tick(); })
{
    timer.startTimer(1000 / rateHz);
}

void CurrentLoopListener::requestRender()
{
    requests.fetch_add(1);
}

void CurrentLoopListener::tick()
{
    const auto seen = requests.load();
    if (seen == served)
        return;
    served = seen;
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
    requests.fetch_add(1);
}

void PatternListener::patternsChanged()
{
    // The fresh timer takes over the old one's count of served requests, so
    // an edit asked for before the change, or while it is made, still gets
    // its render (reading the shared count here instead could count a
    // request arriving in between as served).
    const auto served = current != nullptr ? current->getServed() : requests.load();
    auto fresh = std::make_unique<CurrentLoopListener>(sequencer, requests, served);
    current = std::move(fresh);
}
} // namespace TQ::Audio::Plugins::Tambrix
