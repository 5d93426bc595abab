/*
 * Checks which buses the instrument offers standalone and as a plugin, which layouts it accepts,
 * and where the router sends each bus in the block buffer. A bare processor supplies the real bus
 * properties and layout rule without the rest of the instrument. The router takes the processor's
 * layout when cacheLayout is called and the audio through setBlockBuffer, so both come before its
 * views are used.
 */
#include "instrument/processor/Buses.h"
#include "plugin/processor/ProcessorBase.h"

#include <gtest/gtest.h>

namespace Buses = TQ::Audio::Plugins::Tambrix::Buses;
using Layout = juce::AudioProcessor::BusesLayout;

namespace
{
// The processor family's bare processor with the instrument's buses.
class BusOnlyProcessor final : public TQ::Audio::ProcessorBase
{
public:
    // The base class is built before standaloneProgram is set, so the bus properties must come
    // from the argument and not from the member.
    explicit BusOnlyProcessor(bool standalone)
        : ProcessorBase(Buses::makeProperties(standalone)), standaloneProgram(standalone)
    {
    }

    // JUCE asks this before it applies a new layout, so setBusesLayout in the router test passes
    // through the same rule as the table of layouts.
    bool isBusesLayoutSupported(const BusesLayout& l) const override
    {
        return Buses::isSupported(l, standaloneProgram);
    }

    const bool standaloneProgram;
};

Layout layoutOf(std::initializer_list<juce::AudioChannelSet> outputs, int numInputs = 0)
{
    Layout layout;
    for (int i = 0; i < numInputs; ++i)
        layout.inputBuses.add(juce::AudioChannelSet::stereo());
    for (const auto& set : outputs)
        layout.outputBuses.add(set);
    return layout;
}

// Output 0 is the stereo main bus and the pads start at 1, so disabledBus counts from the main
// output. The default of -1 matches no pad and leaves them all on.
Layout pluginLayout(int numOutputs, int disabledBus = -1, juce::AudioChannelSet pads = juce::AudioChannelSet::stereo())
{
    Layout layout = layoutOf({juce::AudioChannelSet::stereo()});
    for (int i = 1; i < numOutputs; ++i)
        layout.outputBuses.add(i == disabledBus ? juce::AudioChannelSet::disabled() : pads);
    return layout;
}
} // namespace

TEST(Buses, StandaloneHasTheMainOutputOnlyAndPluginsSixteenPadOutputsOff)
{
    BusOnlyProcessor standalone(true);
    ASSERT_EQ(standalone.getBusCount(false), 1);
    EXPECT_EQ(standalone.getBus(false, 0)->getName(), "Main");
    EXPECT_EQ(standalone.getBusCount(true), 0);

    BusOnlyProcessor plugin(false);
    // One main output and sixteen pad outputs.
    ASSERT_EQ(plugin.getBusCount(false), 17);
    EXPECT_TRUE(plugin.getBus(false, 0)->isEnabled());
    EXPECT_EQ(plugin.getMainBusNumOutputChannels(), 2);
    const char* names[] = {"Kick",    "Snare",    "Rim",     "Clap",    "HH-Closed", "HH-Open", "Crash 1", "Ride",
                           "Crash 2", "High Tom", "Mid Tom", "Low Tom", "Perc 1",    "Perc 2",  "FX 1",    "FX 2"};
    for (int k = 0; k < 16; ++k)
    {
        EXPECT_EQ(plugin.getBus(false, k + 1)->getName(), names[k]);
        EXPECT_FALSE(plugin.getBus(false, k + 1)->isEnabled());
        // A pad bus is off at first but has stereo as its default, the layout it takes when it is
        // enabled.
        EXPECT_EQ(plugin.getBus(false, k + 1)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    }
    // Disabled buses add no channels, so the two of the main output are the total.
    EXPECT_EQ(plugin.getTotalNumOutputChannels(), 2);
}

TEST(Buses, AcceptedLayouts)
{
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto mono = juce::AudioChannelSet::mono();
    struct Case
    {
        const char* what;
        Layout layout;
        bool standalone, plugin;
    };
    // Both programs insist on a stereo main output and no input bus. The standalone rule does not
    // look at further outputs, while the plugin stops at 17 and wants each pad bus stereo or
    // disabled.
    const Case cases[] = {
        {"main stereo", layoutOf({stereo}), true, true}, {"with an input bus", layoutOf({stereo}, 1), false, false},
        {"mono main", layoutOf({mono}), false, false},   {"no output", layoutOf({}), false, false},
        {"all 17 stereo", pluginLayout(17), true, true}, {"pad bus 3 disabled", pluginLayout(17, 3), true, true},
        {"18 outputs", pluginLayout(18), true, false},   {"a mono pad bus", pluginLayout(5, -1, mono), true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Buses::isSupported(c.layout, true), c.standalone);
        EXPECT_EQ(Buses::isSupported(c.layout, false), c.plugin);
    }
}

TEST(BusRouter, GivesThePadBusChannelsOrTheMainOutput)
{
    BusOnlyProcessor plugin(false);
    auto layout = plugin.getBusesLayout();
    layout.outputBuses.getReference(3) = juce::AudioChannelSet::stereo(); // pad 2, "Rim"
    ASSERT_TRUE(plugin.setBusesLayout(layout));

    TQ::Audio::BusRouter router(plugin);
    // Without a block buffer the router returns an empty view, so a caller has to be ready for
    // zero channels.
    EXPECT_EQ(router.getOutputBuffer(0).getNumChannels(), 0); // no block buffer yet
    // Called after the layout change, so that the enabled pad bus is in the cached channel
    // positions.
    router.cacheLayout();

    juce::AudioBuffer<float> block(plugin.getTotalNumOutputChannels(), 64);
    // Two main channels plus two for the single enabled pad bus.
    ASSERT_EQ(block.getNumChannels(), 4);
    router.setBlockBuffer(&block);

    auto channelOf = [&](int bus)
    {
        auto view = router.getOutputBuffer(bus);
        EXPECT_EQ(view.getNumChannels(), 2);
        EXPECT_EQ(view.getNumSamples(), 64);
        // The distance from the block's first channel in units of 64 samples, 0 for a view that
        // starts there. The lambda also checks the size of each view.
        return (int) (view.getReadPointer(0) - block.getReadPointer(0)) / 64;
    };
    // Buses 1 and 2 are off and take no channels, so bus 3 follows directly after the main pair,
    // at channels 2 and 3.
    EXPECT_EQ(router.getOutputBuffer(3).getReadPointer(0), block.getReadPointer(2));
    EXPECT_EQ(router.getOutputBuffer(3).getReadPointer(1), block.getReadPointer(3));
    // Bus 0 is the main output itself; 1, 2, 4 and 16 are disabled; 17 and 99 lie past the last
    // bus and -1 before the first. Each must yield the main output, so a pad whose bus is off is
    // still heard.
    for (int bus : {0, 1, 2, 4, 16, 17, 99, -1})
    {
        SCOPED_TRACE(bus);
        EXPECT_EQ(router.getOutputBuffer(bus).getReadPointer(0), block.getReadPointer(0));
        EXPECT_EQ(channelOf(bus), 0);
    }

    // Standalone: one output bus, so every pad bus is the main output.
    BusOnlyProcessor standalone(true);
    TQ::Audio::BusRouter single(standalone);
    single.cacheLayout();
    juce::AudioBuffer<float> stereoBlock(2, 32);
    single.setBlockBuffer(&stereoBlock);
    EXPECT_EQ(single.getOutputBuffer(5).getReadPointer(1), stereoBlock.getReadPointer(1));
}
