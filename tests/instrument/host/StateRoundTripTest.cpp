#include "HostHarness.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TQ::Test::Host;

namespace
{
// Four bars of the default groove with the host playing, plus a few pad hits.
TQ::Test::Rendered play(Host& host)
{
    host.head.playing = true;
    host.head.samplePosition = 0;
    return host.render(4 * 48000 * 2 / 512,
                       [](int b, juce::MidiBuffer& m)
                       {
                           if (b % 37 == 5)
                               m.addEvent(juce::MidiMessage::noteOn(1, 42, (juce::uint8) 90), 17);
                       });
}

juce::MemoryBlock stateOf(Host& host)
{
    juce::MemoryBlock block;
    host.processor().getStateInformation(block);
    return block;
}

void load(Host& host, const juce::MemoryBlock& block)
{
    host.processor().setStateInformation(block.getData(), (int) block.getSize());
    TQ::Test::pumpFor(50); // the rest of a load runs on the message thread
}
} // namespace

TEST(StateRoundTrip, TheRestoredInstanceRendersTheSameAudio)
{
    Host a;
    // Something besides the defaults: a kit value, a pad sound setting, the channel.
    a.kit().params.room->setValueNotifyingHost(0.3f);
    a.kit().pads[1].params->pan->setValueNotifyingHost(0.2f);
    a.state().params.midiChannel.store(3);
    const auto saved = stateOf(a);

    Host b;
    load(b, saved);
    EXPECT_EQ(stateOf(b), saved);
    EXPECT_EQ(b.state().params.midiChannel.load(), 3);

    const auto x = play(a);
    const auto y = play(b);
    ASSERT_FALSE(x.noteOns().empty());
    EXPECT_GT(x.peak(0), 1.0e-3f);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < x.audio.getNumSamples(); ++i)
            ASSERT_EQ(x.audio.getSample(ch, i), y.audio.getSample(ch, i)) << ch << " " << i;
    ASSERT_EQ(x.midi.size(), y.midi.size());
    for (const auto& e : x.midi)
        EXPECT_EQ(e.message.getChannel(), 3);
}

TEST(StateRoundTrip, DamagedStatesLeaveTheInstrumentWorking)
{
    Host host;
    const auto good = stateOf(host);
    std::vector<juce::MemoryBlock> damaged;
    damaged.emplace_back();                                   // empty
    damaged.emplace_back("garbage", 7);                       // no magic
    damaged.emplace_back(good.getData(), good.getSize() / 2); // cut short
    auto flipped = good;
    for (size_t i = 8; i < flipped.getSize(); i += 97)
        static_cast<char*>(flipped.getData())[i] ^= 0x5a;
    damaged.push_back(flipped);
    const std::string wrongTypes = "{\"Sampler\": 5, \"Seq\": [1, 2], \"FlatParams\": {\"Kick-Volume\": \"loud\"}}";
    juce::MemoryOutputStream wrapped;
    wrapped.write("VC2!", 4);
    wrapped.writeInt((int) wrongTypes.size());
    wrapped.write(wrongTypes.data(), wrongTypes.size());
    wrapped.writeByte(0);
    damaged.push_back(wrapped.getMemoryBlock());

    for (const auto& block : damaged)
    {
        load(host, block);
        const auto r = host.render(4,
                                   [](int b, juce::MidiBuffer& m)
                                   {
                                       if (b == 0)
                                           m.addEvent(juce::MidiMessage::noteOn(1, 36, (juce::uint8) 100), 0);
                                   });
        EXPECT_GT(r.peak(0), 1.0e-3f);
        EXPECT_EQ(host.processor().getParameters().size(), 493);
        host.render(40);
    }
}

// A host that sets a pad's "Note" while stopped and saves at once (a project
// save, a script) gets that note back in a new instance, as every other
// parameter, with no block processed in between.
TEST(StateRoundTrip, APadNoteTheHostSetsIsInTheNextSavedState)
{
    Host a;
    auto* kickNote = a.processor().getParameters()[14];
    ASSERT_EQ(kickNote->getName(100), "Kick Note");
    const int before = a.kit().noteMapping[36].number.load();
    const int note = before == 50 ? 51 : 50;
    kickNote->setValueNotifyingHost((float) note / 127.0f);
    const auto saved = stateOf(a);

    Host b;
    load(b, saved);
    EXPECT_EQ(b.kit().noteMapping[36].number.load(), note);
    EXPECT_EQ(juce::roundToInt(b.processor().getParameters()[14]->getValue() * 127.0f), note);
    // And the new instance plays the kick from that note.
    const auto r = b.render(2,
                            [&](int block, juce::MidiBuffer& m)
                            {
                                if (block == 0)
                                    m.addEvent(juce::MidiMessage::noteOn(1, note, (juce::uint8) 100), 0);
                            });
    EXPECT_GT(r.peak(0), 1.0e-3f);
}
