#pragma once

// Small rules that tie state values together, made once by the state:
// - any change of the slice count turns display flag 2 off;
// - display flag 2 turning on turns display flag 3 off;
// - a change of "Swing" or "SwingRef" asks for a re-render of the playback
//   slots, since swing is applied when they are rendered.
//
// Threads: message thread; the listeners poll on the shared 10 ms timer.

#include "plugin/parameters/AudioParamForwarder.h"
#include "plugin/parameters/ParamListener.h"

#include <memory>

namespace TQ::Sequencer::UIState
{
class State;
}

namespace TQ::Audio::Plugins::Tambrix
{
class Params;
class State;

class Connectors
{
public:
    explicit Connectors(State& state);
    ~Connectors();

    State& state;
    Params& params;
    Sequencer::UIState::State& uiState;

    std::unique_ptr<Parameters::Listener> slice;
    std::unique_ptr<Parameters::Listener> showSlice;
    std::unique_ptr<Parameters::Listener> swingConnector;
    std::unique_ptr<Parameters::Listener> swingRef;

private:
    void requestRender();
};
} // namespace TQ::Audio::Plugins::Tambrix
