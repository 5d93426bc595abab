// The state inside a processor of the family, as a host sees it: the 493
// parameters at the top of the tree, the host state round trip, a locked
// kit through a host state's exact values, every value the state holds
// coming back exactly from a saved host state, and audio kept inside the state.

#include "instrument/state/HostParameters.h"
#include "instrument/state/State.h"

#include "plugin/processor/StateProcessor.h"

#include "foundation/serializing/BinaryText.h"
#include "sampler/samples/AudioFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

using namespace TQ::Audio::Plugins::Tambrix;

namespace
{
// The smallest concrete processor these tests can build. The state, the parameter list and the
// saving and loading come from the Processor base; the overrides below only fill in what a plug-in
// has to answer, and rendering gives silence.
class Host : public TQ::Audio::Plugin::Processor<State>
{
public:
    // A stereo output that is enabled from the start, and no input bus.
    Host() : Processor(BusesProperties().withOutput("Main", juce::AudioChannelSet::stereo(), true)) {}

    const juce::String getName() const override { return "Tambrix"; }
    bool isBusesLayoutSupported(const BusesLayout&) const override { return true; }
    void renderBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override { buffer.clear(); }
};

// The parameter list hands out base class pointers, which carry no ID, so the cast reaches the
// hosted type that does. The result is used directly: p must be a hosted parameter.
juce::String hostId(juce::AudioProcessorParameter* p)
{
    return dynamic_cast<juce::HostedAudioProcessorParameter*>(p)->getParameterID();
}
} // namespace

TEST(HostState, TheHostSeesTheListFlatAndInOrder)
{
    Host host;
    const auto& parameters = host.getParameters();
    // An assertion, not an expectation, because the lines below index up to 492, the last of 493,
    // and must not run on a shorter list.
    ASSERT_EQ(parameters.size(), numHostParameters);
    EXPECT_EQ(hostId(parameters[0]), "Swing");
    EXPECT_EQ(hostId(parameters[13]), "Kick-Volume");
    EXPECT_EQ(hostId(parameters[492]), "FX 2-Crush-Enable");
    // False asks for the direct subgroups only; with none at the top there can be none further
    // down.
    EXPECT_EQ(host.getParameterTree().getSubgroups(false).size(), 0) << "no groups";
    EXPECT_EQ(host.getState().name, "This is Tambrix") << "a new instance starts with the tutorial";
}

TEST(HostState, RoundTripThroughTheHost)
{
    Host source;
    auto& state = source.getState();
    // Index 65, written the same way for the restored host below, so both sides read the same
    // parameter.
    auto* volume = source.getParameters()[13 + 26 * 2];
    volume->setValueNotifyingHost(0.123456f);
    // Read back instead of reusing 0.123456, since setting a parameter may round it. The round
    // trip is held to what the parameter really stored.
    const float exact = volume->getValue();
    state.params.midiChannel = 3;
    // Adds a pattern, so the size check below cannot be met by a new instance that loaded nothing.
    state.sequencer.patterns.insertPattern(0);
    juce::MemoryBlock block;
    source.getStateInformation(block);

    Host restored;
    restored.setStateInformation(block.getData(), int(block.getSize()));
    auto& other = restored.getState();
    EXPECT_EQ(other.params.midiChannel.load(), 3);
    EXPECT_EQ(other.sequencer.patterns.size(), state.sequencer.patterns.size());
    EXPECT_EQ(restored.getParameters()[13 + 26 * 2]->getValue(), exact) << "exact, through FlatParams";
    // If the set had left the value at zero, the comparison above could pass without anything
    // being restored.
    EXPECT_NE(exact, 0.0f);
}

// The source changes two kit values, a pad volume and the master, and one song value, the swing.
// Loading its state into a target with a locked kit must bring over the swing alone.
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
    // The lock has to be set before the load, and the two readings below must be taken before it
    // too, as they are what the kit is compared with afterwards.
    state.shared.kitLocked = true;
    const auto before = state.kit.toJson(TQ::ReflectorOptions::hostState());
    const float volume = target.getParameters()[13]->getValue();
    target.setStateInformation(block.getData(), int(block.getSize()));

    // Parameter 13 is Kick-Volume, the value the source moved to 0.2. It is compared exactly
    // because a locked kit should not be written at all.
    EXPECT_EQ(target.getParameters()[13]->getValue(), volume);
    // A JSON diff is a list of edits, so an empty one means that the whole kit document is the
    // same, including the master the source set to 0.3.
    EXPECT_TRUE(nlohmann::json::diff(before, state.kit.toJson(TQ::ReflectorOptions::hostState())).empty());
    // The expected number is the literal handed to the source, not a value read back from it, so a
    // few units of rounding in the last place are allowed.
    EXPECT_FLOAT_EQ(target.getParameters()[0]->getValue(), 0.75f) << "the song's swing still loads";
}

namespace
{
using TQ::Audio::DrumSampler::PadParams;

// One kind of pad value as the editor sets it: a float in its own units
// (what a knob's typed entry gives), anything else through its 0..1 value.
struct Kind
{
    // Names the value in a failure message.
    const char* what;
    // Finds the parameter in whatever pad it is given, so one table serves the source pad and the
    // loaded pad and like is compared with like. The common base type lets float, stepped and bool
    // parameters share the table.
    std::function<juce::RangedAudioParameter&(PadParams&)> of;
};

// Compares the bytes because == is too loose for an exact round trip: it takes 0.0 and -0.0 as
// equal.
bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Gives a parameter a random value that need not lie on any round step. A float parameter is first
// set in its own units and then, about half the time, set again through its 0..1 value, so both
// routes into it are tested. The other types have only the second route.
void setOffGrid(juce::RangedAudioParameter& p, std::mt19937& random)
{
    // Drawn before the type is known, so it is ready for either branch.
    const float proportion = std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
    if (auto* floating = dynamic_cast<juce::AudioParameterFloat*>(&p))
    {
        // The draw below is even across the parameter's own units and pays no heed to skew. On a
        // skewed range such values fall on other 0..1 positions than an even draw of proportions
        // would.
        const auto& range = floating->getNormalisableRange();
        *floating = std::uniform_real_distribution<float>(range.start, range.end)(random);
        // An even draw replaces the value just assigned; an odd one leaves it.
        if (random() % 2 == 0)
            floating->setValueNotifyingHost(proportion);
    }
    else
    {
        p.setValueNotifyingHost(proportion);
    }
}

// The value in the parameter's own units and its 0..1 reading.
std::pair<float, float> valueOf(const juce::RangedAudioParameter& p)
{
    // A float parameter gives its stored value as it is. Working it out from the 0..1 reading
    // could round it and hide or invent a difference.
    if (auto* floating = dynamic_cast<const juce::AudioParameterFloat*>(&p))
        return {floating->get(), p.getValue()};
    // The base type has no getter in own units, so the value is converted from the reading.
    return {p.convertFrom0to1(p.getValue()), p.getValue()};
}
} // namespace

// For each seed, random values go into a source, its state is saved and loaded into a new target,
// and the values are compared bit by bit. With 16 pads and 12 kinds that is 192 pad values,
// besides the kit and transport values and the tempo.
TEST(HostState, ValuesSetThroughTheStateComeBackExactly)
{
    // The kinds cover skewed, linear, signed, stepped and bool parameters. Each lambda spells out
    // its reference return type, because a deduced one would drop the reference and try to return
    // the parameter by value.
    const Kind kinds[] = {
        {"volume, skewed gain", [](PadParams& p) -> juce::RangedAudioParameter& { return *p.volume; }},
        {"drive gain, skewed", [](PadParams& p) -> juce::RangedAudioParameter& { return *p.drive.gain; }},
        {"aux send, skewed percent", [](PadParams& p) -> juce::RangedAudioParameter& { return *p.aux.send(1); }},
        {"cutoff, skewed frequency", [](PadParams& p) -> juce::RangedAudioParameter& { return *p.filter.cutoff; }},
        {"high-pass, skewed frequency", [](PadParams& p) -> juce::RangedAudioParameter& { return *p.hipass; }},
        {"resonance, linear range", [](PadParams& p) -> juce::RangedAudioParameter& { return *p.filter.reso; }},
        {"fine tune, signed range", [](PadParams& p) -> juce::RangedAudioParameter& { return *p.pitch.fine; }},
        {"attack, 0 to 1", [](PadParams& p) -> juce::RangedAudioParameter& { return *p.adsr.attack; }},
        {"tune, stepped", [](PadParams& p) -> juce::RangedAudioParameter& { return *p.pitch.tune; }},
        {"root, stepped", [](PadParams& p) -> juce::RangedAudioParameter& { return *p.pitch.root; }},
        {"allow pitch, bool", [](PadParams& p) -> juce::RangedAudioParameter& { return *p.pitch.allowPitch; }},
        {"mono, bool", [](PadParams& p) -> juce::RangedAudioParameter& { return *p.mono; }},
    };

    for (unsigned seed = 1; seed <= 3; ++seed)
    {
        // Puts the seed into each failure message, so a failing set of values can be drawn again.
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Source and target are built anew for each seed, so no value is left over from the pass
        // before.
        Host source;
        auto& kit = source.getState().kit.samplerState;
        for (auto& pad : kit.pads.pads)
            for (const auto& kind : kinds)
                setOffGrid(kind.of(*pad.params), random);
        auto& transport = source.getState().sequencer.live.transport;
        setOffGrid(*kit.params.master, random);
        setOffGrid(*kit.params.reverb, random);
        setOffGrid(*kit.params.distDrive, random);
        setOffGrid(*transport.swing, random);
        setOffGrid(*transport.swingRef, random);
        // Not a host parameter: it travels only as the document's text.
        transport.tempo.setFloat(std::uniform_real_distribution<float>(1.0f, 999.0f)(random));
        juce::MemoryBlock block;
        source.getStateInformation(block);

        Host target;
        target.setStateInformation(block.getData(), int(block.getSize()));
        auto& loaded = target.getState().kit.samplerState;
        // Compares two parameters in their own units, using the label to say which value moved.
        const auto expectSame =
            [](const char* what, const juce::RangedAudioParameter& a, const juce::RangedAudioParameter& b)
        {
            const auto [value, reading] = valueOf(a);
            const auto [loadedValue, loadedReading] = valueOf(b);
            EXPECT_TRUE(sameBits(value, loadedValue)) << what << ": " << value << " came back " << loadedValue;
        };
        // Counts by index to walk the source pads and the loaded pads in step.
        for (int pad = 0; pad < int(kit.pads.pads.size()); ++pad)
            for (const auto& kind : kinds)
                expectSame(kind.what, kind.of(*kit.pads.pads[size_t(pad)].params),
                           kind.of(*loaded.pads.pads[size_t(pad)].params));
        auto& loadedTransport = target.getState().sequencer.live.transport;
        expectSame("master, skewed gain", *kit.params.master, *loaded.params.master);
        expectSame("reverb, skewed percent", *kit.params.reverb, *loaded.params.reverb);
        expectSame("distortion drive, 0 to 1", *kit.params.distDrive, *loaded.params.distDrive);
        expectSame("swing, stepped", *transport.swing, *loadedTransport.swing);
        expectSame("swing reference, choice", *transport.swingRef, *loadedTransport.swingRef);
        // The tempo is read through its own getter, since valueOf takes host parameters only.
        EXPECT_TRUE(sameBits(transport.tempo.getTempo(), loadedTransport.tempo.getTempo()))
            << "tempo " << transport.tempo.getTempo() << " came back " << loadedTransport.tempo.getTempo();

        // Saving the loaded state must give the same bytes. This also covers whatever the state
        // holds that the table of kinds does not list.
        juce::MemoryBlock again;
        target.getStateInformation(again);
        EXPECT_EQ(again, block) << "a loaded state saves as it was loaded";
    }
}

// Audio dropped on a pad travels inside the host state, the preset and the
// kit. Loud 24-bit values used to move by one step on every load and save, so
// a project saved fifty times came back fifty steps off.
TEST(HostState, StoredAudioKeepsItsBytesThroughFiftySaves)
{
    // Declared before everything that uses the file, so it is destroyed last.
    TQ::Test::ScratchFolder scratch;
    auto loud = TQ::Test::makeTones(2, 3000, 44100);
    loud.applyGain(1.9f); // the values above half scale are the ones that moved
    const auto wav = TQ::Test::writeAudioFile(scratch / "loud.wav", loud, 44100, 24);

    Host source;
    // Pad 4 is also the index imageIn reads below; the two must change together.
    auto& pad = source.getState().kit.samplerState.pads[4];
    juce::String error;
    ASSERT_TRUE(pad.loadAudioFile(juce::URL(wav), &error)) << error;

    // Loads each saving into a fresh instance and saves it again, fifty times.
    const auto keepsItsBytes = [](const char* what, const auto& first, auto&& loadAndSave)
    {
        // Names the format that failed, as the lambda runs for three of them.
        SCOPED_TRACE(what);
        auto saved = first;
        for (int round = 0; round < 50; ++round)
        {
            // Each round loads the result of the round before, so a change of one step per save
            // would add up.
            saved = loadAndSave(saved);
            // Held against the first document, not the previous one, so a slow drift cannot pass
            // as a match.
            if (!(saved == first))
            {
                // Reports the first round that differs and leaves only this lambda, so the other
                // formats are still tested.
                ADD_FAILURE() << "changed in round " << round;
                return;
            }
        }
    };
    // Digs out the stored audio text of pad 4's first layer. Using at() makes a missing key throw,
    // so a changed layout fails the test instead of yielding an empty image.
    const auto imageIn = [](const nlohmann::json& pads)
    { return pads.at(4).at("Layers").at(0).at("Sample").at("FileBuffer").at("data").get<std::string>(); };
    const auto hostBlock = [](Host& host)
    {
        juce::MemoryBlock block;
        host.getStateInformation(block);
        return block;
    };

    const auto block = hostBlock(source);
    // Unwraps the host's binary block into the JSON text it carries, so the audio can be reached
    // by key.
    const auto document = nlohmann::json::parse(TQ::Serializing::copyBinaryToText(block));
    // Without this, fifty rounds of a state holding no audio would pass and prove nothing.
    ASSERT_FALSE(imageIn(document.at("Sampler").at("Pads").at("Pads")).empty()) << "the audio is inside the state";
    keepsItsBytes("host state", block,
                  [&](const juce::MemoryBlock& saved)
                  {
                      // A new instance in each round, so only the saved bytes carry anything over.
                      Host fresh;
                      fresh.setStateInformation(saved.getData(), int(saved.getSize()));
                      return hostBlock(fresh);
                  });

    const auto file = TQ::ReflectorOptions::file();
    const auto preset = source.getState().toJson(file);
    const auto kit = source.getState().kit.toJson(file);
    // The preset must hold the same audio text as the host state, which ties the three formats
    // together before each is repeated alone.
    ASSERT_EQ(imageIn(preset.at("Sampler").at("Pads").at("Pads")),
              imageIn(document.at("Sampler").at("Pads").at("Pads")));
    // The kit document is the sampler part by itself, so its path starts at Pads, without the
    // Sampler level.
    ASSERT_EQ(imageIn(kit.at("Pads").at("Pads")), imageIn(document.at("Sampler").at("Pads").at("Pads")));
    keepsItsBytes("preset", preset,
                  [&](const nlohmann::json& saved)
                  {
                      // A bare State with no processor around it is enough to read a preset.
                      State fresh;
                      EXPECT_TRUE(fresh.loadFromJson(saved, file));
                      return fresh.toJson(file);
                  });
    keepsItsBytes("kit", kit,
                  [&](const nlohmann::json& saved)
                  {
                      // Read by a SamplerPreset alone, showing that a kit needs no surrounding
                      // State.
                      SamplerPreset fresh;
                      EXPECT_TRUE(fresh.loadFromJson(saved, file));
                      return fresh.toJson(file);
                  });
}
