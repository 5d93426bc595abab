/*
 * Exports patterns as MIDI files and parses them back with juce::MidiFile, so the checks run on
 * what a reader of the bytes would see. The settings bundle the transport, the note mapping, an
 * output channel, where 0 leaves the lanes' channels alone, and an optional random seed. One test
 * also plays its pattern through PlaybackSlots with the same seed and converts sample positions to
 * ticks, which holds export and live playback together. The ChannelRemap tests depend on call
 * order, because process remembers the channel of the call before.
 */
#include "PlaybackTestSupport.h"

#include "sequencer/export/MidiFileExport.h"
#include "sequencer/midi/ChannelRemap.h"
#include "sequencer/playback/PlaybackSlots.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace TQ;
using namespace TQ::Sequencer;
using namespace TQ::Sequencer::Modifiers;
using namespace TQ::Test;

namespace
{
struct ReadBack
{
    juce::MidiFile file;
    int type = -1;
};

ReadBack readBack(const juce::MemoryBlock& bytes)
{
    ReadBack r;
    juce::MemoryInputStream in(bytes, false);
    // The false keeps JUCE from adding note-offs for notes left open, so one missing from the file
    // is not hidden. Times stay in ticks.
    EXPECT_TRUE(r.file.readFrom(in, false, &r.type));
    return r;
}

juce::MemoryBlock exportBytes(const LoopFitter& pattern, const MidiExport::Settings& settings,
                              const juce::String& name = "A")
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(MidiExport::writeMidiFile(pattern, name, settings, out));
    return out.getMemoryBlock();
}

// The pointers lead to events inside the track, so the ReadBack that owns it must outlive the
// result.
std::vector<const juce::MidiMessage*> metas(const juce::MidiMessageSequence& track, int type)
{
    std::vector<const juce::MidiMessage*> found;
    for (const auto* e : track)
        if (e->message.isMetaEvent() && e->message.getMetaEventType() == type)
            found.push_back(&e->message);
    return found;
}

// One note event in file ticks; the stream operator lets GoogleTest print a readable difference.
struct Note
{
    int tick, note, channel;
    bool on;
    friend bool operator==(const Note&, const Note&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Note& n)
    {
        return os << "{" << n.tick << " " << n.note << " ch" << n.channel << (n.on ? " on}" : " off}");
    }
};

std::vector<Note> notesOf(const juce::MidiMessageSequence& track)
{
    std::vector<Note> r;
    // JUCE's isNoteOn is false for a note-on with velocity 0, so such an event is listed as an
    // off.
    for (const auto* e : track)
        if (e->message.isNoteOnOrOff())
            r.push_back({juce::roundToInt(e->message.getTimeStamp()), e->message.getNoteNumber(),
                         e->message.getChannel(), e->message.isNoteOn()});
    return r;
}

// Lane 0: the first step of every beat, a quarter of a beat long.
std::unique_ptr<LoopFitter> quarterNotes(const Bars& bars)
{
    return makePattern(bars, 1, 4, [](int, int, int k) { return k == 0; });
}
} // namespace

TEST(MidiExport, OneBarAt120)
{
    TransportControl transport;
    transport.tempo.setTempo(120.0f);
    Midi::NoteMapper::State mapping;
    const auto pattern = quarterNotes(Bars{Bar{}});
    const auto r = readBack(exportBytes(*pattern, {transport, mapping, 0, std::nullopt}, "Groove"));

    EXPECT_EQ(r.type, 1);
    EXPECT_EQ(r.file.getTimeFormat(), 960);
    ASSERT_EQ(r.file.getNumTracks(), 2);
    const auto& tempo = *r.file.getTrack(0);
    const auto& track = *r.file.getTrack(1);

    // Meta type 3 is the track name, 0x51 the tempo and 0x58 the time signature. At 120 bpm a
    // quarter note lasts 60 / 120 = 0.5 seconds.
    ASSERT_EQ(metas(tempo, 3).size(), 1u);
    EXPECT_EQ(metas(tempo, 3)[0]->getTextFromTextMetaEvent(), "Groove");
    EXPECT_EQ(metas(track, 3)[0]->getTextFromTextMetaEvent(), "Groove");
    ASSERT_EQ(metas(tempo, 0x51).size(), 1u);
    EXPECT_DOUBLE_EQ(metas(tempo, 0x51)[0]->getTempoSecondsPerQuarterNote(), 0.5);
    const auto signatures = metas(tempo, 0x58);
    ASSERT_EQ(signatures.size(), 1u);
    const auto* sig = signatures[0]->getMetaEventData();
    // The second byte is the denominator as a power of two: 2 stands for 4, and the 3 in the next
    // test for 8.
    EXPECT_EQ(std::vector<int>(sig, sig + 4), (std::vector<int>{4, 2, 1, 96}));
    EXPECT_EQ(tempo.getEndTime(), 3840.0);
    EXPECT_EQ(track.getEndTime(), 3840.0);

    const auto notes = notesOf(track);
    ASSERT_EQ(notes.size(), 8u);
    // Each note takes two entries, so index 2 is the note-on of the second beat. Its length is
    // 0.245 * 960 = 235.2 ticks, which puts the off at 1195.
    EXPECT_EQ(notes[2], (Note{960, 36, 1, true}));
    EXPECT_EQ(notes[3], (Note{1195, 36, 1, false})); // 0.245 beats later
}

TEST(MidiExport, TimeSignaturesPerBar)
{
    TransportControl transport;
    Midi::NoteMapper::State mapping;
    const auto pattern = quarterNotes(Bars{Bar{4, 4}, Bar{7, 8}});
    const auto r = readBack(exportBytes(*pattern, {transport, mapping, 0, std::nullopt}));
    const auto signatures = metas(*r.file.getTrack(0), 0x58);
    ASSERT_EQ(signatures.size(), 2u);
    EXPECT_EQ(signatures[0]->getTimeStamp(), 0.0);
    EXPECT_EQ(signatures[1]->getTimeStamp(), 3840.0);
    EXPECT_EQ(signatures[1]->getMetaEventData()[0], 7);
    EXPECT_EQ(signatures[1]->getMetaEventData()[1], 3);
    // The 4/4 bar takes 4 * 960 = 3840 ticks and the 7/8 bar 3.5 * 960 = 3360, together 7200.
    EXPECT_EQ(r.file.getTrack(0)->getEndTime(), 7200.0);
}

// A note still sounding at the pattern's end ends with the file, also at a
// tempo so slow that one pass is millions of samples long.
TEST(MidiExport, LastNoteClosedAtAnyTempo)
{
    Midi::NoteMapper::State mapping;
    // Lane 0 sounds in beat 3 only, as note 36 on channel 1 at tick 2880; lane 1 sounds in beat 0
    // only, as note 37 on channel 2 at tick 0.
    auto pattern = makePattern(Bars{Bar{}}, 2, 1, [](int l, int b, int) { return l == 0 ? b == 3 : b == 0; });
    auto& lastBeat = *pattern->container.lanes[0]->pulses[3];
    lastBeat.length = 1.0; // reaches the end of the pattern
    // respace turns the new length into step times; at the default of 0.98 the note would stop
    // short of tick 3840.
    lastBeat.respace();
    // At 1 bpm the four beats last 240 seconds, over ten million samples at 44100 Hz, yet the
    // ticks must match those at 120 bpm.
    for (float bpm : {120.0f, 1.0f})
    {
        SCOPED_TRACE(bpm);
        TransportControl transport;
        transport.tempo.setTempo(bpm);
        const auto r = readBack(exportBytes(*pattern, {transport, mapping, 0, std::nullopt}));
        const auto notes = notesOf(*r.file.getTrack(1));
        ASSERT_EQ(notes.size(), 4u);
        EXPECT_EQ(notes[0], (Note{0, 37, 2, true}));
        EXPECT_EQ(notes[2], (Note{2880, 36, 1, true}));
        EXPECT_EQ(notes[3], (Note{3840, 36, 1, false}));
    }
}

// The file holds what the player plays: swing, chance and velocity spread
// with the same seed, through the note mapping and the channel setting.
TEST(MidiExport, HoldsWhatThePlayerPlays)
{
    auto pattern = makePattern(Bars{Bar{}, Bar{3, 4}}, 4, 4, [](int l, int b, int k) { return (l + b + k) % 3 != 0; });
    for (auto& lane : pattern->container.lanes)
        for (auto& beat : lane->pulses)
            for (auto& step : beat->steps)
            {
                // A chance below 1 and a velocity spread make playback draw random numbers, so
                // both sides agree only if they draw alike from the same seed.
                step.event.chance = 0.6f;
                step.event.velocityRandomMin = -0.1f;
                step.event.velocityRandomMax = 0.1f;
            }
    TransportControl transport;
    transport.tempo.setTempo(133.0f);
    juce::AudioProcessorParameter& swing = *transport.swing;
    // Set through the base parameter type, whose setValue takes a normalised value from 0 to 1.
    swing.setValue(0.7f);
    Midi::NoteMapper::State mapping;
    mapping.set(37, 49, 0);

    // Live: the pattern's slot at 44100 Hz from the top, one pass.
    OwnedVector<LoopFitter> patterns;
    patterns.push_back(std::move(pattern));
    PlaybackSlots slots(std::make_shared<LiveSlots>());
    slots.rebuild(patterns, SwingWarp::fromTransport(transport));
    const double samplesPerBeat = 44100.0 * 60.0 / 133.0;
    // A beat is about 19894.74 samples, so seven are 139263.16; rounding down keeps the live run
    // within one pass.
    const auto passSamples = (std::int64_t) std::floor(7.0 * samplesPerBeat);
    const auto live = playSlot(slots.slots[0].view(), 512, passSamples, 133.0, 44100.0, 4242);

    // The seed is that of the live run. Channel 5 gathers all lanes on one channel, hence the
    // constant 5 in the expected list.
    const auto r = readBack(exportBytes(*patterns[0], {transport, mapping, 5, 4242}));
    std::vector<Note> exported;
    for (const auto& n : notesOf(*r.file.getTrack(1)))
        if (n.tick < juce::roundToInt(7 * 960.0))
            exported.push_back(n);

    // What the note mapping makes of it: the note-off of a note whose chance
    // failed (no note-on was sent) goes nowhere.
    std::vector<Note> played;
    std::set<std::pair<int, int>> held;
    for (const auto& m : live)
    {
        // The key holds channel and note as played, before mapping. An off removes its key, so a
        // later off without a new note-on is skipped too.
        const auto key = std::make_pair(m.channel(), m.note);
        if (m.isOn())
            held.insert(key);
        else if (held.erase(key) == 0)
            continue;
        // Converts samples to ticks: sample 19895 is 960 * 19895 / 19894.74, which rounds to tick
        // 960. The mapping of 37 to 49 is repeated here by hand and must follow the mapping set
        // above.
        played.push_back(
            {juce::roundToInt(960.0 * (double) m.sample / samplesPerBeat), m.note == 37 ? 49 : m.note, 5, m.isOn()});
    }
    // Keeps the comparison from passing on two empty or nearly empty lists.
    ASSERT_GT(played.size(), 20u);
    EXPECT_EQ(exported, played);

    // The swing moved the off-beat steps.
    bool swung = false;
    // Four steps to a beat lie 240 ticks apart, so a note-on off that grid has been moved.
    for (const auto& n : exported)
        swung = swung || (n.on && n.tick % 240 != 0);
    EXPECT_TRUE(swung);
}

TEST(MidiExport, ReplacesALongerFileWhole)
{
    const auto file = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("tambrix-export.mid");
    // Far longer than the export, so old bytes left behind it would make both size and content
    // differ.
    juce::MemoryBlock junk(100000);
    junk.fillWith(0x55);
    ASSERT_TRUE(file.replaceWithData(junk.getData(), junk.getSize()));

    TransportControl transport;
    Midi::NoteMapper::State mapping;
    const auto pattern = quarterNotes(Bars{Bar{}});
    ASSERT_TRUE(MidiExport::writeMidiFile(*pattern, "A", {transport, mapping, 0, std::nullopt}, file));
    juce::MemoryBlock written;
    ASSERT_TRUE(file.loadFileAsData(written));
    EXPECT_EQ(written, exportBytes(*pattern, {transport, mapping, 0, std::nullopt}));
    EXPECT_LT(written.getSize(), 1000u);
    file.deleteFile();
}

TEST(ChannelRemap, Table)
{
    struct Case
    {
        const char* what;
        int previous, channel;
        std::vector<std::vector<int>> in; // {sample, bytes...}
        std::vector<std::vector<int>> out;
    };
    // Channels count from 1 with 0 for off, while status bytes count from 0, so channel 10 turns
    // 0x90 into 0x99. Leaving a channel adds controller 123, all notes off, on the old channel at
    // sample 0, behind the messages already there. With a channel set, system exclusives are
    // dropped and clocks pass. A 17 acts as 16 and a -3 as off.
    const Case cases[] = {
        {"off leaves everything",
         0,
         0,
         {{0, 0x90, 36, 100}, {5, 0xF0, 1, 0xF7}},
         {{0, 0x90, 36, 100}, {5, 0xF0, 1, 0xF7}}},
        {"to channel 10",
         0,
         10,
         {{0, 0x90, 36, 100}, {1, 0xF8}, {2, 0xF0, 1, 0xF7}, {3, 0x83, 36, 0}},
         {{0, 0x99, 36, 100}, {1, 0xF8}, {3, 0x89, 36, 0}}},
        {"from 5 to off", 5, 0, {{0, 0x90, 36, 100}}, {{0, 0x90, 36, 100}, {0, 0xB4, 123, 0}}},
        {"from 3 to 7",
         3,
         7,
         {{0, 0x90, 36, 100}, {0, 0x80, 38, 0}, {4, 0x90, 40, 1}},
         {{0, 0x96, 36, 100}, {0, 0x86, 38, 0}, {0, 0xB2, 123, 0}, {4, 0x96, 40, 1}}},
        {"every kind of channel message",
         0,
         10,
         {{0, 0x90, 36, 100}, {0, 0xB3, 7, 90}, {2, 0xC4, 9}, {2, 0xD5, 60}, {2, 0xA6, 36, 5}, {7, 0xEF, 0, 64}},
         {{0, 0x99, 36, 100}, {0, 0xB9, 7, 90}, {2, 0xC9, 9}, {2, 0xD9, 60}, {2, 0xA9, 36, 5}, {7, 0xE9, 0, 64}}},
        {"a clock among them", 0, 2, {{0, 0x90, 36, 100}, {0, 0xF8}, {1, 0x80, 36, 0}},
         {{0, 0x91, 36, 100}, {0, 0xF8}, {1, 0x81, 36, 0}}},
        {"a stored 17 is 16", 0, 17, {{0, 0x92, 36, 100}}, {{0, 0x9F, 36, 100}}},
        {"from 16 to -3", 16, -3, {}, {{0, 0xBF, 123, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Midi::ChannelRemap remap;
        juce::MidiBuffer warmUp;
        // An empty block with the earlier channel sets the remembered state without touching the
        // block under test.
        remap.process(warmUp, c.previous);
        juce::MidiBuffer block;
        for (const auto& m : c.in)
        {
            std::vector<std::uint8_t> bytes(m.begin() + 1, m.end());
            block.addEvent(bytes.data(), (int) bytes.size(), m[0]);
        }
        remap.process(block, c.channel);
        std::vector<std::vector<int>> got;
        for (const auto meta : block)
        {
            std::vector<int> m{meta.samplePosition};
            m.insert(m.end(), meta.data, meta.data + meta.numBytes);
            got.push_back(m);
        }
        EXPECT_EQ(got, c.out);
    }
}

TEST(ChannelRemap, DoesNotAllocate)
{
    Midi::ChannelRemap remap;
    juce::MidiBuffer block;
    // Reserved before the counter starts, and clear keeps the storage, so refilling the block
    // allocates nothing and a count above 0 would come from process.
    block.ensureSize(4096);
    AllocationCounter counter;
    for (int i = 0; i < 100; ++i)
    {
        block.clear();
        for (int k = 0; k < 50; ++k)
            block.addEvent(juce::MidiMessage::noteOn(1, 36 + k, (juce::uint8) 100), k);
        // Each call has a different channel from the one before, so adding the all-notes-off
        // message is covered as well.
        remap.process(block, 1 + i % 16);
    }
    EXPECT_EQ(counter.count(), 0);
}
