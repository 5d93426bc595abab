#pragma once

// Builders and a block-by-block driver for the note-player tests: render
// results made by hand, and the own clock driving a player at a chosen block
// size, collecting every message with its absolute sample.

#include "sequencer/lanes/LoopFitter.h"
#include "sequencer/playback/PlaybackContext.h"

#include "plugin/transport/TransportControl.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace TQ::Test
{
struct NoteMessage
{
    std::int64_t sample = 0;
    int status = 0;
    int note = 0;
    int velocity = 0;

    bool isOn() const { return (status & 0xF0) == 0x90; }
    bool isOff() const { return (status & 0xF0) == 0x80; }
    int channel() const { return (status & 0x0F) + 1; }

    friend bool operator==(const NoteMessage&, const NoteMessage&) = default;
    friend std::ostream& operator<<(std::ostream& os, const NoteMessage& m)
    {
        return os << "{" << m.sample << " " << std::hex << m.status << std::dec << " " << m.note << " " << m.velocity
                  << "}";
    }
};

using NoteMessages = std::vector<NoteMessage>;

// Where two message lists part, with a few messages of each around it.
inline std::string describeDifference(const NoteMessages& a, const NoteMessages& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size())
        return "same";
    std::ostringstream os;
    os << "sizes " << a.size() << " and " << b.size() << ", first difference at " << i << ":";
    for (const auto* list : {&a, &b})
    {
        os << "\n ";
        for (size_t k = i >= 3 ? i - 3 : 0; k < std::min(list->size(), i + 4); ++k)
            os << " " << (*list)[k];
    }
    return os.str();
}

inline void collect(NoteMessages& into, const juce::MidiBuffer& buffer, std::int64_t offset)
{
    for (const auto meta : buffer)
    {
        const auto* d = meta.data;
        into.push_back({offset + meta.samplePosition, d[0], d[1], meta.numBytes > 2 ? d[2] : 0});
    }
}

inline Sequencer::TimedNoteEvent note(double start, double length, int noteNum = 36, int channel = 1,
                                      float velocity = 0.8f)
{
    Sequencer::TimedNoteEvent e;
    e.time = {start, length};
    e.event.noteNum = noteNum;
    e.event.channel = channel;
    e.event.velocity = velocity;
    e.enabled = true;
    return e;
}

inline Sequencer::Modifiers::RenderResult result(double length, std::vector<Sequencer::TimedNoteEvent> events)
{
    Sequencer::Modifiers::RenderResult r;
    r.length = length;
    r.events = std::move(events);
    r.sort();
    return r;
}

// A pattern over the bars with `lanes` lanes of `stepsPerBeat` steps per
// beat; lane l plays note 36 + l, and on(lane, beat, step) says which steps
// are on.
inline std::unique_ptr<Sequencer::Modifiers::LoopFitter> makePattern(const Sequencer::Modifiers::Bars& bars, int lanes,
                                                                     int stepsPerBeat,
                                                                     const std::function<bool(int, int, int)>& on)
{
    auto pattern = std::make_unique<Sequencer::Modifiers::LoopFitter>();
    pattern->container.time.bars = bars;
    for (int l = 0; l < lanes; ++l)
        pattern->container.insertLane(l);
    for (int l = 0; l < lanes; ++l)
    {
        auto& pulses = pattern->container.lanes[(size_t) l]->pulses;
        for (int b = 0; b < pulses.count(); ++b)
        {
            auto& beat = *pulses[(size_t) b];
            beat.setNumSteps(stepsPerBeat);
            for (int k = 0; k < stepsPerBeat; ++k)
            {
                beat.steps[(size_t) k].enabled = on(l, b, k);
                beat.steps[(size_t) k].event.noteNum = 36 + l;
            }
        }
    }
    return pattern;
}

// The own clock at a tempo and rate, cut into blocks.
struct OwnClock
{
    OwnClock(double bpm, double rate, int maxBlock)
    {
        control.tempo.setTempo((float) bpm);
        control.playing = true;
        state.prepare(rate, maxBlock);
    }

    Audio::TransportSegment next(int numSamples)
    {
        control.syncWithPlayHead(nullptr, state, numSamples);
        return Audio::TransportSegment::wholeBlock(state);
    }

    Sequencer::TransportControl control;
    Audio::TransportState state;
};

// For playSlot: stops the transport at the block starting at stopAt and
// starts it again at the one starting at startAt.
inline std::function<void(std::int64_t, Sequencer::TransportControl&)> pauseBetween(std::int64_t stopAt,
                                                                                    std::int64_t startAt)
{
    return [=](std::int64_t at, Sequencer::TransportControl& control)
    {
        if (at == stopAt)
            control.playing = false;
        if (at == startAt)
            control.playing = true;
    };
}

// Plays a slot for `total` samples in blocks of `blockSize`; `beforeBlock`
// may change the transport between blocks (given the block's first sample).
inline NoteMessages playSlot(const Sequencer::SlotView& slot, int blockSize, std::int64_t total, double bpm,
                             double rate = 44100.0, juce::int64 seed = 1,
                             const std::function<void(std::int64_t, Sequencer::TransportControl&)>& beforeBlock = {})
{
    OwnClock clock(bpm, rate, blockSize);
    Sequencer::PlaybackContext player(seed);
    player.prepare(rate, blockSize);
    NoteMessages all;
    for (std::int64_t done = 0; done < total; done += blockSize)
    {
        const int n = (int) std::min<std::int64_t>(blockSize, total - done);
        if (beforeBlock)
            beforeBlock(done, clock.control);
        player.renderSlotEvents(clock.next(n), slot);
        collect(all, player.output, done);
    }
    return all;
}
} // namespace TQ::Test
