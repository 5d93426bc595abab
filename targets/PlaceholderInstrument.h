#pragma once

// Stands in for the instrument until its processor exists: the identity and
// buses a host sees, a few of the instrument's parameters under their host
// IDs, the state saved and loaded as the instrument's will be, and silence.

#include "plugin/editor/DefaultKeyboardHandler.h"
#include "plugin/editor/WithEditor.h"
#include "plugin/params/ValueParameters.h"
#include "plugin/processor/StateProcessor.h"
#include "plugin/state/CommercialStateBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::Audio::Plugins::Tambrix
{
struct PlaceholderFilter : ParamList
{
    ParamHolder<FreqParameter> cutoff{"Cutoff", "Cutoff", 10.0f, 20000.0f, 2000.0f, 20000.0f};

    PlaceholderFilter() { add(cutoff); }
};

struct PlaceholderMaster : ParamList
{
    ParamHolder<VolumeParameter> gain{"Gain", "Gain", 0.0f, 24.0f, 12.0f, 0.0f};
    PlaceholderFilter filter;

    PlaceholderMaster()
    {
        add(gain);
        addList(filter, "Filter");
    }
};

struct PlaceholderPad : ParamList
{
    ParamHolder<VolumeParameter> volume{"Volume", "Volume", -100.0f, 0.0f, -12.0f, 0.0f};
    ParamHolder<juce::AudioParameterBool> mute{"Mute", "Mute", false};

    PlaceholderPad()
    {
        add(volume);
        add(mute);
    }
};

class PlaceholderState : public CommercialPlugins::StateBase
{
public:
    PlaceholderState();

    ParamList* getParams() override { return &params; }

private:
    ParamList params;
    ParamHolder<juce::AudioParameterFloat> swing{"Swing", "Swing", juce::NormalisableRange<float>(-200.0f, 200.0f),
                                                 0.0f};
    ParamHolder<juce::AudioParameterChoice> swingRef{"SwingRef", "Swing Ref", juce::StringArray{"1/8", "1/4", "1/2"},
                                                     1};
    PlaceholderMaster master;
    PlaceholderPad kick;
    PlaceholderPad hiHatClosed;
};

class PlaceholderProcessor : public Plugin::Processor<PlaceholderState>
{
public:
    PlaceholderProcessor();

    const juce::String getName() const override { return "Tambrix"; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;
    void renderBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
};

// The product editor's place: the name and the default shortcuts.
class PlaceholderEditor : public juce::Component
{
public:
    explicit PlaceholderEditor(PlaceholderState& state);

    void paint(juce::Graphics& g) override;

private:
    GUI::CommercialPlugins::DefaultKeyboardHandler keys;
};

using PlaceholderPlugin = Plugin::WithEditor<PlaceholderProcessor, PlaceholderEditor>;
} // namespace TQ::Audio::Plugins::Tambrix
