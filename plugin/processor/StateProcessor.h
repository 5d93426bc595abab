#pragma once

// The layers of the processor family above SharedBase, each a template over
// the product's State (a subclass of StateBase):
//
//   ProcessorBase -> SharedBase -> Base<State> -> Processor<State>
//     -> product processor -> WithEditor<Processor, Editor>
//
// Base<State> owns the state, registers the state's parameters with the host
// (the list's own forwarding holders first, then a forwarding parameter per
// forwarded entry, then a group per sub-list), reports every completed load of
// the state to the host and loads the state's default. Processor<State> keeps
// the state's parameter list at hand.
//
// A product declares itself as
//     class MyProcessor : public TQ::Audio::Plugin::Processor<MyState>
//     {
//     public:
//         MyProcessor() : Processor(BusesProperties().withOutput(...)) {}
//         void renderBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
//     };
//     using MyPlugin = TQ::Audio::Plugin::WithEditor<MyProcessor, MyEditor>;
//
// Teardown: the product's members first, then (here) no state task may run,
// the load listener goes and the state is deleted with its parameter holders
// (parameters the host tree adopted stay), then SharedBase, then JUCE deletes
// the host tree.

#include "foundation/events/Broadcaster.h"
#include "plugin/processor/ForwardingParameter.h"
#include "plugin/processor/SharedBase.h"
#include "plugin/state/StateBase.h"

#include <memory>

namespace TQ::Audio::Plugin
{
// Adds the list's parameters to the processor's host tree (see above).
void registerHostParameters(juce::AudioProcessor& processor, ParamList& list);

template <class State> class Base : public SharedBase
{
public:
    explicit Base(const BusesProperties& buses) : SharedBase(buses)
    {
        ownedState = std::make_unique<State>();
        stateRef = ownedState.get();

        stateListener.callback = [this]
        {
            updateHostDisplay(ChangeDetails()
                                  .withLatencyChanged(true)
                                  .withParameterInfoChanged(true)
                                  .withProgramChanged(true)
                                  .withNonParameterStateChanged(true));
        };
        stateRef->afterLoad.add(stateListener);

        state = stateRef;
        if (auto* list = stateRef->getParams())
            registerHostParameters(*this, *list);
        stateRef->processor = this;
        stateRef->loadDefault();
    }

    ~Base() override
    {
        stopStateTasks();
        stateListener.detach();
        state = nullptr;
        ownedState.reset();
    }

    State& getState() const { return *stateRef; }

protected:
    std::unique_ptr<State> ownedState;
    State* stateRef = nullptr;
    Events::Listener stateListener;
};

template <class State> class Processor : public Base<State>
{
public:
    explicit Processor(const juce::AudioProcessor::BusesProperties& buses) : Base<State>(buses)
    {
        params = this->stateRef->getParams();
    }

protected:
    ParamList* params = nullptr;
};
} // namespace TQ::Audio::Plugin
