// The whole instrument offline: the processor plays a dense pattern (all 16
// pads on every 1/16 at 120 BPM, two layers each) for 60 s at 48 kHz, with
// the host's transport running. Prints, for a dry set-up (pad effects, sends
// and master off) and a full one (pad effects on, room and plate sends,
// master compressor, crusher and filter on):
//   - the real-time factor of offline rendering in 512-sample blocks;
//   - the 99th percentile and the longest block time at 64 and at 512
//     samples, as a share of the block's real-time budget;
// and the peak resident memory of the process.
//
// The streaming thread is serviced after every block, so that no stream
// falls behind the offline render and plays silence: the real-time factor
// counts its passes (work the instrument does), the block times do not (in
// real time the passes run on their own thread). Their share of the render's
// time is printed, with the part of it spent in the first bar, where every
// sample of the kit is decoded once on its first hit.
//
// Then, for dry and full with one layer per pad, the CPU time of the whole
// process (every thread: the streaming thread works beside the block) for the
// same render with the streaming thread running, as a host renders offline
// (setNonRealtime, where a block waits for streams that lack what the next
// one reads, as fast as it can) and in real-time mode (blocks at the pace of
// the audio), and the largest difference between the two outputs; beside
// them, how much more CPU a plain arithmetic load of the same size takes at
// that pace on this machine, and the render's ratio without that part.
//
// Usage: bench_processor [seconds, default 60] [dry|full|effects, default dry and full] [--one-layer] [--offline]
//                        [--dump FILE]
// --one-layer runs only the one-layer renders (the figures compared with
// other drum engines at equal polyphony); --offline leaves out their
// real-time mode (a minute of wall time each).
// effects is the full set-up without the sends (so without the convolvers,
// whose products differ with the fused multiply-add): it renders the same
// samples on either set of kernels.
// --dump writes every rendered block (raw 32-bit floats, both channels) of
// every run (of the one-layer renders the offline one), so that two builds
// can be compared sample for sample.

#include "BenchArgs.h"
#include "BenchKit.h"
#include "BlockTimes.h"
#include "tests/support/HostPlayHead.h"

#include "instrument/processor/Processor.h"

#include <juce_events/juce_events.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
namespace DS = TQ::Audio::DrumSampler;
using TQ::Audio::Plugins::Tambrix::Processor;

constexpr double rate = 48000.0;
constexpr double bpm = 120.0;

// Every pad on every sixteenth of a one-bar loop.
void denseSlots(Processor& p)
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

void configure(Processor& p, bool full, bool sends)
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

struct Timing
{
    double realTime = 0, mean = 0, p99 = 0, max = 0, decodedMB = 0;
    double streaming = 0, firstBar = 0; // shares of the whole render's time
};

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

Timing run(bool full, int blockSize, double seconds, std::FILE* dump, bool sends = true)
{
    DenseRender render(blockSize, false, false, true, full, sends);
    auto& p = render.p;
    auto& head = render.head;
    auto& buffer = render.buffer;
    auto& midi = render.midi;
    const int blocks = (int) (seconds * rate / blockSize);
    std::vector<double> times;
    times.reserve((size_t) blocks);
    double total = 0, streaming = 0, firstBar = 0;
    const int barBlocks = (int) (4.0 * 60.0 / bpm * rate) / blockSize;
    for (int b = 0; b < blocks; ++b)
    {
        midi.clear();
        const auto t0 = std::chrono::steady_clock::now();
        p.processBlock(buffer, midi);
        const auto t1 = std::chrono::steady_clock::now();
        p.getSampler().getStreamingThread().servicePass();
        const auto t2 = std::chrono::steady_clock::now();
        if (dump != nullptr)
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                std::fwrite(buffer.getReadPointer(c), sizeof(float), (size_t) blockSize, dump);
        // A block's time is the audio thread's; the streaming pass runs on
        // its own thread in real time, but is work all the same offline.
        times.push_back(std::chrono::duration<double>(t1 - t0).count());
        total += std::chrono::duration<double>(t2 - t0).count();
        const double pass = std::chrono::duration<double>(t2 - t1).count();
        streaming += pass;
        if (b < barBlocks)
            firstBar += pass;
        head.samplePosition += blockSize;
    }
    const auto shares = TQ::Bench::summarise(std::move(times), blockSize / rate);
    Timing r;
    r.realTime = (double) blocks * blockSize / rate / total;
    r.mean = shares.mean;
    r.p99 = shares.p99;
    r.max = shares.max;
    r.streaming = total > 0 ? streaming / total : 0.0;
    r.firstBar = total > 0 ? firstBar / total : 0.0;
    r.decodedMB = TQ::Bench::decodedMB(p.getState().kit.samplerState);
    return r;
}
double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return (double) t.tv_sec + 1.0e-6 * (double) t.tv_usec; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The render with the streaming thread on its own, offline or not: the
// process's CPU time, and the output for comparing.
double cpuRun(bool full, bool offline, double seconds, std::vector<float>& out, std::uint64_t& passes)
{
    constexpr int blockSize = 512;
    DenseRender render(blockSize, true, offline, false, full, true);
    auto& p = render.p;
    auto& head = render.head;
    auto& buffer = render.buffer;
    auto& midi = render.midi;
    const int blocks = (int) (seconds * rate / blockSize);
    out.assign((size_t) blocks * blockSize * 2, 0.0f);
    const double before = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int b = 0; b < blocks; ++b)
    {
        // In real-time mode the blocks come at the pace of the audio, as a
        // device asks for them.
        if (!offline)
            std::this_thread::sleep_until(start + std::chrono::duration<double>((double) b * blockSize / rate));
        midi.clear();
        p.processBlock(buffer, midi);
        for (int c = 0; c < 2; ++c)
            std::copy_n(buffer.getReadPointer(c), blockSize, out.data() + ((size_t) b * 2 + (size_t) c) * blockSize);
        head.samplePosition += blockSize;
    }
    const double cpu = processCpuSeconds() - before;
    passes = p.getSampler().getStreamingThread().getPasses();
    return cpu;
}
// A machine that idles between blocks wakes slowly: caches, frequency and a
// virtual CPU's scheduling all cost time that back-to-back work never pays.
// To tell the instrument's own live-mode cost from the machine's, a fixed
// arithmetic load taking the same CPU time per block as the offline render
// is timed back to back and then at the same pace; the ratio of the two is
// the machine's, and the render's ratio divided by it is the render's own.
struct ReferenceLoad
{
    std::vector<float> a = std::vector<float>(16384, 1.0f), b = std::vector<float>(16384, 0.5f);
    volatile float sink = 0.0f;

    void pass() noexcept
    {
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = a[i] * 0.999f + b[i] * 0.001f;
        sink = sink + a[a.size() / 2];
    }

    // CPU seconds of `blocks` blocks of `passes` passes each, back to back
    // or at the pace of 512-sample blocks.
    double run(int blocks, int passes, bool paced)
    {
        const double before = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < blocks; ++k)
        {
            if (paced)
                std::this_thread::sleep_until(start + std::chrono::duration<double>((double) k * 512 / rate));
            for (int j = 0; j < passes; ++j)
                pass();
        }
        return processCpuSeconds() - before;
    }

    // Paced CPU over back-to-back CPU for a load of cpuPerBlock seconds.
    double pacedRatio(double cpuPerBlock, double seconds)
    {
        const int blocks = (int) (seconds * rate / 512);
        const double onePass = run(1, 2000, false) / 2000.0;
        const int passes = std::max(1, (int) std::lround(cpuPerBlock / onePass));
        const double offline = run(blocks, passes, false);
        return offline > 0 ? run(blocks, passes, true) / offline : 0.0;
    }
};
} // namespace

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    double seconds = 60.0;
    juce::String only;
    std::FILE* dump = nullptr;
    const char* words = "[seconds] [dry|full|effects] [--one-layer] [--offline] [--dump FILE]";
    bool oneLayerOnly = false, offlineOnly = false;
    for (int i = 1, plain = 0; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--one-layer") == 0)
            oneLayerOnly = true;
        else if (std::strcmp(argv[i], "--offline") == 0)
            offlineOnly = true;
        else if (std::strcmp(argv[i], "--dump") == 0 && i + 1 < argc)
        {
            if (!TQ::Bench::openDump(argv[++i], dump))
                return 1;
        }
        else if (plain == 0 && TQ::Bench::readSeconds(argv[i], seconds))
            plain = 1;
        else if (plain < 2 && (std::strcmp(argv[i], "dry") == 0 || std::strcmp(argv[i], "full") == 0
                               || std::strcmp(argv[i], "effects") == 0))
        {
            only = argv[i];
            plain = 2;
        }
        else
            return TQ::Bench::usage(argv[0], words);
    }
    std::printf("Tambrix processor, dense pattern (16 pads x every 1/16, 120 BPM, two layers), %.0f s at 48 kHz\n",
                seconds);
    double decoded = 0;
    for (const char* setUp : {"dry", "full", "effects"})
    {
        const bool effects = std::strcmp(setUp, "effects") == 0;
        if (oneLayerOnly || (only.isNotEmpty() ? only != setUp : effects))
            continue;
        const bool full = std::strcmp(setUp, "dry") != 0;
        const auto offline = run(full, 512, seconds, dump, !effects);
        const auto small = run(full, 64, seconds, dump, !effects);
        decoded = small.decodedMB;
        std::printf("%-5s real time x%.0f (512-sample blocks) | block time / budget: 64: mean %.1f %% p99 %.1f %% "
                    "max %.1f %% | 512: mean %.1f %% p99 %.1f %% max %.1f %% | streaming passes %.0f %% of the "
                    "render's time, %.0f %% in the first bar\n",
                    setUp, offline.realTime, 100.0 * small.mean, 100.0 * small.p99, 100.0 * small.max,
                    100.0 * offline.mean, 100.0 * offline.p99, 100.0 * offline.max, 100.0 * offline.streaming,
                    100.0 * offline.firstBar);
    }
    for (const char* setUp : {"dry", "full"})
    {
        if (only.isNotEmpty() && only != setUp)
            continue;
        const bool full = std::strcmp(setUp, "full") == 0;
        std::vector<float> offlineOut, realTimeOut;
        std::uint64_t offlinePasses = 0, realTimePasses = 0;
        const double offline = cpuRun(full, true, seconds, offlineOut, offlinePasses);
        if (dump != nullptr)
            std::fwrite(offlineOut.data(), sizeof(float), offlineOut.size(), dump);
        if (offlineOnly)
        {
            std::printf("%-5s one layer per pad, CPU time: offline %.3f s (real time x%.0f)\n", setUp, offline,
                        offline > 0 ? seconds / offline : 0.0);
            continue;
        }
        const double realTime = cpuRun(full, false, seconds, realTimeOut, realTimePasses);
        const double machine = ReferenceLoad().pacedRatio(offline / (seconds * rate / 512), seconds);
        float difference = 0.0f;
        for (size_t i = 0; i < offlineOut.size(); ++i)
            difference = std::max(difference, std::abs(offlineOut[i] - realTimeOut[i]));
        std::printf("%-5s one layer per pad, CPU time: offline %.3f s (real time x%.0f), real-time mode %.3f s (%.2f "
                    "times offline), streaming passes %.0f / %.0f per second, largest output difference %g\n",
                    setUp, offline, offline > 0 ? seconds / offline : 0.0, realTime, offline > 0 ? realTime / offline : 0.0,
                    (double) offlinePasses / seconds, (double) realTimePasses / seconds, (double) difference);
        std::printf("      a reference load of the same CPU per block, paced the same way: %.2f times its offline CPU "
                    "(the machine's); the render's own: %.2f times offline\n",
                    machine, machine > 0 ? realTime / offline / machine : 0.0);
    }
    std::printf("peak resident memory: %.0f MB (samples kept decoded: %.1f MB per instance)\n",
                TQ::Bench::peakResidentMB(), decoded);
    if (dump != nullptr)
        std::fclose(dump);
    return 0;
}
