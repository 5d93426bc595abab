// The state inside a processor of the family, as a host sees it: the 493
// parameters at the top of the tree, the host state round trip, and a locked
// kit through a host state's exact values.

#include "instrument/state/HostParameters.h"
#include "instrument/state/State.h"

#include "plugin/processor/StateProcessor.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace TQ::Audio::Plugins::Tambrix;

namespace
{
class Host : public TQ::Audio::Plugin::Processor<State>
{
public:
    Host() : Processor(BusesProperties().withOutput("Main", juce::AudioChannelSet::stereo(), true)) {}

    const juce::String getName() const override { return "Tambrix"; }
    bool isBusesLayoutSupported(const BusesLayout&) const override { return true; }
    void renderBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override { buffer.clear(); }
};

juce::String hostId(juce::AudioProcessorParameter* p)
{
    return dynamic_cast<juce::HostedAudioProcessorParameter*>(p)->getParameterID();
}
} // namespace

TEST(HostState, TheHostSeesTheListFlatAndInOrder)
{
    Host host;
    const auto& parameters = host.getParameters();
    ASSERT_EQ(parameters.size(), numHostParameters);
    EXPECT_EQ(hostId(parameters[0]), "Swing");
    EXPECT_EQ(hostId(parameters[13]), "Kick-Volume");
    EXPECT_EQ(hostId(parameters[492]), "FX 2-Crush-Enable");
    EXPECT_EQ(host.getParameterTree().getSubgroups(false).size(), 0) << "no groups";
    EXPECT_EQ(host.getState().name, "This is Tambrix") << "a new instance starts with the tutorial";
}

TEST(HostState, RoundTripThroughTheHost)
{
    Host source;
    auto& state = source.getState();
    auto* volume = source.getParameters()[13 + 26 * 2];
    volume->setValueNotifyingHost(0.123456f);
    const float exact = volume->getValue();
    state.params.midiChannel = 3;
    state.sequencer.patterns.insertPattern(0);
    juce::MemoryBlock block;
    source.getStateInformation(block);

    Host restored;
    restored.setStateInformation(block.getData(), int(block.getSize()));
    auto& other = restored.getState();
    EXPECT_EQ(other.params.midiChannel.load(), 3);
    EXPECT_EQ(other.sequencer.patterns.size(), state.sequencer.patterns.size());
    EXPECT_EQ(restored.getParameters()[13 + 26 * 2]->getValue(), exact) << "exact, through FlatParams";
    EXPECT_NE(exact, 0.0f);
}

TEST(HostState, ALockedKitKeepsItsValuesThroughAHostState)
{
    Host source;
    auto& kit = source.getState().kit.samplerState;
    kit.pads[0].params->volume->setValueNotifyingHost(0.2f);
    kit.params.master->setValueNotifyingHost(0.3f);
    source.getState().sequencer.live.transport.swing->setValueNotifyingHost(0.75f);
    juce::MemoryBlock block;
    source.getStateInformation(block);

    Host target;
    auto& state = target.getState();
    state.shared.kitLocked = true;
    const auto before = state.kit.toJson(TQ::ReflectorOptions::hostState());
    const float volume = target.getParameters()[13]->getValue();
    target.setStateInformation(block.getData(), int(block.getSize()));

    EXPECT_EQ(target.getParameters()[13]->getValue(), volume);
    EXPECT_TRUE(nlohmann::json::diff(before, state.kit.toJson(TQ::ReflectorOptions::hostState())).empty());
    EXPECT_FLOAT_EQ(target.getParameters()[0]->getValue(), 0.75f) << "the song's swing still loads";
}
