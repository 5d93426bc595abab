/*
 * Creates four listeners that run a small reaction when a watched value changes, and releases them
 * in the reverse order. The reactions hold references to the display flags and to this object, so
 * the listeners must not outlive either.
 */
#include "instrument/state/Connectors.h"

#include "instrument/state/State.h"

namespace TQ::Audio::Plugins::Tambrix
{
Connectors::Connectors(State& s) : state(s), params(s.params), uiState(s.uiState)
{
    auto& flag2 = params.getDisplayFlag(2);
    auto& flag3 = params.getDisplayFlag(3);

    slice = std::make_unique<Parameters::Listener>(
        Parameters::Connector(uiState.sliceParam), [&flag2] { flag2.setValueNotifyingHost(0.0f); }, true);
    // The reaction also runs when flag 2 turns off, for instance through the slice rule above; the
    // test leaves flag 3 alone in that case.
    showSlice = std::make_unique<Parameters::Listener>(
        Parameters::Connector(flag2),
        [&flag2, &flag3]
        {
            if (flag2.getBool())
                flag3.setValueNotifyingHost(0.0f);
        },
        true);

    auto& transport = state.sequencer.live.transport;
    swingConnector =
        std::make_unique<Parameters::Listener>(Parameters::Connector(transport.swing), [this] { requestRender(); });
    swingRef = std::make_unique<Parameters::Listener>(
        Parameters::Connector(new Parameters::AudioChoiceForwarder(*transport.swingRef)), [this] { requestRender(); });
}

Connectors::~Connectors()
{
    swingRef.reset();
    swingConnector.reset();
    showSlice.reset();
    slice.reset();
}

void Connectors::requestRender()
{
    state.requestRender();
}
} // namespace TQ::Audio::Plugins::Tambrix
