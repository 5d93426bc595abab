// The 493 host parameters: IDs, order, names, targets.

#include "instrument/state/HostParameters.h"
#include "instrument/state/State.h"

#include "plugin/processor/ForwardingParameter.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace TQ::Audio::Plugins::Tambrix;
using TQ::Audio::ForwardingParameter;

namespace
{
// Lists the parameters in the order of the state's holders, so an index here is a position in that
// list. A holder with another kind of parameter gives a null entry instead of being skipped, which
// keeps later indices right. The pointers are valid only as long as the state lives.
std::vector<ForwardingParameter*> hostParameters(State& state)
{
    std::vector<ForwardingParameter*> out;
    for (auto& holder : state.params.ownedHolders)
        out.push_back(dynamic_cast<ForwardingParameter*>(holder->getParameter()));
    return out;
}

// The list as a host documentation would write it down.
std::vector<std::string> expectedIds()
{
    // The order is part of the expectation. 13 global IDs come first, then 26 per pad for 16 pads
    // (13 to 428), one Mono per pad (429 to 444) and three switches per pad (445 to 492), 493 in
    // all.
    const std::vector<std::string> pads = {"Kick",    "Snare",    "Rim",     "Clap",   "Hi Hat Closed", "Hi Hat Open",
                                           "Crash 1", "Ride",     "Crash 2", "Tom Hi", "Tom Mid",       "Tom Low",
                                           "Shaker",  "Triangle", "FX 1",    "FX 2"};
    std::vector<std::string> ids = {"Swing",
                                    "SwingRef",
                                    "Master-Reverb",
                                    "Master-Delay",
                                    "Master-Room",
                                    "Master-Master",
                                    "Master-MasterCrush",
                                    "Master-MasterComp",
                                    "Master-MultiOut",
                                    "Master-DistDrive",
                                    "Master-Filter-Cutoff",
                                    "Master-Filter-Reso",
                                    "Master-Filter-Enable"};
    const std::vector<std::string> perPad = {
        "Volume",       "Note",          "OneShot",     "BitCrush",         "Compressor", "LayerMix",
        "Length",       "Pan",           "Hipass",      "ADSR-Attack",      "ADSR-Decay", "ADSR-Sustain",
        "ADSR-Release", "Pitch-Tune",    "Pitch-Fine",  "Pitch-AllowPitch", "Pitch-Root", "Drive-Gain",
        "Drive-Enable", "Filter-Cutoff", "Filter-Reso", "Filter-Enable",    "Aux-Aux1",   "Aux-Aux2",
        "Aux-Aux3",     "Aux-Aux4"};
    for (const auto& pad : pads)
        for (const auto& p : perPad)
            ids.push_back(pad + "-" + p);
    // Mono and the switches follow after all the pad blocks. Inside perPad they would shift the
    // index of every later parameter.
    for (const auto& pad : pads)
        ids.push_back(pad + "-Mono");
    // The underscore in Drive_Enable matters: perPad already has Drive-Enable, and the two are
    // different parameters.
    for (const auto& pad : pads)
        for (const char* p : {"HPF-Enable", "Drive_Enable", "Crush-Enable"})
            ids.push_back(pad + "-" + p);
    return ids;
}

// One State serves all tests of this fixture, so a test that changes a value has to put it back.
struct HostParameters : ::testing::Test
{
    static void SetUpTestSuite() { state = new State(); }
    static void TearDownTestSuite()
    {
        delete state;
        state = nullptr;
    }
    static State* state;
};
State* HostParameters::state = nullptr;
} // namespace

TEST_F(HostParameters, ExactlyTheListInItsOrder)
{
    const auto parameters = hostParameters(*state);
    const auto expected = expectedIds();
    ASSERT_EQ(expected.size(), size_t(numHostParameters));
    ASSERT_EQ(parameters.size(), expected.size());

    // Collects the IDs to prove that none occurs twice; a duplicate would make the set smaller
    // than the list.
    std::set<juce::String> unique;
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        ASSERT_NE(parameters[i], nullptr);
        EXPECT_EQ(parameters[i]->getParameterID(), juce::String(expected[i])) << "index " << i;
        unique.insert(parameters[i]->getParameterID());
    }
    EXPECT_EQ(unique.size(), parameters.size());

    // Literal index and ID pairs at the block borders, independent of the loops that build the
    // expected list. Snare-Volume is 13 + 26 = 39, and FX 2-Crush-Enable is 445 + 3 * 15 + 2 =
    // 492.
    struct Fixed
    {
        int index;
        const char* id;
    };
    for (const auto& f :
         {Fixed{13, "Kick-Volume"}, Fixed{39, "Snare-Volume"}, Fixed{428, "FX 2-Aux-Aux4"}, Fixed{429, "Kick-Mono"},
          Fixed{444, "FX 2-Mono"}, Fixed{445, "Kick-HPF-Enable"}, Fixed{492, "FX 2-Crush-Enable"}})
        EXPECT_EQ(parameters[size_t(f.index)]->getParameterID(), f.id);

    // These IDs must not be in the list at all.
    for (const char* absent : {"BPM", "DistHighCut", "Bypass", "Master-DistHighCut"})
        EXPECT_EQ(unique.count(absent), 0u) << absent;
}

TEST_F(HostParameters, NamesAreTheIdsWithBlanksInFull)
{
    const auto parameters = hostParameters(*state);
    // Asks for a name of 8 characters but expects the full one, so the length limit must not
    // shorten it. An unknown ID gives a visible marker instead of a null access.
    const auto nameOf = [&](const juce::String& id)
    {
        for (auto* p : parameters)
            if (p->getParameterID() == id)
                return p->getName(8);
        return juce::String("(missing)");
    };
    EXPECT_EQ(nameOf("Kick-ADSR-Attack"), "Kick ADSR Attack");
    EXPECT_EQ(nameOf("Hi Hat Closed-Volume"), "Hi Hat Closed Volume");
    EXPECT_EQ(nameOf("Crash 1-Pitch-Tune"), "Crash 1 Pitch Tune");
    // Only dashes become blanks; the underscore stays, which keeps this name apart from that of
    // Drive-Enable.
    EXPECT_EQ(nameOf("Hi Hat Closed-Drive_Enable"), "Hi Hat Closed Drive_Enable");
}

TEST_F(HostParameters, EachForwardsToItsModelParameter)
{
    const auto parameters = hostParameters(*state);
    auto& pads = state->kit.samplerState.pads;
    auto& transport = state->sequencer.live.transport;
    // Addresses are compared, so the target must be the very same parameter object and not one
    // with an equal value.
    EXPECT_EQ(&parameters[0]->getTarget(), transport.swing.getParameter());
    EXPECT_EQ(&parameters[1]->getTarget(), transport.swingRef.getParameter());
    EXPECT_EQ(&parameters[5]->getTarget(), state->kit.samplerState.params.master.getParameter());
    EXPECT_EQ(&parameters[13]->getTarget(), pads[0].params->volume.getParameter());
    // The last parameter of the last pad's block, index 428. Sends count from 0, so send(3)
    // belongs to Aux4.
    EXPECT_EQ(&parameters[13 + 26 * 15 + 25]->getTarget(), pads[15].params->aux.send(3).getParameter());
    EXPECT_EQ(&parameters[444]->getTarget(), pads[15].params->mono.getParameter());
    // Index 452: pad 2, second of its three switches.
    EXPECT_EQ(&parameters[445 + 3 * 2 + 1]->getTarget(), pads[2].params->enable.drive.getParameter());

    // The drive group's own switch and the pad's drive stage switch.
    auto* driveGroupEnable = parameters[13 + 18];
    auto* driveStage = parameters[445 + 1];
    EXPECT_EQ(driveGroupEnable->getParameterID(), "Kick-Drive-Enable");
    EXPECT_EQ(driveStage->getParameterID(), "Kick-Drive_Enable");
    EXPECT_EQ(driveGroupEnable->getValue(), 0.0f);
    EXPECT_EQ(driveStage->getValue(), 1.0f);
    // Each switch is changed in turn while the other is read, to show that neither moves the
    // other.
    driveGroupEnable->setValue(1.0f);
    EXPECT_EQ(driveStage->getValue(), 1.0f);
    driveStage->setValue(0.0f);
    EXPECT_EQ(driveGroupEnable->getValue(), 1.0f);
    // Back to the initial values, because the state is shared with the other tests.
    driveGroupEnable->setValue(0.0f);
    driveStage->setValue(1.0f);
}

namespace
{
// A parameter list's parameters by (group, model ID); "" for its own entries.
std::map<std::pair<juce::String, juce::String>, juce::AudioProcessorParameter*> byGroup(TQ::Audio::ParamList& list)
{
    std::map<std::pair<juce::String, juce::String>, juce::AudioProcessorParameter*> found;
    // The group is part of the key because the same ID can occur in several groups, as Enable does
    // for both Drive and Filter. Only one level of sublists is entered.
    const auto addEntries = [&found](const juce::String& group, TQ::Audio::ParamList& l)
    {
        for (const auto& entry : l.getEntries())
            found[{group, entry.id}] = entry.holder->getParameter();
    };
    addEntries({}, list);
    for (const auto& sub : list.getSubLists())
        addEntries(sub.name, *sub.list);
    return found;
}

// What each host ID after a pad's prefix forwards to: group and model ID.
std::pair<juce::String, juce::String> padTarget(const juce::String& suffix)
{
    // Must be looked up before the general rule: Drive_Enable has no dash and would count as an
    // entry of the pad's own list, and HPF-Enable would be looked for in a group called HPF.
    static const std::map<juce::String, std::pair<juce::String, juce::String>> renamed = {
        {"HPF-Enable", {"Enable", "HipassEnable"}},
        {"Drive_Enable", {"Enable", "DriveEnable"}},
        {"Crush-Enable", {"Enable", "CrushEnable"}},
    };
    if (const auto r = renamed.find(suffix); r != renamed.end())
        return r->second;
    // Splits at the first dash: ADSR-Attack becomes group ADSR and ID Attack. Without a dash, as
    // in Volume, the group is empty.
    if (suffix.containsChar('-'))
        return {suffix.upToFirstOccurrenceOf("-", false, false), suffix.fromFirstOccurrenceOf("-", false, false)};
    return {{}, suffix};
}
} // namespace

// Every one of the 493 forwards to the model parameter its ID names, of the
// pad its prefix names (or the transport, or the kit's master list).
TEST_F(HostParameters, EveryIdForwardsToTheParameterItNames)
{
    const auto parameters = hostParameters(*state);
    const auto expected = expectedIds();
    ASSERT_EQ(parameters.size(), expected.size());

    auto& kit = state->kit.samplerState;
    auto& transport = state->sequencer.live.transport;
    // The lookup tables are built from the model's own lists, not from the host parameters, so
    // both sides of the comparison have separate sources.
    const auto master = byGroup(kit.params);
    std::vector<std::map<std::pair<juce::String, juce::String>, juce::AudioProcessorParameter*>> pads;
    for (int k = 0; k < 16; ++k)
        pads.push_back(byGroup(*kit.pads[k].params));

    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const juce::String id(expected[i]);
        SCOPED_TRACE(id);
        juce::AudioProcessorParameter* target = nullptr;
        if (i == 0)
            target = transport.swing.getParameter();
        else if (i == 1)
            target = transport.swingRef.getParameter();
        else if (i < size_t(firstPadHostParameter))
        {
            // Master-Filter-Cutoff leaves Filter-Cutoff, which is group Filter and ID Cutoff;
            // Master-Master leaves Master, an entry without a group.
            const auto rest = id.fromFirstOccurrenceOf("Master-", false, false);
            const auto key = rest.containsChar('-') ? std::make_pair(rest.upToFirstOccurrenceOf("-", false, false),
                                                                     rest.fromFirstOccurrenceOf("-", false, false))
                                                    : std::make_pair(juce::String(), rest);
            // at throws for a key the model does not have, so a misspelt ID fails the test and
            // adds no empty entry.
            target = master.at(key);
        }
        else
        {
            // The pad index from the layout of the list, the suffix from the ID.
            const int k = i < size_t(firstMonoHostParameter)
                              ? int(i - size_t(firstPadHostParameter)) / hostParametersPerPad
                          : i < size_t(firstSwitchHostParameter) ? int(i) - firstMonoHostParameter
                                                                 : (int(i) - firstSwitchHostParameter) / 3;
            // The pad found from the position must also be the one the ID names. Index 39 gives
            // (39 - 13) / 26 = 1 and index 452 gives (452 - 445) / 3 = 2, so their IDs must start
            // with "Snare-" and "Rim-". Only then can the prefix be cut off by its length.
            const auto prefix = kit.pads[k].name + "-";
            ASSERT_TRUE(id.startsWith(prefix));
            target = pads[size_t(k)].at(padTarget(id.substring(prefix.length())));
        }
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(&parameters[i]->getTarget(), target);
    }
}

TEST(HostParameterIds, StayWhenPadsAreRenamedOrAKitBringsOtherNames)
{
    // A state of its own, since renaming pads would break the tests that share one.
    State state;
    SamplerPreset other;
    for (int k = 0; k < 16; ++k)
        other.samplerState.pads[k].name = "Other " + juce::String(k);
    const auto kitDocument = other.toJson(TQ::ReflectorOptions::file());

    // Names change in two ways, directly and through a loaded kit. The assertion after the load
    // makes sure that the new names did arrive; otherwise unchanged IDs would prove nothing.
    state.kit.samplerState.pads[0].name = "Boom";
    state.kit.loadFromJson(kitDocument, TQ::ReflectorOptions::file());
    ASSERT_EQ(state.kit.samplerState.pads[0].name, "Other 0");

    const auto parameters = hostParameters(state);
    const auto expected = expectedIds();
    for (size_t i = 0; i < parameters.size(); ++i)
        EXPECT_EQ(parameters[i]->getParameterID(), juce::String(expected[i])) << "index " << i;
    // The displayed name keeps the original pad name too, not just the ID.
    EXPECT_EQ(parameters[13]->getName(100), "Kick Volume");

    // Still the same pad's parameter.
    parameters[13]->setValue(0.25f);
    // Fetched from the pad after the kit was loaded, so the write through the host parameter must
    // have reached the volume the kit has now. The base class's getValue gives the normalised
    // value, the same scale that setValue takes.
    auto& volume = *state.kit.samplerState.pads[0].params->volume;
    EXPECT_FLOAT_EQ(static_cast<juce::AudioProcessorParameter&>(volume).getValue(), 0.25f);
}
