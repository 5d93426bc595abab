/*
 * Starts a plugin holder on fake audio and MIDI devices and checks what it opens, mutes, stores
 * and restores. The rig owns the settings and the fakes, and each make() builds a holder on them,
 * so a second make() on the same rig acts as the next program start. Settings written by one
 * holder are thus what the next one reads. FakeDevice::current() gives the device that is open at
 * the moment, and rendering on it drives the processor through the holder's player.
 */
#include "standalone/support/FakeDevices.h"
#include "support/TestSupport.h"

#include "standalone/holder/PluginHolder.h"
#include "standalone/holder/StateText.h"

#include <gtest/gtest.h>

using namespace TQ;
using TQ::Test::FakeDevice;
using TQ::Test::FakeDeviceSpec;
using TQ::Test::TestProcessor;

namespace
{
// Change the fields before calling make(), as the holder reads them while it is being built. The
// holder keeps a pointer to midi and a callback into the rig, so the rig has to outlive it; the
// tests declare the rig first for that reason.
struct HolderRig
{
    juce::PropertySet settings;
    TQ::Test::FakeMidiInputs midi;
    std::vector<FakeDeviceSpec> devices{TQ::Test::named("Fake A"), TQ::Test::named("Fake B")};
    int processorIns = 2;
    int initialValue = 5;

    std::unique_ptr<Standalone::PluginHolder> make()
    {
        Standalone::PluginHolder::Options o;
        // Captures the rig, not the values, so processorIns and initialValue are read when the
        // holder asks for its processor.
        o.createProcessor = [this]() -> std::unique_ptr<juce::AudioProcessor> {
            auto p = std::make_unique<TestProcessor>(processorIns, 2);
            p->value = initialValue;
            return p;
        };
        o.createDeviceTypes = TQ::Test::fakeTypes(devices);
        o.midiInputs = &midi;
        return std::make_unique<Standalone::PluginHolder>(settings, std::move(o));
    }

    // The cast to a reference throws std::bad_cast if the holder carries another kind of
    // processor, so a wrong type can't go unnoticed.
    static TestProcessor& processorOf(Standalone::PluginHolder& h) { return dynamic_cast<TestProcessor&>(h.getProcessor()); }
};

// The raw bytes of the int in JUCE's own base64 form: the byte count, a dot, then the digits. For
// a four-byte int the text begins with "4.".
juce::String encodedValue(int value)
{
    juce::MemoryBlock b(&value, sizeof(value));
    return b.toBase64Encoding();
}
} // namespace

TEST(Holder, AProcessorWithoutInputsOpensTheDeviceWithoutInputsAndHasNoFeedbackLoop)
{
    HolderRig rig;
    rig.processorIns = 0;
    auto holder = rig.make();
    EXPECT_EQ(holder->getChannelConfiguration(), std::make_pair(0, 2));
    EXPECT_FALSE(holder->getInputMuteState().hasFeedbackLoop);
    auto* dev = FakeDevice::current();
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(dev->getName(), "Fake A");
    EXPECT_EQ(dev->numActiveInputs(), 0);
    EXPECT_EQ(dev->numActiveOutputs(), 2);
    EXPECT_TRUE(holder->getPlayer().isPrepared());
}

// The callbacks of 256, 1024 and 256 samples reach the processor as 1 + 4 + 1 = 6 blocks. The
// first five are played while muted and must be silent; the sixth comes after unmuting.
TEST(Holder, ATwoInputProcessorHearsSilenceWhileMutedAndTheDeviceOtherwise)
{
    HolderRig rig;
    auto holder = rig.make();
    auto& p = HolderRig::processorOf(*holder);
    EXPECT_TRUE(holder->getInputMuteState().hasFeedbackLoop);
    EXPECT_TRUE(holder->getInputMuteState().shouldMuteInput.load());
    auto* dev = FakeDevice::current();
    ASSERT_NE(dev, nullptr);
    ASSERT_EQ(dev->numActiveInputs(), 2);

    // Also a callback longer than the device announced.
    for (int n : {256, 1024})
        ASSERT_TRUE(dev->render(n));
    holder->getInputMuteState().shouldMuteInput = false;
    ASSERT_TRUE(dev->render(256));

    ASSERT_EQ(p.numBlocks.load(), 6);
    for (int b = 0; b < 5; ++b)
    {
        EXPECT_EQ(p.blocks[(size_t) b].firstInput[0], 0.0f);
        EXPECT_EQ(p.blocks[(size_t) b].firstInput[1], 0.0f);
    }
    // The fake device fills input i with i + 1, so the two channels read 1 and 2 once the mute is
    // off.
    EXPECT_EQ(p.blocks[5].firstInput[0], 1.0f);
    EXPECT_EQ(p.blocks[5].firstInput[1], 2.0f);
    EXPECT_FALSE(p.overran.load());
}

TEST(Holder, DeviceSettingsAreSetAtDeletionAndRestoredAtTheNextStart)
{
    HolderRig rig;
    rig.midi.available.add({"Keys", "midi-keys"});
    {
        // The inner scope matters: the settings are read below only after the holder's destructor
        // has written them.
        auto holder = rig.make();
        auto setup = holder->getDeviceManager().getAudioDeviceSetup();
        setup.outputDeviceName = setup.inputDeviceName = "Fake B";
        setup.sampleRate = 48000.0;
        EXPECT_TRUE(holder->getDeviceManager().setAudioDeviceSetup(setup, true).isEmpty());
        holder->getInputMuteState().shouldMuteInput = false;
    }
    auto audio = rig.settings.getXmlValue("audioSetup");
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->hasTagName("DEVICESETUP"));
    EXPECT_EQ(audio->getStringAttribute("audioOutputDeviceName"), "Fake B");
    // The text is stored without an XML declaration, though getXmlValue can still parse it.
    EXPECT_FALSE(rig.settings.getValue("audioSetup").startsWith("<?xml"));
    EXPECT_EQ(rig.settings.getValue("midiDevices"),
              R"(<Tree><Device id="midi-keys" name="Keys" active="0"/></Tree>)");
    EXPECT_EQ(rig.settings.getValue("shouldMuteInput"), "0");

    // With no inputs present any more, the entry found below can only have come from the stored
    // list.
    rig.midi.available.clear();
    auto holder = rig.make();
    EXPECT_EQ(FakeDevice::current()->getName(), "Fake B");
    EXPECT_EQ(FakeDevice::current()->getCurrentSampleRate(), 48000.0);
    EXPECT_FALSE(holder->getInputMuteState().shouldMuteInput.load());
    ASSERT_EQ(holder->getMidiDeviceList().getDevices().size(), 1u);
    EXPECT_EQ(holder->getMidiDeviceList().getDevices()[0].id, "midi-keys");
}

TEST(Holder, ASavedSetupThatIsNotUsableOrNamesAGoneDeviceOpensTheDefaultDevice)
{
    // Three ways to fail: text that doesn't parse, XML with the wrong tag, and a proper setup
    // whose device is not there. Each must end at the first fake device, not at no device.
    for (const char* saved : {"not xml", "<OTHER/>", R"(<DEVICESETUP deviceType="Fake" audioOutputDeviceName="Gone" audioInputDeviceName="Gone"/>)"})
    {
        HolderRig rig;
        rig.settings.setValue("audioSetup", saved);
        auto holder = rig.make();
        ASSERT_NE(FakeDevice::current(), nullptr) << saved;
        EXPECT_EQ(FakeDevice::current()->getName(), "Fake A") << saved;
    }
}

TEST(Holder, WithoutADeviceThatOpensTheProcessorStaysUnprepared)
{
    HolderRig rig;
    rig.devices = {TQ::Test::named("Broken")};
    rig.devices[0].failOpen = true;
    auto holder = rig.make();
    EXPECT_EQ(holder->getDeviceManager().getCurrentAudioDevice(), nullptr);
    EXPECT_FALSE(holder->getPlayer().isPrepared());
    EXPECT_EQ(HolderRig::processorOf(*holder).prepares.load(), 0);
    // The processor still gets a rate and a block size without a device, although its prepare
    // count stays at 0.
    EXPECT_EQ(holder->getProcessor().getSampleRate(), 44100.0);
    EXPECT_EQ(holder->getProcessor().getBlockSize(), 512);
}

// "filterstate" as found at start, and the state the processor then has.
TEST(Holder, TheSavedStateIsAppliedOnlyWhenItsTextIsSound)
{
    struct Case
    {
        juce::String text;
        int expected;
    };
    // A rejected text leaves the initial 5 in place, so 5 means "not applied". In "4000.AAAA" four
    // digits of 6 bits carry 24 bits, which is 3 bytes and not 4000. A dot is also the zero digit
    // of JUCE's alphabet, so in the last text only the first dot separates the count from the
    // data.
    const std::vector<Case> cases{
        {"", 5},
        {encodedValue(7), 7},
        {"99999999999.x", 5},
        {"-5.x", 5},
        {"4000.AAAA", 5},   // claims more bytes than its digits carry
        {"4", 5},           // no dot
        {"0.", 5},          // nothing to hand over
        {"4......", 0},     // a sound text of four zero bytes
    };
    for (const auto& c : cases)
    {
        // Each case gets a rig of its own, so no settings carry over from the one before.
        HolderRig rig;
        rig.settings.setValue("filterstate", c.text);
        auto holder = rig.make();
        EXPECT_EQ(HolderRig::processorOf(*holder).value, c.expected) << c.text;
    }
}

TEST(Holder, SavingStoresTheStateAndReloadingBringsBackTheInitialOne)
{
    HolderRig rig;
    rig.settings.setValue("filterstate", encodedValue(7));
    auto holder = rig.make();
    auto& p = HolderRig::processorOf(*holder);
    EXPECT_EQ(p.value, 7);
    p.value = 9;
    holder->savePluginState();
    EXPECT_EQ(rig.settings.getValue("filterstate"), encodedValue(9));
    // Three values tell the sources apart: 7 was in the settings at start, 9 was saved last, and 5
    // is what the processor was created with. p is read again after the reload, so the holder must
    // keep the same processor object.
    holder->reloadPluginState();
    EXPECT_EQ(p.value, 5);
}

TEST(Holder, DeletingTheHolderWhileAudioRunsReleasesTheProcessor)
{
    HolderRig rig;
    auto holder = rig.make();
    auto& p = HolderRig::processorOf(*holder);
    std::atomic<int>* releases = &p.releases;
    // Stays at -1 if onDestroy never runs, which keeps that case apart from a processor destroyed
    // without a release.
    int releasedBeforeDeletion = -1;
    // Reads the count at the moment of destruction. Checking after holder.reset() would be too
    // late, as p is gone by then.
    p.onDestroy = [&] { releasedBeforeDeletion = releases->load(); };
    ASSERT_TRUE(FakeDevice::current()->render(256));
    holder.reset();
    EXPECT_EQ(releasedBeforeDeletion, 1);
    EXPECT_EQ(FakeDevice::current(), nullptr);
}

TEST(StateText, DecodesOnlyWhatJucesEncoderCouldHaveWritten)
{
    juce::MemoryBlock original;
    // Appends one byte of i each time, so the values wrap after 255. The 1000 bytes are 8000 bits,
    // not a multiple of 6, so the last digit is only partly filled.
    for (int i = 0; i < 1000; ++i)
        original.append(&i, 1);
    juce::MemoryBlock decoded;
    ASSERT_TRUE(Standalone::StateText::decode(Standalone::StateText::encode(original), decoded));
    EXPECT_EQ(decoded, original);

    // Its size of 3 is a marker: a failed decode must leave the target block at that size.
    juce::MemoryBlock untouched(3, true);
    // "+3" and " 3" are counts that a lenient number parser would accept. "10.AB" has 12 bits of
    // digits, enough for one byte and not for ten.
    for (const char* bad : {"", ".", "x.AB", "+3.AB", " 3.AB", "12345678901.AB", "-1.AB", "10.AB"})
    {
        EXPECT_FALSE(Standalone::StateText::decode(bad, untouched)) << bad;
        EXPECT_EQ(untouched.getSize(), 3u) << bad;
    }
}
