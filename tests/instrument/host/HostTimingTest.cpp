#include "HostHarness.h"

#include <gtest/gtest.h>

#include "sampler/voices/LayerVoice.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>

// The groove against hosts that round the musical position they report, cut
// their blocks anywhere, roll in from before beat 0, loop and locate: every
// hit on its sample, and one render whatever the blocks.

using TQ::Test::Host;
using TQ::Test::MidiEvent;
using TQ::Test::Rendered;

namespace
{
constexpr double rate = 48000.0;
constexpr double loopLength = 4.0;

struct Hit
{
    double beat; // in the loop
    int note;
};

// Kicks on the beats, hats between them, a snare off the eighth grid; every
// time exact in binary, so that a hit's sample is one clear sample.
const std::vector<Hit>& groove()
{
    static const std::vector<Hit> hits = []
    {
        std::vector<Hit> h;
        for (int b = 0; b < 4; ++b)
            h.push_back({(double) b, 36});
        for (int e = 0; e < 8; ++e)
            h.push_back({0.5 * e, 42});
        for (double x : {0.375, 1.8125, 2.6875, 3.9375})
            h.push_back({x, 38});
        return h;
    }();
    return hits;
}

void setGroove(Host& host)
{
    auto& slots = host.state().sequencer.live.slots;
    slots.slots.clear();
    TQ::Sequencer::PlaybackSlot slot;
    slot.length = loopLength;
    slot.cache.length = loopLength;
    for (const auto& hit : groove())
    {
        TQ::Sequencer::TimedNoteEvent e;
        e.time = {hit.beat, 0.0625};
        e.event.noteNum = hit.note;
        e.event.velocity = 0.8f;
        e.enabled = true;
        slot.cache.events.push_back(e);
    }
    slots.slots.push_back(std::move(slot));
    slots.live->current.store(0);
    slots.live->enable.store(1);
    host.state().sequencer.live.broadcaster.trigger();
}

// A host at the tempo, rounding its musical position to 1/ticks of a beat
// (0: exact), its blocks prepared at 512 samples.
struct RoundingHost
{
    RoundingHost(double bpm, double ticks)
    {
        host.head.bpm = bpm;
        host.head.ticksPerQuarter = ticks;
        host.head.playing = true;
        setGroove(host);
    }

    Host host{false, rate, 512};
};

// The sample at which a hit at the host's beat sounds when the transport
// runs from `anchorSample` at `anchorBeat`: the last one whose position, as
// the transport counts it, is at or before the beat; a hit on the loop's
// start, the first sample of the pass the wrap begins.
juce::int64 gridSample(double beat, double bpm, bool atWrap, juce::int64 anchorSample, double anchorBeat)
{
    const double perSample = 1.0 / (rate * 60.0 / bpm);
    auto position = [&](juce::int64 i) { return anchorBeat + (double) (i - anchorSample) * perSample; };
    auto i = anchorSample + (juce::int64) std::floor((beat - anchorBeat) / perSample);
    while (position(i + 1) <= beat)
        ++i;
    while (position(i) > beat)
        --i;
    return atWrap && position(i) < beat ? i + 1 : i;
}

// The hits of the groove from host beat `from` up to (not including) `to`,
// as (sample, note) of the transport's count from the anchor.
// (Notes as the kit's mapping sends them out.)
std::multimap<juce::int64, int> expectedHits(Host& host, double from, double to, juce::int64 anchorSample = 0,
                                             double anchorBeat = 0.0)
{
    std::multimap<juce::int64, int> out;
    for (double loop = std::floor(from / loopLength) * loopLength; loop < to; loop += loopLength)
        for (const auto& hit : groove())
            if (const double beat = loop + hit.beat; beat >= from && beat < to)
                out.emplace(gridSample(beat, host.head.bpm, hit.beat == 0.0 && beat > from, anchorSample, anchorBeat),
                            host.kit().noteMapping[hit.note].number.load());
    return out;
}

std::multimap<juce::int64, int> noteOns(const Rendered& r, juce::int64 from = 0)
{
    std::multimap<juce::int64, int> out;
    for (const auto& e : r.noteOns())
        if (e.sample >= from)
            out.emplace(e.sample, e.message.getNoteNumber());
    return out;
}

// A first block of `phase` samples (none for 0), then blocks of `size`,
// together `total` samples.
std::vector<int> blocks(int total, int phase, int size)
{
    std::vector<int> sizes;
    int done = 0;
    if (phase > 0)
        sizes.push_back(std::min(phase, total)), done = sizes.back();
    for (; done < total; done += sizes.back())
        sizes.push_back(std::min(size, total - done));
    return sizes;
}

// The same render to the bit (a zero of the other sign too): audio and MIDI.
void expectSameRender(const Rendered& a, const Rendered& b)
{
    ASSERT_EQ(a.audio.getNumSamples(), b.audio.getNumSamples());
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < a.audio.getNumSamples(); ++i)
            ASSERT_EQ(std::bit_cast<std::uint32_t>(a.audio.getSample(c, i)),
                      std::bit_cast<std::uint32_t>(b.audio.getSample(c, i)))
                << "channel " << c << " sample " << i << ": " << a.audio.getSample(c, i) << " against "
                << b.audio.getSample(c, i);
    ASSERT_EQ(a.midi.size(), b.midi.size());
    for (size_t i = 0; i < a.midi.size(); ++i)
    {
        EXPECT_EQ(a.midi[i].sample, b.midi[i].sample) << i;
        EXPECT_EQ(a.midi[i].message.getDescription(), b.midi[i].message.getDescription()) << i;
    }
}

// Blocks of the prepared size that also end at every one of `ends`.
std::vector<int> blocksEndingAt(int total, std::vector<juce::int64> ends, int size = 512)
{
    for (juce::int64 at = size; at < total; at += size)
        ends.push_back(at);
    ends.push_back(total);
    std::sort(ends.begin(), ends.end());
    std::vector<int> sizes;
    juce::int64 done = 0;
    for (auto end : ends)
        if (end > done && end <= total)
        {
            sizes.push_back((int) (end - done));
            done = end;
        }
    return sizes;
}
} // namespace

// Ardour hands over its musical position rounded to 1/1920 of a beat; other
// hosts round coarser. Blocks of any size, starting at any phase, give one
// render, and every hit is on its grid sample.
TEST(HostTiming, ARoundedHostPositionMovesNoHitWhateverTheBlocks)
{
    struct Case
    {
        double bpm, ticks;
    };
    for (const auto& c : {Case{120.0, 1920.0}, Case{60.0, 1920.0}, Case{97.3, 1920.0}, Case{174.0, 1920.0},
                          Case{120.0, 960.0}, Case{120.0, 480.0}})
    {
        SCOPED_TRACE(testing::Message() << c.bpm << " BPM, rounded to 1/" << c.ticks);
        // A loop and a bit: the wrap, and every hit once.
        const double beats = loopLength + 0.75;
        const int total = (int) std::ceil(beats * rate * 60.0 / c.bpm);

        RoundingHost reference(c.bpm, c.ticks);
        const auto first = reference.host.render(std::vector<int>((size_t) total, 1));
        EXPECT_EQ(noteOns(first), expectedHits(reference.host, 0.0, beats));
        ASSERT_FALSE(first.noteOns().empty());

        for (int size : {64, 256, 1000, 1024})
            for (int phase : {0, 16, 272, 752})
            {
                SCOPED_TRACE(testing::Message() << "blocks of " << size << " from phase " << phase);
                RoundingHost other(c.bpm, c.ticks);
                expectSameRender(first, other.host.render(blocks(total, phase, size)));
            }
    }
}

// Blocks that end where a hit's sample ends (the samples end in zeros over
// which the pad's chain rings) or where the sound crosses 0 (the filters'
// states pass near 0 there) give the render of blocks of one sample.
TEST(HostTiming, BlocksEndingWhereAHitEndsOrTheSoundCrossesZeroChangeNothing)
{
    const double beats = loopLength + 0.75;
    const int total = (int) std::ceil(beats * 24000.0);
    RoundingHost reference(120.0, 1920.0);
    const auto first = reference.host.render(std::vector<int>((size_t) total, 1));

    // Where each hit's longest layer runs out at the output rate, give or
    // take the rounding of the resampling.
    std::map<int, juce::int64> lengthOfNote;
    for (const auto& pad : reference.host.kit().pads.pads)
        for (const auto& layer : pad.layers)
        {
            const auto playable = TQ::Audio::DrumSampler::LayerVoice::playableOf(layer);
            if (playable.sourceRate > 0.0)
            {
                auto& length = lengthOfNote[pad.params->note->get()];
                length = std::max(length, (juce::int64) std::ceil(playable.seconds() * rate));
            }
        }
    for (int offset = -2; offset <= 2; ++offset)
    {
        SCOPED_TRACE(testing::Message() << "blocks ending " << offset << " from where the samples end");
        std::vector<juce::int64> ends;
        for (const auto& [sample, note] : noteOns(first))
            ends.push_back(sample + lengthOfNote[note] + offset);
        RoundingHost other(120.0, 1920.0);
        expectSameRender(first, other.host.render(blocksEndingAt(total, ends)));
    }

    std::vector<juce::int64> crossings;
    for (int i = 1; i < total; ++i)
        if (std::signbit(first.audio.getSample(0, i - 1)) != std::signbit(first.audio.getSample(0, i)))
            crossings.push_back(i);
    ASSERT_GT(crossings.size(), 100u);
    SCOPED_TRACE("blocks ending where the sound crosses 0");
    RoundingHost other(120.0, 1920.0);
    expectSameRender(first, other.host.render(blocksEndingAt(total, crossings)));
}

// Rolling in from before beat 0: Ardour's pre-roll (a playing block at
// sample 0 and a rounded negative position, then beat 0 at sample 0 again)
// and a host counting in one beat with its sample count running on. Nothing
// plays before 0; the hits at 0 sound once, at 0.
TEST(HostTiming, AHostRollingInFromBeforeZeroStrikesTheFirstBeatOnceAtZero)
{
    struct Case
    {
        const char* what;
        double ticks;
        bool preRoll;        // else a continuous count-in of one beat
        juce::int64 zeroAt;  // render sample of beat 0
        int blockSize;
    };
    for (const auto& c : {Case{"Ardour's pre-roll", 1920.0, true, 752, 1024},
                          Case{"an exact pre-roll", 0.0, true, 752, 1024},
                          Case{"a count-in", 1920.0, false, 24000, 768},
                          Case{"an exact count-in", 0.0, false, 24000, 1000}})
    {
        SCOPED_TRACE(c.what);
        RoundingHost rig(120.0, c.ticks);
        auto& head = rig.host.head;
        std::vector<int> sizes;
        if (c.preRoll)
        {
            head.beatShift = -head.beatOf(c.zeroAt);
            sizes.push_back((int) c.zeroAt);
        }
        else
            head.samplePosition = -c.zeroAt;
        const int total = (int) c.zeroAt + 96000;
        for (int done = sizes.empty() ? 0 : sizes[0]; done < total; done += c.blockSize)
            sizes.push_back(c.blockSize);
        const auto r = rig.host.render(sizes,
                                       [&](int b, juce::MidiBuffer&)
                                       {
                                           if (c.preRoll && b == 1)
                                           {
                                               head.samplePosition = 0;
                                               head.beatShift = 0.0;
                                           }
                                       });

        const auto played = noteOns(r);
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.begin()->first, c.zeroAt) << "nothing before beat 0";
        EXPECT_EQ(played.count(c.zeroAt), 2u) << "the kick and the hat at 0, once each";
        const double end = head.beatOf(r.audio.getNumSamples() - c.zeroAt);
        EXPECT_EQ(played, expectedHits(rig.host, 0.0, end, c.zeroAt, 0.0));
    }
}

// A host's loop and a locate re-anchor at once: the hit at the new place
// sounds on its sample, and so do those after it, rounded host or not.
TEST(HostTiming, LoopsAndLocatesPlayFromTheNewPlaceAtOnce)
{
    constexpr int blockSize = 1024;
    constexpr int jumpBlock = 48;
    constexpr juce::int64 jumpAt = (juce::int64) jumpBlock * blockSize;
    struct Case
    {
        const char* what;
        double to;             // the host's beat at the jump
        bool samplesRunOn;     // the sample count goes on, only the beat wraps
    };
    for (double ticks : {0.0, 1920.0})
        for (const auto& c : {Case{"a loop back", 1.0, false}, Case{"a locate ahead", 6.5, false},
                              Case{"a loop that keeps the sample count", 1.0, true}})
        {
            SCOPED_TRACE(testing::Message() << c.what << ", rounded to 1/" << ticks);
            RoundingHost rig(120.0, ticks);
            auto& head = rig.host.head;
            const double span = 2.0;
            const int total = (int) jumpAt + (int) (span * 24000.0);
            const auto r = rig.host.render(blocks(total, 0, blockSize),
                                           [&](int b, juce::MidiBuffer&)
                                           {
                                               if (b != jumpBlock)
                                                   return;
                                               if (c.samplesRunOn)
                                                   head.beatShift = c.to - head.beatOf(head.samplePosition);
                                               else
                                                   head.samplePosition = (juce::int64) (c.to * 24000.0);
                                           });
            auto expected = expectedHits(rig.host, 0.0, head.beatOf(jumpAt), 0, 0.0);
            expected.merge(expectedHits(rig.host, c.to, c.to + span, jumpAt, c.to));
            EXPECT_EQ(noteOns(r), expected);
            EXPECT_EQ(noteOns(r, jumpAt).begin()->first, jumpAt) << "a hit lies on the new place";
        }
}
