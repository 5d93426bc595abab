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
    // An edit asked for before the change still gets its render; otherwise
    // the fresh timer starts with nothing to serve.
    const auto served = current != nullptr && current->hasPendingRequest() ? current->getServed() : requests.load();
    auto fresh = std::make_unique<CurrentLoopListener>(sequencer, requests, served);
    current = std::move(fresh);
}
} // namespace TQ::Audio::Plugins::Tambrix
