// The state inside a processor of the family, as a host sees it: the 493
// parameters at the top of the tree, the host state round trip, a locked
// kit through a host state's exact values, and audio kept inside the state.

#include "instrument/state/HostParameters.h"
#include "instrument/state/State.h"

#include "plugin/processor/StateProcessor.h"

#include "foundation/serializing/BinaryText.h"
#include "sampler/samples/AudioFiles.h"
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

// Audio dropped on a pad travels inside the host state, the preset and the
// kit. Loud 24-bit values used to move by one step on every load and save, so
// a project saved fifty times came back fifty steps off.
TEST(HostState, StoredAudioKeepsItsBytesThroughFiftySaves)
{
    TQ::Test::ScratchFolder scratch;
    auto loud = TQ::Test::makeTones(2, 3000, 44100);
    loud.applyGain(1.9f); // the values above half scale are the ones that moved
    const auto wav = TQ::Test::writeAudioFile(scratch / "loud.wav", loud, 44100, 24);

    Host source;
    auto& pad = source.getState().kit.samplerState.pads[4];
    juce::String error;
    ASSERT_TRUE(pad.loadAudioFile(juce::URL(wav), &error)) << error;

    // Loads each saving into a fresh instance and saves it again, fifty times.
    const auto keepsItsBytes = [](const char* what, const auto& first, auto&& loadAndSave)
    {
        SCOPED_TRACE(what);
        auto saved = first;
        for (int round = 0; round < 50; ++round)
        {
            saved = loadAndSave(saved);
            if (!(saved == first))
            {
                ADD_FAILURE() << "changed in round " << round;
                return;
            }
        }
    };
    const auto imageIn = [](const nlohmann::json& pads)
    { return pads.at(4).at("Layers").at(0).at("Sample").at("FileBuffer").at("data").get<std::string>(); };
    const auto hostBlock = [](Host& host)
    {
        juce::MemoryBlock block;
        host.getStateInformation(block);
        return block;
    };

    const auto block = hostBlock(source);
    const auto document = nlohmann::json::parse(TQ::Serializing::copyBinaryToText(block));
    ASSERT_FALSE(imageIn(document.at("Sampler").at("Pads").at("Pads")).empty()) << "the audio is inside the state";
    keepsItsBytes("host state", block,
                  [&](const juce::MemoryBlock& saved)
                  {
                      Host fresh;
                      fresh.setStateInformation(saved.getData(), int(saved.getSize()));
                      return hostBlock(fresh);
                  });

    const auto file = TQ::ReflectorOptions::file();
    const auto preset = source.getState().toJson(file);
    const auto kit = source.getState().kit.toJson(file);
    ASSERT_EQ(imageIn(preset.at("Sampler").at("Pads").at("Pads")),
              imageIn(document.at("Sampler").at("Pads").at("Pads")));
    ASSERT_EQ(imageIn(kit.at("Pads").at("Pads")), imageIn(document.at("Sampler").at("Pads").at("Pads")));
    keepsItsBytes("preset", preset,
                  [&](const nlohmann::json& saved)
                  {
                      State fresh;
                      EXPECT_TRUE(fresh.loadFromJson(saved, file));
                      return fresh.toJson(file);
                  });
    keepsItsBytes("kit", kit,
                  [&](const nlohmann::json& saved)
                  {
                      SamplerPreset fresh;
                      EXPECT_TRUE(fresh.loadFromJson(saved, file));
                      return fresh.toJson(file);
                  });
}
