/*
 * Checks what a host sees of a plugin: its parameter list and groups, the change and gesture
 * events, the bus layouts and the course of a block. Host parameters forward to targets held by
 * the plugin's state, so tests write on one side and read on the other. ProcessorEvents stands in
 * for the host and records what arrives. Some tests use a bare ProcessorBase to show what remains
 * without a state.
 */
#include "ProcessorTestSupport.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

using namespace TQ;
using TQ::Test::TestPlugin;
using TQ::Test::TestProcessor;

TEST(HostParameters, TreeOfNestedGroupsGivesIDsNamesAndOrder)
{
    TestPlugin plugin;
    // The order counts, as entry i must be the parameter with index i. IDs join the group path and
    // the own ID with hyphens, and names do the same with spaces: Cutoff in Filter in Master
    // becomes "Master-Filter-Cutoff" and "Master Filter Cutoff".
    const std::pair<const char*, const char*> expected[] = {
        {"Transport-BPM", "Transport BPM"}, // the list's own forwarding holders come first
        {"Swing", "Swing"},
        {"SwingRef", "Swing Ref"},
        {"Master-Gain", "Master Gain"},
        {"Master-Mute", "Master Mute"},
        {"Master-Filter-Cutoff", "Master Filter Cutoff"},
        {"Master-Filter-Type", "Master Filter Type"},
        {"Kick-Volume", "Kick Volume"},
        {"Kick-Note", "Kick Note"},
        {"Hi-Hat-Closed-Volume", "Hi Hat Closed Volume"},
        {"Hi-Hat-Closed-Note", "Hi Hat Closed Note"},
    };

    const auto& parameters = plugin.getParameters();
    // Must stop the test on a mismatch, because the loop uses the same index for both lists.
    ASSERT_EQ(parameters.size(), (int) std::size(expected));
    std::set<juce::String> ids;
    for (int i = 0; i < parameters.size(); ++i)
    {
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(parameters[i]);
        ASSERT_NE(hosted, nullptr);
        EXPECT_EQ(hosted->getParameterID(), expected[i].first);
        EXPECT_EQ(hosted->getName(100), expected[i].second);
        EXPECT_EQ(hosted->getParameterIndex(), i);
        EXPECT_NE(dynamic_cast<Audio::ForwardingParameter*>(hosted), nullptr);
        ids.insert(hosted->getParameterID());
    }
    EXPECT_EQ(ids.size(), std::size(expected));

    // Groups: IDs with hyphens for spaces, names as given, "-" separators.
    const auto& tree = plugin.getParameterTree();
    juce::StringArray groups;
    // The recursive search also returns nested groups, each after its parent. A group's ID carries
    // the whole path, while its name is only its own part.
    for (auto* g : tree.getSubgroups(true))
        groups.add(g->getID() + "|" + g->getName() + "|" + g->getSeparator());
    EXPECT_EQ(groups, (juce::StringArray{"Master|Master|-", "Master-Filter|Filter|-", "Kick|Kick|-",
                                         "Hi-Hat-Closed|Hi Hat Closed|-"}));
    EXPECT_EQ(plugin.getParamList()->owner, &plugin);
}

TEST(HostParameters, ForwardingParameterAnswersFromItsTarget)
{
    TestPlugin plugin;
    auto& state = plugin.getState();
    auto* swing = TQ::Test::findHostParameter(plugin, "Swing");
    ASSERT_NE(swing, nullptr);
    auto& forwarding = *dynamic_cast<Audio::ForwardingParameter*>(swing);
    EXPECT_EQ(&forwarding.getTarget(), state.swing.getParameter());

    // The host side works with the 0 to 1 value and the state's get() gives the real one, here
    // 0.75 against 100.
    swing->setValue(0.75f);
    EXPECT_EQ(state.swing->get(), 100.0f);
    EXPECT_EQ(swing->getText(0.75f, 10), TQ::Test::param(state.swing).getText(0.75f, 10));
    EXPECT_EQ(swing->getDefaultValue(), TQ::Test::param(state.swing).getDefaultValue());

    auto* ref = TQ::Test::findHostParameter(plugin, "SwingRef");
    EXPECT_EQ(ref->getAllValueStrings(), (juce::StringArray{"1/8", "1/4", "1/2"}));
    EXPECT_EQ(ref->getNumSteps(), 3);
    EXPECT_TRUE(TQ::Test::findHostParameter(plugin, "Master-Mute")->isBoolean());

    // The own name comes whole; without one the target's name is cut by the target.
    forwarding.name = "A thirty character name here.";
    EXPECT_EQ(swing->getName(16), "A thirty character name here.");
    forwarding.name = {};
    EXPECT_EQ(swing->getName(3), "Swi");

    // Parameters without a processor are adopted by a helper of their own.
    EXPECT_TRUE(state.swing.ownedByProcessor);
    // A JUCE parameter has index -1 until a processor takes it, so an index of 0 or more shows
    // that the adoption took place.
    EXPECT_GE(state.swing->getParameterIndex(), 0);
}

TEST(HostParameters, TargetWithoutAHostedIDKeepsThePrefixAloneAndDiesWithItsHelper)
{
    // Static because a local struct cannot use the function's ordinary local variables.
    static int alive = 0;
    // Derives from the plain JUCE parameter class, which has no ID. The host ID is then just the
    // prefix "Group-", while the name still becomes "Group Plain".
    struct Plain : juce::AudioProcessorParameter
    {
        Plain() { ++alive; }
        ~Plain() override { --alive; }
        float getValue() const override { return 0.25f; }
        void setValue(float) override {}
        float getDefaultValue() const override { return 0.0f; }
        juce::String getName(int) const override { return "Plain"; }
        juce::String getLabel() const override { return {}; }
        float getValueForText(const juce::String&) const override { return 0.0f; }
    };
    struct PlainHolder : Audio::ParamHolderBase
    {
        PlainHolder() : ParamHolderBase(new Plain()) {}
    };

    {
        // The holder is destroyed before the processor. As ownedByProcessor is set, it must leave
        // the parameter alone, and a count of exactly 0 after the block shows one delete, neither
        // none nor two.
        Audio::ProcessorBase processor;
        PlainHolder holder;
        Audio::addForwardingParameter(processor, "Group-", nullptr, holder);
        ASSERT_EQ(processor.getParameters().size(), 1);
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(processor.getParameters()[0]);
        EXPECT_EQ(hosted->getParameterID(), "Group-");
        EXPECT_EQ(hosted->getName(50), "Group Plain");
        EXPECT_TRUE(holder.ownedByProcessor);
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST(HostParameters, ChangesReachTheHostFromTheMessageThreadOnlyAndGesturesFromAnyThread)
{
    TestPlugin plugin;
    auto& state = plugin.getState();
    auto* gain = TQ::Test::findHostParameter(plugin, "Master-Gain");
    const int index = gain->getParameterIndex();
    TQ::Test::ProcessorEvents events(plugin);

    state.master.gain->setValueNotifyingHost(0.3f);
    EXPECT_EQ(events.changes, juce::Array<int>{index});
    EXPECT_EQ(gain->getValue(), 0.3f);

    // Joined at once, so the write is finished before the checks. The new value can be read
    // through the host parameter, but no change event is sent from this thread.
    std::thread([&] { state.master.gain->setValueNotifyingHost(0.6f); }).join();
    EXPECT_EQ(events.changes.size(), 1);
    EXPECT_EQ(gain->getValue(), 0.6f);

    gain->setValue(0.1f); // the host's own set does not come back to it
    EXPECT_EQ(events.changes.size(), 1);

    std::thread(
        [&]
        {
            state.master.gain->beginChangeGesture();
            state.master.gain->endChangeGesture();
        })
        .join();
    // The end is stored as -1 - index rather than -index, so that it differs from the begin even
    // for index 0.
    EXPECT_EQ(events.gestures, (juce::Array<int>{index, -1 - index}));
}

TEST(ProcessorBase, BlockRunsBypassFlagsThenBeginAndRender)
{
    TestPlugin plugin;
    auto& state = plugin.getState();
    juce::AudioBuffer<float> buffer(2, 64);
    juce::MidiBuffer midi;

    struct Step
    {
        float bypass;
        bool bypassed;
        bool changed;
    };
    // Bypass is on from 0.5 upwards, and the changed flag holds for one block only. Going from 0
    // to 0.5 sets both flags, a second block at 0.5 clears the changed flag, and 0.49 turns bypass
    // off and sets it again.
    for (const auto& s : {Step{0.0f, false, false}, Step{0.5f, true, true}, Step{0.5f, true, false},
                          Step{0.49f, false, true}, Step{0.49f, false, false}})
    {
        TQ::Test::param(state.bypass).setValue(s.bypass);
        plugin.processBlock(buffer, midi);
        EXPECT_EQ(state.bypassed, s.bypassed) << s.bypass;
        EXPECT_EQ(state.bypassChanged, s.changed) << s.bypass;
    }
    // Two of the five blocks were bypassed, yet both hooks ran for all five. Bypass is only
    // reported in the state; the render hook is still called.
    EXPECT_EQ(plugin.begun, 5);
    EXPECT_EQ(plugin.rendered, 5);
    EXPECT_EQ(plugin.getBypassParameter(), state.bypass.getParameter());

    // Without a state nothing but the two hooks runs.
    struct Bare : Audio::ProcessorBase
    {
        int calls = 0;
        void beginBlock() override { ++calls; }
        void renderBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override { ++calls; }
    } bare;
    bare.processBlock(buffer, midi);
    // One call from each hook.
    EXPECT_EQ(bare.calls, 2);
    EXPECT_EQ(bare.getBypassParameter(), nullptr);
    EXPECT_EQ(bare.getParams(), nullptr);
}

TEST(ProcessorBase, AcceptsMonoAndStereoButNotStereoToMono)
{
    Audio::ProcessorBase p;
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto quad = juce::AudioChannelSet::quadraphonic();
    struct Case
    {
        juce::Array<juce::AudioChannelSet> in;
        juce::AudioChannelSet out;
        bool ok;
    };
    // Mono may be widened to stereo, but stereo is not folded down to mono, and quadraphonic is
    // refused on either side.
    const Case cases[] = {
        {{mono}, mono, true},    {{mono}, stereo, true},  {{stereo}, stereo, true}, {{stereo}, mono, false},
        {{quad}, stereo, false}, {{stereo}, quad, false}, {{}, stereo, false}, // a missing input bus counts as disabled
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = c.in;
        layout.outputBuses.add(c.out);
        EXPECT_EQ(p.isBusesLayoutSupported(layout), c.ok) << c.in.size() << " " << c.out.getDescription();
    }

    std::unique_ptr<Audio::ProcessorBase> helper;
    // Fills the pointer with a processor that has the usual stereo buses but no state.
    Audio::ProcessorBase::createHelperProcessor(helper);
    EXPECT_EQ(helper->getBus(true, 0)->getName(), "Input");
    EXPECT_EQ(helper->getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(helper->getTotalNumInputChannels(), 2);
    EXPECT_EQ(helper->state, nullptr);
}

TEST(ProcessorFamily, ConstructionWiresTheStateAndReportsLoads)
{
    TestPlugin plugin;
    auto& state = plugin.getState();
    // State and processor must point at each other as soon as construction ends, with the defaults
    // loaded exactly once.
    EXPECT_EQ(plugin.state, &state);
    EXPECT_EQ(state.processor, &plugin);
    EXPECT_EQ(state.defaultsLoaded, 1);

    // Created after construction, so loading the defaults is not counted and the one state change
    // comes from the load below.
    TQ::Test::ProcessorEvents events(plugin);
    state.loadFromJson(nlohmann::json{{"version", "0.2.3"}, {"content", 4}}, ReflectorOptions::file());
    EXPECT_EQ(events.stateChanges, 1);
    EXPECT_EQ(state.content, 4);
}
