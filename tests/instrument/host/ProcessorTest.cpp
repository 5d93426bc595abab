#include "HostHarness.h"

#include "instrument/state/GlobalSettings.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>

using TQ::Test::Host;
using TQ::Test::MidiEvent;
namespace Tambrix = TQ::Audio::Plugins::Tambrix;

namespace
{
constexpr juce::uint8 velocity = 100;

// Replaces the State's playback slots by one slot per entry, each a 4-beat
// loop with a quarter note at beat 0 of the given input note, and publishes
// them to the processor.
void setSlots(Host& host, std::initializer_list<int> notes)
{
    auto& slots = host.state().sequencer.live.slots;
    slots.slots.clear();
    for (int note : notes)
    {
        TQ::Sequencer::PlaybackSlot slot;
        slot.length = 4.0;
        slot.cache.length = 4.0;
        TQ::Sequencer::TimedNoteEvent e;
        e.time = {0.0, 0.25};
        e.event.noteNum = note;
        e.event.velocity = 0.8f;
        e.enabled = true;
        slot.cache.events.push_back(e);
        slots.slots.push_back(std::move(slot));
    }
    slots.live->current.store(0);
    host.state().sequencer.live.broadcaster.trigger();
}

bool hasNote(const std::vector<MidiEvent>& events, int note, juce::int64 at = -1)
{
    for (const auto& e : events)
        if (e.message.getNoteNumber() == note && (at < 0 || e.sample == at))
            return true;
    return false;
}

struct ProcessorTest : ::testing::Test
{
    Host host;

    // No send effects, so that nothing rings on after a hit.
    static void dry(Host& h)
    {
        for (auto* level : {&h.kit().params.room, &h.kit().params.reverb, &h.kit().params.delay})
            (*level)->setValueNotifyingHost(0.0f);
        setSlots(h, {});
    }

    void SetUp() override
    {
        host.state().sequencer.live.slots.live->enable.store(1);
        dry(host);
    }

    TQ::Test::Rendered hit(int note, int at = 10, int blocks = 4)
    {
        return host.render(blocks,
                           [&](int b, juce::MidiBuffer& m)
                           {
                               if (b == 0)
                                   m.addEvent(juce::MidiMessage::noteOn(1, note, velocity), at);
                           });
    }
};
} // namespace

TEST_F(ProcessorTest, IdentityAndCapabilities)
{
    auto& p = host.processor();
    EXPECT_EQ(p.getName(), "Tambrix");
    EXPECT_TRUE(p.acceptsMidi());
    EXPECT_TRUE(p.producesMidi());
    EXPECT_FALSE(p.supportsMPE());
    EXPECT_FALSE(p.isMidiEffect());
    EXPECT_TRUE(p.hasEditor());
    EXPECT_EQ(p.getTailLengthSeconds(), 0.0);
    EXPECT_EQ(p.getParameters().size(), 493);
    EXPECT_EQ(p.getBusCount(false), 17);
    EXPECT_EQ(p.getBusCount(true), 0);

    Host standalone(true);
    EXPECT_EQ(standalone.processor().getBusCount(false), 1);
}

TEST_F(ProcessorTest, HostPadNoteSoundsAtOnceAndPassesToTheOutputUnmapped)
{
    // Note 38 plays the snare; through the mapper it would become 37 (record
    // 38 of the default mapping, the rim's note).
    ASSERT_EQ(host.kit().noteMapping[38].number.load(), 37);
    for (bool live : {true, false})
    {
        SCOPED_TRACE(live);
        host.state().sequencer.live.slots.live->enable.store(live ? 1 : 0);
        const auto r = hit(38, 10);
        host.render(200);
        EXPECT_EQ(r.peak(0, 0, 10), 0.0f);
        EXPECT_GT(r.peak(0, 10, 512), 1.0e-3f);
        EXPECT_TRUE(hasNote(r.noteOns(), 38, 10));
        EXPECT_FALSE(hasNote(r.noteOns(), 37));
    }
}

TEST_F(ProcessorTest, MidiRouting)
{
    struct Case
    {
        const char* what;
        bool live, playing;
        juce::MidiMessage message;
        int at;
        int expectedNote; // on the output at the same sample; -1 for none
    };
    host.kit().noteMapping.set(30, 33, 0);
    const Case cases[] = {
        {"controller dropped", true, false, juce::MidiMessage::controllerEvent(1, 7, 90), 20, -1},
        {"unmapped note through the mapper, live", true, true, juce::MidiMessage::noteOn(1, 30, velocity), 40, 33},
        {"unmapped note through the mapper, not live", false, false, juce::MidiMessage::noteOn(1, 30, velocity), 40,
         33},
        {"meta-note consumed", true, true, juce::MidiMessage::noteOn(1, 62, velocity), 100, -1},
        {"note 62 without live mode is a note", false, true, juce::MidiMessage::noteOn(1, 62, velocity), 100, 62},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Host h;
        setSlots(h, {});
        h.kit().noteMapping.set(30, 33, 0);
        h.state().sequencer.live.slots.live->enable.store(c.live ? 1 : 0);
        h.head.playing = c.playing;
        const auto r = h.render(1, [&](int, juce::MidiBuffer& m) { m.addEvent(c.message, c.at); });
        std::vector<int> out;
        for (const auto& e : r.midi)
            out.push_back(e.message.isNoteOnOrOff() ? e.message.getNoteNumber() : -100);
        if (c.expectedNote < 0)
            EXPECT_TRUE(r.midi.empty()) << r.midi.size();
        else
        {
            ASSERT_EQ(r.midi.size(), 1u);
            EXPECT_EQ(r.midi[0].sample, c.at);
            EXPECT_EQ(r.midi[0].message.getNoteNumber(), c.expectedNote);
        }
    }
}

TEST_F(ProcessorTest, MetaNotesQueueWhilePlayingAndSwitchAtOnceWhileStopped)
{
    setSlots(host, {36, 38, 37, 39, 42, 46});
    auto& live = *host.state().sequencer.live.slots.live;

    // Stopped: note 70 selects pattern 10, slot 10 mod 6 = 4, at once.
    host.head.playing = false;
    host.render(1, [](int, juce::MidiBuffer& m) { m.addEvent(juce::MidiMessage::noteOn(1, 70, velocity), 5); });
    EXPECT_EQ(live.current.load(), 4);
    EXPECT_EQ(live.queued.load(), -1);
    EXPECT_EQ(host.processor().getPatternController().patternData->pattern, 10);
    EXPECT_TRUE(host.processor().getPatternController().patternData->triggered);

    // Playing: note 61 queues pattern 1 and leaves the current one.
    host.head.playing = true;
    host.head.samplePosition = 1000;
    host.render(1, [](int, juce::MidiBuffer& m) { m.addEvent(juce::MidiMessage::noteOn(1, 61, velocity), 100); });
    EXPECT_EQ(live.queued.load(), 1);
    EXPECT_EQ(live.current.load(), 4);
    EXPECT_FALSE(host.processor().getPatternController().patternData->triggered);

    // At the next 4-beat boundary the switch happens: slot 1 plays its note 38 (mapped to 37).
    const auto r = host.render(200); // past beat 4
    EXPECT_EQ(live.current.load(), 1);
    EXPECT_EQ(live.queued.load(), -1);
    EXPECT_TRUE(hasNote(r.noteOns(), 37));
}

TEST_F(ProcessorTest, AMetaNoteActsFromItsOwnSampleOnward)
{
    // At 120 BPM the 4-beat boundary (sample 96000) lies at sample 256 of
    // block 187. A note 61 before the boundary switches there; one after it
    // leaves the boundary on the old pattern, with the switch still queued.
    constexpr int boundaryBlock = 187;
    struct Case
    {
        int at;
        int slotAtBoundary;
    };
    for (const auto c : {Case{100, 1}, Case{300, 0}})
    {
        SCOPED_TRACE(c.at);
        Host h;
        setSlots(h, {36, 38});
        h.state().sequencer.live.slots.live->enable.store(1);
        h.head.playing = true;
        const auto r = h.render(boundaryBlock + 1,
                                [&](int b, juce::MidiBuffer& m)
                                {
                                    if (b == boundaryBlock)
                                        m.addEvent(juce::MidiMessage::noteOn(1, 61, velocity), c.at);
                                });
        const int expected = h.kit().noteMapping[c.slotAtBoundary == 0 ? 36 : 38].number.load();
        const auto ons = r.noteOns();
        ASSERT_EQ(ons.size(), 2u); // beat 0 and the boundary
        EXPECT_EQ(ons[1].sample, 96000);
        EXPECT_EQ(ons[1].message.getNoteNumber(), expected);
        auto& live = *h.state().sequencer.live.slots.live;
        EXPECT_EQ(live.current.load(), c.slotAtBoundary);
        EXPECT_EQ(live.queued.load(), c.slotAtBoundary == 0 ? 1 : -1);
    }
}

TEST_F(ProcessorTest, SwitchingTheSequencerOffEndsTheNotesItLeftSounding)
{
    // A quarter-beat note at beat 0: its note-off is due some 6000 samples in.
    setSlots(host, {36});
    host.head.playing = true;
    const auto on = host.render(2);
    ASSERT_EQ(on.noteOns().size(), 1u);
    const int note = on.noteOns()[0].message.getNoteNumber();

    host.state().sequencer.live.slots.live->enable.store(0);
    const auto off = host.render(1);
    int offs = 0;
    for (const auto& e : off.midi)
        if (e.message.isNoteOff() && e.message.getNoteNumber() == note)
        {
            ++offs;
            EXPECT_EQ(e.sample, 0);
        }
    EXPECT_EQ(offs, 1);
    EXPECT_TRUE(host.render(20).midi.empty()) << "nothing more once it has ended them";
}

TEST_F(ProcessorTest, EditorNotesFollowTheTriggerMode)
{
    auto* settings = Tambrix::GlobalSettings::get();
    ASSERT_NE(settings, nullptr);
    const auto saved = settings->trigger.type.load();
    struct Case
    {
        int type;
        bool playing, sounds;
    };
    for (const auto c : {Case{0, false, true}, Case{0, true, false}, Case{1, true, true}, Case{1, false, true},
                         Case{2, false, false}, Case{2, true, false}})
    {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.playing);
        settings->trigger.type.store(c.type);
        host.head.playing = c.playing;
        ASSERT_TRUE(host.kit().noteQueue.addNoteOn(36, 0.8f));
        const auto r = host.render(1);
        EXPECT_EQ(hasNote(r.noteOns(), 36, 0), c.sounds);
        // The queue is empty after every block.
        EXPECT_TRUE(host.render(1).noteOns().empty());
        host.kit().noteQueue.addNoteOff(36);
        host.render(1);
    }
    settings->trigger.type.store(saved);
}

TEST_F(ProcessorTest, MuteAndSolo)
{
    auto& pads = host.kit().pads;
    auto sounds = [&](int note)
    {
        const auto r = hit(note, 0, 2);
        host.render(300); // let it ring out
        return r.peak(0) > 1.0e-4f;
    };
    host.render(100);
    EXPECT_TRUE(sounds(36));
    pads[0].playback->mute.store(true);
    EXPECT_FALSE(sounds(36));
    pads[0].playback->mute.store(false);
    pads[1].playback->solo.store(true);
    pads[1].playback->mute.store(true); // solo wins over mute
    EXPECT_FALSE(sounds(36));
    EXPECT_TRUE(sounds(38));
    pads[1].playback->solo.store(false);
    pads[1].playback->mute.store(false);
}

// A pad's strip values are kept across blocks while no parameter is
// written: its level or pan set quietly (as the processor keeps values in
// step) or through the host while it sounds is heard in the next block.
TEST_F(ProcessorTest, APadsLevelAndPanAreHeardInTheNextBlockHoweverSet)
{
    for (int change = 0; change < 3; ++change)
    {
        SCOPED_TRACE(change);
        Host steady, changed;
        std::vector<TQ::Test::Rendered> next;
        for (auto* h : {&steady, &changed})
        {
            h->state().sequencer.live.slots.live->enable.store(1);
            dry(*h);
            h->render(20);
            h->render(2,
                      [](int b, juce::MidiBuffer& m)
                      {
                          if (b == 0)
                              m.addEvent(juce::MidiMessage::noteOn(1, 36, velocity), 0);
                      });
            auto& params = *h->kit().pads[0].params;
            if (h == &changed && change == 0)
                static_cast<juce::AudioProcessorParameter&>(*params.volume).setValue(0.2f);
            else if (h == &changed && change == 1)
                params.pan->setValueNotifyingHost(1.0f);
            else if (h == &changed)
                *params.pan = 0.0f;
            next.push_back(h->render(1));
        }
        float difference = 0.0f;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < next[0].audio.getNumSamples(); ++i)
                difference =
                    std::max(difference, std::abs(next[0].audio.getSample(c, i) - next[1].audio.getSample(c, i)));
        EXPECT_GT(difference, 1.0e-4f);
    }
}

// A pad's Note set quietly (no listener hears it) while blocks play is the
// pad's mapping from the next block on, however long nothing was written
// before; a mapping changed by a load wins over the parameter.
TEST_F(ProcessorTest, APadNoteSetQuietlyIsTheMappingFromTheNextBlock)
{
    auto& note = *host.kit().pads[2].params->note;
    auto& record = host.kit().noteMapping[Tambrix::Processor::firstPadRecord + 2].number;
    host.render(8);
    static_cast<juce::AudioProcessorParameter&>(note).setValue(note.convertTo0to1(50.0f));
    host.render(1);
    EXPECT_EQ(record.load(), 50);
    host.render(8);
    record.store(60);
    host.render(1);
    EXPECT_EQ(note.get(), 60);
}

TEST_F(ProcessorTest, LayerMixSetsTheTwoLayerVolumes)
{
    auto& kick = host.kit().pads[0];
    ASSERT_GE(kick.layers.size(), 2);
    auto volume = [&](int layer)
    { return static_cast<juce::AudioProcessorParameter&>(*kick.layers[layer].params->volume).getValue(); };
    for (float mix : {0.0f, 1.0f})
    {
        SCOPED_TRACE(mix);
        *kick.params->layerMix = mix;
        host.render(1);
        EXPECT_NEAR(volume(0), mix, 1.0e-6f);
        EXPECT_NEAR(volume(1), 1.0f - mix, 1.0e-6f);
    }
    // A volume moved by anything else goes back to what the unchanged mix
    // sets, in the next block.
    *kick.params->layerMix = 0.25f;
    host.render(1);
    const float first = volume(0), second = volume(1);
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(second, 1.0f);
    kick.layers[0].params->volume->setValueNotifyingHost(0.9f);
    kick.layers[1].params->volume->setValueNotifyingHost(0.1f);
    host.render(1);
    EXPECT_EQ(volume(0), first);
    EXPECT_EQ(volume(1), second);
}

TEST_F(ProcessorTest, MultiOutputRoutesAPadToItsBusInPluginsOnly)
{
    auto layout = host.processor().getBusesLayout();
    layout.outputBuses.getReference(1) = juce::AudioChannelSet::stereo(); // "Kick"
    ASSERT_TRUE(host.processor().setBusesLayout(layout));
    host.prepare();
    *host.kit().params.multiOut = true;
    host.kit().params.room->setValueNotifyingHost(0.0f);
    host.kit().params.reverb->setValueNotifyingHost(0.0f);
    const auto r = hit(36, 0, 4);
    EXPECT_GT(r.peak(2), 1.0e-3f);
    EXPECT_EQ(r.peak(0), 0.0f);

    // A pad whose bus is off plays through the main output.
    const auto snare = hit(38, 0, 4);
    EXPECT_GT(snare.peak(0), 1.0e-3f);

    Host standalone(true);
    *standalone.kit().params.multiOut = true;
    const auto s = standalone.render(4,
                                     [](int b, juce::MidiBuffer& m)
                                     {
                                         if (b == 0)
                                             m.addEvent(juce::MidiMessage::noteOn(1, 36, velocity), 0);
                                     });
    EXPECT_GT(s.peak(0), 1.0e-3f);
}

TEST_F(ProcessorTest, StageSwitches)
{
    auto& enable = *host.kit().liveEnable.pointer;
    host.state().params.midiChannel.store(5);

    // Sampler off: silence, unbalanced but remapped MIDI, meters at zero.
    enable.sampler.store(false);
    const auto off = host.render(1,
                                 [](int, juce::MidiBuffer& m)
                                 {
                                     m.addEvent(juce::MidiMessage::noteOff(1, 36), 3); // never held
                                     m.addEvent(juce::MidiMessage::noteOn(1, 36, velocity), 4);
                                 });
    EXPECT_EQ(off.peak(0), 0.0f);
    EXPECT_EQ(host.processor().getOutputMeter().getLevel(0), 0.0f);
    ASSERT_EQ(off.midi.size(), 2u);
    EXPECT_TRUE(off.midi[0].message.isNoteOff());
    EXPECT_EQ(off.midi[0].message.getChannel(), 5);
    enable.sampler.store(true);
    host.render(40);

    // The sends are heard only with "aux": the kick sends fully into the
    // plain bus, which doubles it at the output.
    host.kit().pads[0].params->aux.send(3)->setValueNotifyingHost(1.0f);
    host.render(40);
    const float withAux = hit(36, 0, 8).peak(0);
    host.render(40);
    enable.aux.store(false);
    const float dry = hit(36, 0, 8).peak(0);
    EXPECT_GT(dry, 1.0e-3f);
    EXPECT_NEAR(withAux / dry, 2.0f, 0.1f);
    enable.aux.store(true);

    // Master off: no crusher, but the master gain still applies.
    host.render(40);
    *host.kit().params.masterCrush = 1.0f;
    enable.master.store(false);
    host.kit().params.master->setValueNotifyingHost(0.0f);
    host.render(40);
    EXPECT_EQ(hit(36, 0, 8).peak(0), 0.0f);
}

TEST_F(ProcessorTest, TheFirstBlockPlaysSlotOne)
{
    Host fresh;
    const auto& ring = fresh.processor().getSlotsRing().getRing();
    EXPECT_EQ(ring.getWriteIndex(), 2);
    EXPECT_EQ(ring.getReadIndex(), -1);
    fresh.render(1);
    EXPECT_EQ(ring.getReadIndex(), 1);
}

TEST_F(ProcessorTest, NoteNamesComeFromThePadsThatPlayTheNote)
{
    auto& p = host.processor();
    EXPECT_EQ(p.getNameForMidiNoteNumber(36, 1).value_or("-"), "Kick");
    EXPECT_EQ(p.getNameForMidiNoteNumber(38, 10).value_or("-"), "Snare");
    EXPECT_FALSE(p.getNameForMidiNoteNumber(60, 1).has_value());
    host.kit().noteMapping.set(40, 36, 0); // "Hi Hat Closed" on the kick's note too
    EXPECT_EQ(p.getNameForMidiNoteNumber(36, 1).value_or("-"), "Kick");
}

TEST_F(ProcessorTest, LongHostBlocksPlayInPreparedPieces)
{
    // Pad hits, and for the playing host a pattern whose switch a meta-note
    // queues in the middle of a long block: the pieces of 1024-sample blocks
    // give what 256-sample blocks give, to the bit.
    std::vector<std::pair<int, int>> events; // sample, note
    for (int t = 0; t < 2048; t += 300)
        events.emplace_back(t, t % 600 == 0 ? 36 : 38);
    events.emplace_back(50000 + 700, 61);
    auto input = [&](int block, juce::MidiBuffer& m, int size)
    {
        for (const auto& [t, note] : events)
            if (t / size == block)
                m.addEvent(juce::MidiMessage::noteOn(1, note, velocity), t % size);
    };
    for (const bool playing : {false, true})
    {
        SCOPED_TRACE(playing);
        const int total = playing ? 98 * 1024 : 2048;
        Host small(false, 48000.0, 256), large(false, 48000.0, 256);
        for (auto* h : {&small, &large})
        {
            setSlots(*h, {36, 42});
            h->head.playing = playing;
        }
        const auto a = small.render(total / 256, [&](int b, juce::MidiBuffer& m) { input(b, m, 256); });
        const auto b = large.render(
            total / 1024, [&](int b, juce::MidiBuffer& m) { input(b, m, 1024); }, 1024);
        ASSERT_EQ(a.audio.getNumSamples(), b.audio.getNumSamples());
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < a.audio.getNumSamples(); ++i)
                ASSERT_EQ(a.audio.getSample(c, i), b.audio.getSample(c, i)) << c << " " << i;
        ASSERT_EQ(a.midi.size(), b.midi.size());
        for (size_t i = 0; i < a.midi.size(); ++i)
        {
            EXPECT_EQ(a.midi[i].sample, b.midi[i].sample);
            EXPECT_EQ(a.midi[i].message.getDescription(), b.midi[i].message.getDescription());
        }
        if (playing) // beat 0 of slot 0, then slot 1 from the boundary at beat 4
            EXPECT_TRUE(hasNote(b.noteOns(), small.kit().noteMapping[42].number.load(), 96000));
    }
}

TEST_F(ProcessorTest, BlocksAllocateNothingAfterWarmUp)
{
    setSlots(host, {36, 38});
    host.head.playing = true;
    auto feed = [](int b, juce::MidiBuffer& m)
    {
        m.addEvent(juce::MidiMessage::noteOn(1, 36 + b % 16, velocity), b % 500);
        m.addEvent(juce::MidiMessage::noteOn(1, 60 + b % 2, velocity), 7);
        m.addEvent(juce::MidiMessage::controllerEvent(1, 1, b % 128), 9);
        m.addEvent(juce::MidiMessage::noteOff(1, 36 + (b + 8) % 16), 300);
    };
    host.kit().noteQueue.addNoteOn(40, 0.5f);
    host.render(200, feed);

    // With the kit as it comes, then with every stage at work: each pad's
    // chain and compressor, the sends, the reverbs, the drive bus and the
    // master section (their batched paths run only then).
    for (const bool everyStage : {false, true})
    {
        SCOPED_TRACE(everyStage ? "every stage" : "as it comes");
        if (everyStage)
        {
            auto& kit = host.kit();
            for (int k = 0; k < 16; ++k)
            {
                auto& params = *kit.pads[k].params;
                *params.enable.hipass = true;
                params.hipass->setValueNotifyingHost(params.hipass->convertTo0to1(60.0f));
                *params.enable.drive = true;
                params.drive.gain->setValueNotifyingHost(0.4f);
                *params.enable.crush = true;
                *params.bitCrush = 0.3f;
                *params.filter.enable = true;
                params.filter.cutoff->setValueNotifyingHost(params.filter.cutoff->convertTo0to1(6000.0f));
                *params.compressor = 0.5f;
                for (int s = 0; s < 3; ++s)
                    params.aux.send(s)->setValueNotifyingHost(0.5f);
            }
            kit.liveEnable.pointer->aux.store(true);
            kit.liveEnable.pointer->master.store(true);
            *kit.params.masterComp = 0.4f;
            *kit.params.masterCrush = 0.1f;
            *kit.params.filter.enable = true;
            kit.params.filter.cutoff->setValueNotifyingHost(kit.params.filter.cutoff->convertTo0to1(8000.0f));
            host.render(200, feed);
        }
        // Host blocks of the prepared size, and longer ones played in pieces.
        for (const int size : {host.blockSize, 2 * host.blockSize + 128})
        {
            SCOPED_TRACE(size);
            host.render(4, feed, size);
            const juce::int64 start = host.head.samplePosition;
            juce::AudioBuffer<float> buffer(2, size);
            juce::MidiBuffer midi;
            midi.ensureSize(32768);
            TQ::Test::AllocationCounter counter;
            for (int b = 0; b < 400; ++b)
            {
                midi.clear();
                feed(b, midi);
                host.processor().processBlock(buffer, midi);
                host.head.samplePosition += size;
            }
            EXPECT_EQ(counter.count(), 0);
            EXPECT_GT(host.head.samplePosition, start);
        }
    }
}

TEST_F(ProcessorTest, TheStandaloneProgramPlaysOnItsOwnClock)
{
    // Its player offers a play head that carries only the time; the program
    // follows its own transport instead.
    Host standalone(true);
    standalone.head.playing = false;
    EXPECT_TRUE(standalone.render(200).noteOns().empty());
    standalone.state().sequencer.live.transport.playing.store(true);
    EXPECT_FALSE(standalone.render(200).noteOns().empty());

    // A plug-in follows the host: stopped, nothing plays whatever the own transport says.
    host.state().sequencer.live.transport.playing.store(true);
    host.head.playing = false;
    setSlots(host, {36});
    EXPECT_TRUE(host.render(200).noteOns().empty());
}

TEST_F(ProcessorTest, OutputMeterIsTheRootMeanSquareOfTheLastPieceWithTheMasterOnAndOff)
{
    // With the master's stages on, their loop adds up the meter's squares;
    // the levels are those of the output's samples added up one by one.
    auto& kit = host.kit();
    *kit.params.masterComp = 0.4f;
    *kit.params.masterCrush = 0.1f;
    *kit.params.filter.enable = true;
    kit.params.filter.cutoff->setValueNotifyingHost(kit.params.filter.cutoff->convertTo0to1(3000.0f));
    // A meter shows the level (with none, the master off measures nothing).
    auto& meter = const_cast<TQ::Audio::LevelMeterSource&>(host.processor().getOutputMeter());
    ++meter.readers;
    for (const bool masterOn : {true, false})
        for (const int hostBlock : {512, 300, 700})
        {
            SCOPED_TRACE(testing::Message() << "master " << masterOn << ", host block " << hostBlock);
            kit.liveEnable.pointer->master.store(masterOn);
            const auto r = host.render(
                3,
                [](int b, juce::MidiBuffer& m)
                {
                    if (b < 2)
                        m.addEvent(juce::MidiMessage::noteOn(1, 36 + b, velocity), 5);
                },
                hostBlock);
            // The last piece: what is left after whole prepared blocks.
            const int piece = hostBlock % host.blockSize == 0 ? host.blockSize : hostBlock % host.blockSize;
            const int end = r.audio.getNumSamples();
            for (int c = 0; c < 2; ++c)
            {
                float sum = 0.0f;
                for (int i = end - piece; i < end; ++i)
                    sum += r.audio.getSample(c, i) * r.audio.getSample(c, i);
                EXPECT_GT(sum, 0.0f);
                EXPECT_EQ(host.processor().getOutputMeter().getLevel(c), std::sqrt(sum / float(piece)));
            }
        }
    --meter.readers;

    // Nobody reads it: the master off leaves the level at 0.
    host.render(1, [](int, juce::MidiBuffer& m) { m.addEvent(juce::MidiMessage::noteOn(1, 36, velocity), 5); });
    EXPECT_EQ(host.processor().getOutputMeter().getLevel(0), 0.0f);
}

// Loading a preset as the preset menus do (a validated file) that gives the
// first two pads each other's notes: every pad's host "Note" reads the note
// the loaded mapping holds, and a host listening is told of the two changes.
TEST_F(ProcessorTest, APresetLoadShowsTheHostThePadNotesItHolds)
{
    struct Recorder : juce::AudioProcessorListener
    {
        std::set<int> changed;
        void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override { changed.insert(index); }
        void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    };

    auto& state = host.state();
    struct Case
    {
        const char* what;
        TQ::Presets::Base& preset;
        std::vector<const char*> path; // to the mapping records in its document
    };
    const Case cases[] = {{"a main preset", state, {"Sampler", "Mapping", "Mappings"}},
                          {"a kit preset", state.kit, {"Mapping", "Mappings"}}};
    for (const auto& c : cases)
    {
        auto document = c.preset.toJson(TQ::ReflectorOptions::file());
        auto* mappings = &document;
        for (const auto* key : c.path)
            mappings = &(*mappings)[key];
        ASSERT_TRUE(mappings->is_array() && mappings->size() >= 38u) << c.what;
        const int kick = (*mappings)[36]["number"].get<int>();
        const int snare = (*mappings)[37]["number"].get<int>();
        ASSERT_NE(kick, snare) << c.what;
        std::swap((*mappings)[36], (*mappings)[37]);

        const auto file = c.preset.getUserFolder().getChildFile("Swapped." + c.preset.getExtension());
        ASSERT_TRUE(file.getParentDirectory().createDirectory());
        ASSERT_TRUE(file.replaceWithText(juce::String(document.dump(4))));

        Recorder recorder;
        host.processor().addListener(&recorder);
        ASSERT_FALSE(c.preset.loadFromFile(file, true).is_null()) << c.what;
        TQ::Test::pumpFor(50);
        host.processor().removeListener(&recorder);

        const auto& mapping = host.kit().noteMapping;
        EXPECT_EQ(mapping[36].number.load(), snare) << c.what;
        EXPECT_EQ(mapping[37].number.load(), kick) << c.what;
        int pad = 0;
        for (auto* p : host.processor().getParameters())
        {
            if (!p->getName(100).endsWith(" Note"))
                continue;
            const int note = mapping[36 + pad].number.load();
            EXPECT_EQ(juce::roundToInt(p->getValue() * 127.0f), note) << c.what << ": " << p->getName(100);
            if (pad < 2)
            {
                EXPECT_TRUE(recorder.changed.count(p->getParameterIndex())) << c.what << ": " << p->getName(100);
            }
            ++pad;
        }
        EXPECT_EQ(pad, 16);
        file.deleteFile();
    }
}
