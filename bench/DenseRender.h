#pragma once

// The dense pattern that the processor benches play: every pad on every
// sixteenth of a one-bar loop at 120 BPM, on the host's running transport,
// dry or with the pad stages, sends and master on.

#include "BenchKit.h"
#include "tests/support/HostPlayHead.h"

#include "instrument/processor/Processor.h"

namespace TQ::Bench::Dense
{
using TQ::Audio::Plugins::Tambrix::Processor;

inline constexpr double rate = 48000.0;
inline constexpr double bpm = 120.0;

// Every pad on every sixteenth of a one-bar loop.
inline void denseSlots(Processor& p)
{
    auto& live = p.getState().sequencer.live;
    live.slots.slots.clear();
    TQ::Sequencer::PlaybackSlot slot;
    slot.length = 4.0;
    slot.cache.length = 4.0;
    for (int step = 0; step < 16; ++step)
        for (int pad = 0; pad < 16; ++pad)
        {
            TQ::Sequencer::TimedNoteEvent e;
            e.time = {step * 0.25, 0.125};
            e.event.noteNum = 36 + pad;
            e.event.velocity = 0.5f + 0.03f * (float) pad;
            e.enabled = true;
            slot.cache.events.push_back(e);
        }
    live.slots.slots.push_back(std::move(slot));
    live.slots.live->current.store(0);
    live.slots.live->enable.store(1);
    live.broadcaster.trigger();
}

inline void configure(Processor& p, bool full, bool sends)
{
    auto& kit = p.getState().kit.samplerState;
    for (int k = 0; k < 16; ++k)
    {
        auto& params = *kit.pads[k].params;
        *params.enable.hipass = full;
        params.hipass->setValueNotifyingHost(params.hipass->convertTo0to1(full ? 60.0f : 1.0f));
        *params.enable.drive = full;
        params.drive.gain->setValueNotifyingHost(full ? 0.4f : 0.0f);
        *params.enable.crush = full;
        *params.bitCrush = full ? 0.3f : 0.0f;
        *params.filter.enable = full;
        params.filter.cutoff->setValueNotifyingHost(params.filter.cutoff->convertTo0to1(full ? 6000.0f : 20000.0f));
        *params.compressor = full ? 0.5f : 0.0f;
        *params.pan = (float) k / 15.0f;
        for (int s = 0; s < 4; ++s)
            params.aux.send(s)->setValueNotifyingHost(full && sends && s < 2 ? 0.5f : 0.0f);
    }
    auto& enable = *kit.liveEnable.pointer;
    enable.aux.store(full && sends);
    enable.master.store(full);
    *kit.params.masterComp = full ? 0.4f : 0.0f;
    *kit.params.masterCrush = full ? 0.1f : 0.0f;
    *kit.params.filter.enable = full;
    kit.params.filter.cutoff->setValueNotifyingHost(kit.params.filter.cutoff->convertTo0to1(full ? 8000.0f : 20000.0f));
}

// A processor that plays the dense pattern on the host's running transport,
// prepared for the block size, and the buffers of its blocks.
struct DenseRender
{
    Processor p{false};
    TQ::Test::HostPlayHead head;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;

    // ownThread: the streaming thread keeps running (otherwise the caller
    // services the streams); twoLayers gives every pad a second layer.
    DenseRender(int blockSize, bool ownThread, bool offline, bool twoLayers, bool full, bool sends)
        : buffer(2, blockSize)
    {
        TQ::Bench::collectGarbage();
        head.playing = true;
        head.bpm = bpm;
        p.setPlayHead(&head);
        if (!ownThread)
            p.getSampler().getStreamingThread().stop();
        p.setNonRealtime(offline);
        p.setRateAndBufferSizeDetails(rate, blockSize);
        p.prepareToPlay(rate, blockSize);
        if (twoLayers)
        {
            TQ::Bench::addSecondLayers(p.getState().kit.samplerState);
            p.getState().kit.samplerState.broadcaster.trigger();
        }
        configure(p, full, sends);
        denseSlots(p);
        midi.ensureSize(32768);
    }
};
} // namespace TQ::Bench::Dense
