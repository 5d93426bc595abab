/*
 * Runs the processor player on a fake device and checks the audio and MIDI that pass through it.
 * The rig opens and starts the device on the player; each render() is one device callback, which
 * the player turns into one or more processor blocks. The test processor records what it was
 * handed and writes fixed values, so both directions can be compared. Outgoing MIDI reaches the
 * sink later from the sender's thread, so tests wait for it while pumping.
 */
#include "standalone/support/FakeDevices.h"
#include "support/TestSupport.h"

#include "standalone/player/ProcessorPlayer.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace TQ;
using TQ::Test::FakeDevice;
using TQ::Test::FakeDeviceSpec;
using TQ::Test::TestProcessor;

namespace
{
// Refuses anything but one stereo bus each way, so the player can't adapt the processor to a mono
// or missing device input.
bool onlyStereoInAndOut(const juce::AudioProcessor::BusesLayout& l)
{
    return l.inputBuses.size() == 1 && l.outputBuses.size() == 1 && l.getMainInputChannels() == 2 &&
           l.getMainOutputChannels() == 2;
}

// The first n channels switched on; 0 gives an empty set, meaning no channels on that side.
juce::BigInteger firstBits(int n)
{
    juce::BigInteger b;
    b.setRange(0, n, true);
    return b;
}

// A player on a fake device with the given active channels, playing.
struct Rig
{
    // The spec's channel names are replaced to match the counts, while its other fields, such as
    // reportsZero, pass through to the device.
    Rig(int deviceIns, int deviceOuts, std::unique_ptr<TestProcessor> p = std::make_unique<TestProcessor>(),
        FakeDeviceSpec spec = {})
        : processor(std::move(p)), device("Fake", withChannels(spec, deviceIns, deviceOuts),
                                           withChannels(spec, deviceIns, deviceOuts))
    {
        // 48000 Hz and 256 samples are what the player is prepared with, so 256 is the largest
        // block the processor may see in these tests.
        device.open(firstBits(deviceIns), firstBits(deviceOuts), 48000.0, 256);
        device.start(&player);
    }
    // Closing comes before any member is destroyed, so no callback can reach a player that has
    // gone.
    ~Rig() { device.close(); }

    // The number of names sets the number of channels the device offers.
    static FakeDeviceSpec withChannels(FakeDeviceSpec s, int ins, int outs)
    {
        s.name = "Fake A";
        s.inputs.clear();
        s.outputs.clear();
        for (int i = 0; i < ins; ++i)
            s.inputs.add("In " + juce::String(i + 1));
        for (int i = 0; i < outs; ++i)
            s.outputs.add("Out " + juce::String(i + 1));
        return s;
    }

    // Order matters: the player is built from references to the processor and the meter, so both
    // must be declared before it.
    std::unique_ptr<TestProcessor> processor;
    juce::AudioProcessLoadMeasurer meter;
    Standalone::ProcessorPlayer player{*processor, meter};
    FakeDevice device;
};

// The MIDI the sender delivers, from its thread.
struct Sink
{
    // The sender's thread appends to notes while the test thread counts them, so both take this
    // lock.
    std::mutex lock;
    std::vector<int> notes;
    Standalone::MidiSender::Output output()
    {
        return [this](const juce::MidiMessage& m) {
            const std::lock_guard<std::mutex> g(lock);
            // Counts note-ons only; other messages are ignored.
            if (m.isNoteOn())
                notes.push_back(m.getNoteNumber());
        };
    }
    size_t count()
    {
        const std::lock_guard<std::mutex> g(lock);
        return notes.size();
    }
};
} // namespace

// The channels the processor plays with and what each carries in: device
// input i holds i + 1; the processor writes 10 + k into its channel k.
struct MappingCase
{
    const char* name;
    int deviceIns, deviceOuts;
    // True makes the processor insist on two inputs and two outputs, whatever the device has.
    bool stereoOnly;
    // The channel counts the player settles on, which may differ from the device's: one device
    // input with a stereo-only processor gives 2 and 2.
    int playedIns, playedOuts;
    std::vector<float> processorInputs; // first sample of each processor channel as handed in
    std::vector<float> deviceOutputs;   // after the block
};

class ChannelMapping : public ::testing::TestWithParam<MappingCase>
{
};

TEST_P(ChannelMapping, ProcessorChannelsCarryTheDeviceInputAndOnlyItsOutputsReachTheDevice)
{
    const auto& c = GetParam();
    auto processor = c.stereoOnly ? std::make_unique<TestProcessor>(2, 2, onlyStereoInAndOut)
                                  : std::make_unique<TestProcessor>(2, 2);
    Rig rig(c.deviceIns, c.deviceOuts, std::move(processor));
    ASSERT_TRUE(rig.player.isPrepared());
    EXPECT_EQ(rig.player.getProcessorChannels(), std::make_pair(c.playedIns, c.playedOuts));

    ASSERT_TRUE(rig.device.render(256));
    ASSERT_EQ(rig.processor->numBlocks.load(), 1);
    const auto& block = rig.processor->blocks[0];
    // The block is as wide as the larger of the two counts: four in and two out gives 4 channels,
    // two in and four out gives 4 as well.
    ASSERT_EQ(block.numChannels, (int) c.processorInputs.size());
    for (size_t k = 0; k < c.processorInputs.size(); ++k)
        EXPECT_EQ(block.firstInput[k], c.processorInputs[k]) << "processor channel " << k;
    const auto& out = rig.device.getOutput();
    ASSERT_EQ(out.getNumChannels(), (int) c.deviceOutputs.size());
    for (int ch = 0; ch < out.getNumChannels(); ++ch)
    {
        // Samples 0 and 255 are the two ends of the 256-sample block, so an output filled only in
        // part would show.
        EXPECT_EQ(out.getSample(ch, 0), c.deviceOutputs[(size_t) ch]) << "device output " << ch;
        EXPECT_EQ(out.getSample(ch, 255), c.deviceOutputs[(size_t) ch]) << "device output " << ch;
    }
}

// The lambda at the end turns each case's name into the test's name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Player, ChannelMapping,
    ::testing::Values(
        // More processor inputs than outputs: the extra inputs live in the player's own buffer.
        MappingCase{"FourInTwoOut", 4, 2, false, 4, 2, {1, 2, 3, 4}, {10, 11}},
        MappingCase{"TwoInTwoOut", 2, 2, false, 2, 2, {1, 2}, {10, 11}},
        // Fewer inputs than outputs: the channels past the inputs start silent.
        MappingCase{"TwoInFourOut", 2, 4, false, 2, 4, {1, 2, 0, 0}, {10, 11, 12, 13}},
        // A stereo-only processor on one device input: both inputs carry it.
        MappingCase{"OneDeviceInput", 1, 2, true, 2, 2, {1, 1}, {10, 11}},
        // ... and on none: both inputs are silent.
        MappingCase{"NoDeviceInput", 0, 2, true, 2, 2, {0, 0}, {10, 11}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Player, AProcessorWithoutInputsPlaysWithTheDeviceCountsAndKeepsItsOwnBuses)
{
    // As the instrument: an output bus only, and it accepts no input.
    auto processor = std::make_unique<TestProcessor>(0, 2, [](const juce::AudioProcessor::BusesLayout& l) {
        // Rejects every layout with an input bus, so the player can't get its two inputs by
        // changing the processor's buses.
        return l.inputBuses.isEmpty() && l.getMainOutputChannels() == 2;
    });
    Rig rig(2, 2, std::move(processor));
    EXPECT_EQ(rig.player.getProcessorChannels(), std::make_pair(2, 2));
    EXPECT_EQ(rig.processor->getTotalNumInputChannels(), 0);
    ASSERT_TRUE(rig.device.render(64));
    EXPECT_EQ(rig.processor->blocks[0].numChannels, 2);
    // The device's first input still arrives in the buffer, although the processor reports no
    // input channels.
    EXPECT_EQ(rig.processor->blocks[0].firstInput[0], 1.0f);
}

TEST(Player, ADeviceWithoutRateOrSizeLeavesTheProcessorUnpreparedAndSilent)
{
    FakeDeviceSpec spec;
    // Makes the device report zero for its rate and block size, so there is nothing to prepare
    // with.
    spec.reportsZero = true;
    Rig rig(2, 2, std::make_unique<TestProcessor>(), spec);
    EXPECT_FALSE(rig.player.isPrepared());
    EXPECT_EQ(rig.processor->prepares.load(), 0);
    // A message that arrives while unprepared must be taken without harm to the silent callback
    // that follows.
    rig.player.handleIncomingMidiMessage(nullptr, juce::MidiMessage::noteOn(1, 60, (juce::uint8) 100));
    ASSERT_TRUE(rig.device.render(128));
    EXPECT_EQ(rig.processor->numBlocks.load(), 0);
    EXPECT_EQ(rig.device.getOutput().getMagnitude(0, 128), 0.0f);
    rig.device.stop();
    // A release belongs to a prepare: as the processor was never prepared, stopping must not
    // release it.
    EXPECT_EQ(rig.processor->releases.load(), 0);
}

TEST(Player, ASuspendedProcessorGivesSilenceAndNoMidi)
{
    Rig rig(2, 2);
    Sink sink;
    rig.player.setMidiSink(sink.output());
    rig.processor->emitNote = 60;
    rig.processor->suspendProcessing(true);
    ASSERT_TRUE(rig.device.render(256));
    EXPECT_EQ(rig.processor->numBlocks.load(), 0);
    EXPECT_EQ(rig.device.getOutput().getMagnitude(0, 256), 0.0f);
    // Delivery happens on another thread, so an empty sink means something only after giving a
    // message time to arrive.
    TQ::Test::pumpFor(30);
    EXPECT_EQ(sink.count(), 0u);

    rig.processor->suspendProcessing(false);
    ASSERT_TRUE(rig.device.render(256));
    // The same block without suspension does give one note, which shows that the silence above
    // came from the suspension and not from a dead sink.
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return sink.count() == 1; }, 2000));
}

TEST(Player, BlocksLongerThanThePreparedSizeArePlayedInPiecesOfAtMostThatSize)
{
    Rig rig(2, 2);
    // The sizes expected below rest on this 256.
    ASSERT_EQ(rig.processor->preparedSize, 256);
    for (int n : {1, 7, 512, 300})
        ASSERT_TRUE(rig.device.render(n));
    std::vector<int> sizes;
    for (int b = 0; b < rig.processor->numBlocks.load(); ++b)
        sizes.push_back(rig.processor->blocks[(size_t) b].numSamples);
    // 1 and 7 pass as they are, 512 splits into 256 + 256, and 300 into 256 + 44.
    EXPECT_EQ(sizes, (std::vector<int>{1, 7, 256, 256, 256, 44}));
    EXPECT_FALSE(rig.processor->overran.load());
    // The last callback's whole output came from the processor.
    const auto& out = rig.device.getOutput();
    // Minimum and maximum both 10 over all 300 samples means that the second piece was written at
    // its right offset and no gap was left between the pieces.
    EXPECT_EQ(juce::FloatVectorOperations::findMinAndMax(out.getReadPointer(0), 300), juce::Range<float>(10, 10));
    EXPECT_EQ(juce::FloatVectorOperations::findMinAndMax(out.getReadPointer(1), 300), juce::Range<float>(11, 11));
}

TEST(Player, MidiArrivesInsideItsBlockOnceAndWhatWaitsIsDroppedAtARestart)
{
    Rig rig(2, 2);
    // The time stamp is in seconds on the millisecond counter's clock, the scale JUCE uses for
    // live MIDI input, hence the factor 0.001.
    rig.player.handleIncomingMidiMessage(
        nullptr, juce::MidiMessage::noteOn(1, 61, (juce::uint8) 100).withTimeStamp(juce::Time::getMillisecondCounterHiRes() * 0.001));
    ASSERT_TRUE(rig.device.render(512));
    ASSERT_TRUE(rig.device.render(512));
    // Two callbacks make four blocks, and the note may appear in only one of them.
    ASSERT_EQ(rig.processor->numEvents.load(), 1);
    const auto& e = rig.processor->events[0];
    EXPECT_EQ(e.note, 61);
    EXPECT_GE(e.position, 0);
    // The position counts from the start of the piece the note was played in, not from the start
    // of the device callback.
    EXPECT_LT(e.position, rig.processor->blocks[(size_t) e.block].numSamples);

    // This note is queued but no callback runs before the stop, so it is still waiting when the
    // device restarts.
    rig.player.handleIncomingMidiMessage(
        nullptr, juce::MidiMessage::noteOn(1, 62, (juce::uint8) 100).withTimeStamp(juce::Time::getMillisecondCounterHiRes() * 0.001));
    rig.device.stop();
    EXPECT_EQ(rig.processor->releases.load(), 1);
    rig.device.start(&rig.player);
    EXPECT_EQ(rig.processor->prepares.load(), 2);
    ASSERT_TRUE(rig.device.render(256));
    // Still 1: note 62 was thrown away and not played late after the restart.
    EXPECT_EQ(rig.processor->numEvents.load(), 1);
}

TEST(Player, TheCallbackAllocatesNothingWithMidiInAndOut)
{
    Rig rig(2, 2);
    Sink sink;
    rig.player.setMidiSink(sink.output());
    rig.processor->emitNote = 64;
    for (int n : {256, 512})
        ASSERT_TRUE(rig.device.render(n)); // the fake device sizes its own buffers
    // Queued before counting starts, so only the work inside the callbacks is measured.
    for (int i = 0; i < 20; ++i)
        rig.player.handleIncomingMidiMessage(nullptr, juce::MidiMessage::noteOn(1, 40 + i, (juce::uint8) 90));
    long allocations = 0;
    {
        // The inner scope limits the counter to the two callbacks; the checks below may allocate.
        // The total is copied out before the counter goes.
        TQ::Test::AllocationCounter counter;
        rig.device.render(512);
        rig.device.render(256);
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(rig.processor->numEvents.load(), 20);
    // The two warm-up callbacks make 1 + 2 = 3 blocks with one note each, so a fourth note must
    // come from the counted callbacks.
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return sink.count() >= 4; }, 2000));
}

TEST(Player, WithoutAMidiOutputTheProcessorsMidiIsDiscarded)
{
    Rig rig(2, 2);
    rig.processor->emitNote = 64;
    ASSERT_TRUE(rig.device.render(256));
    // MIDI thrown away because there is no output does not count as dropped.
    EXPECT_EQ(rig.player.getMidiSender().getNumDropped(), 0);
    EXPECT_FALSE(rig.player.getMidiSender().hasOutput());
}
