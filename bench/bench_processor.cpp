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
// With the CPU time of the whole process, that of the thread that plays the
// blocks and that of the streaming thread, per block.
//
// --busy adds where the real-time mode's extra CPU comes from: the time of
// the blocks' own processing (processBlock alone) offline, paced with sleeps
// and paced with the core kept busy between blocks (spinning on the clock:
// it never idles), and the same three for the reference load. What a block
// still costs more with the core kept busy is the machine's (caches and TLB
// lost to whatever else runs on the core), not idle wake-ups. Last, how long
// the core keeps a block's worth of pages: a pass over as many pages, timed
// back to back and 0.1, 1, 3 and 10.7 ms apart.
//
// --touched prints instead how many data pages a one-layer block touches
// (the pages that a block starting on cold caches walks anew); bench_touched
// tells what lives on them.
//
// Usage: bench_processor [seconds, default 60] [dry|full|effects, default dry and full] [--one-layer] [--offline]
//                        [--busy] [--touched] [--dump FILE]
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
#include "BenchThreads.h"
#include "BlockTimes.h"
#include "DenseRender.h"
#include "tests/support/HostPlayHead.h"

#include "instrument/processor/Processor.h"

#include <juce_events/juce_events.h>

#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace DS = TQ::Audio::DrumSampler;
using namespace TQ::Bench::Dense;

struct Timing
{
    double realTime = 0, mean = 0, p99 = 0, max = 0, decodedMB = 0;
    double streaming = 0, firstBar = 0; // shares of the whole render's time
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

// A running thread's CPU time, in seconds (0 when it has none to read).
double threadCpuSeconds(juce::Thread& thread)
{
    clockid_t clock{};
    timespec t{};
    if (pthread_getcpuclockid((pthread_t) thread.getThreadId(), &clock) != 0 || clock_gettime(clock, &t) != 0)
        return 0.0;
    return (double) t.tv_sec + (double) t.tv_nsec * 1e-9;
}

// Where a render's CPU time went: the whole process, the thread that plays
// the blocks, and the streaming thread.
struct CpuSplit
{
    double process = 0, blocks = 0, streaming = 0;
    double inBlocks = 0; // the blocks' own processing (processBlock alone)
};

// How blocks are paced: back to back, at the audio's pace with the thread
// asleep between them, or at that pace with it spinning on the clock.
enum class Pace
{
    none,
    sleeping,
    busy
};

void waitUntil(Pace pace, std::chrono::time_point<std::chrono::steady_clock, std::chrono::duration<double>> due)
{
    if (pace == Pace::sleeping)
        std::this_thread::sleep_until(due);
    else if (pace == Pace::busy)
        while (std::chrono::steady_clock::now() < due)
        {
        }
}

// The render with the streaming thread on its own, offline or not: the
// process's CPU time, and the output for comparing.
CpuSplit cpuRun(bool full, bool offline, double seconds, std::vector<float>& out, std::uint64_t& passes,
                Pace pace = Pace::sleeping)
{
    constexpr int blockSize = 512;
    DenseRender render(blockSize, true, offline, false, full, true);
    auto& p = render.p;
    auto& head = render.head;
    auto& buffer = render.buffer;
    auto& midi = render.midi;
    const int blocks = (int) (seconds * rate / blockSize);
    out.assign((size_t) blocks * blockSize * 2, 0.0f);
    auto& streaming = p.getSampler().getStreamingThread();
    const double before = processCpuSeconds(), blocksBefore = TQ::Bench::threadCpuSeconds(),
                 streamingBefore = threadCpuSeconds(streaming);
    const auto start = std::chrono::steady_clock::now();
    double inBlocks = 0;
    for (int b = 0; b < blocks; ++b)
    {
        // In real-time mode the blocks come at the pace of the audio, as a
        // device asks for them.
        if (!offline)
            waitUntil(pace, start + std::chrono::duration<double>((double) b * blockSize / rate));
        midi.clear();
        const double blockStart = TQ::Bench::threadCpuSeconds();
        p.processBlock(buffer, midi);
        inBlocks += TQ::Bench::threadCpuSeconds() - blockStart;
        for (int c = 0; c < 2; ++c)
            std::copy_n(buffer.getReadPointer(c), blockSize, out.data() + ((size_t) b * 2 + (size_t) c) * blockSize);
        head.samplePosition += blockSize;
    }
    CpuSplit cpu;
    cpu.process = processCpuSeconds() - before;
    cpu.blocks = TQ::Bench::threadCpuSeconds() - blocksBefore;
    cpu.streaming = threadCpuSeconds(streaming) - streamingBefore;
    cpu.inBlocks = inBlocks;
    passes = streaming.getPasses();
    return cpu;
}
// The memory pages one block touches, by kind of mapping, averaged over the
// blocks of `seconds` after the first bars: how many a block that starts on
// cold caches and a cold TLB walks anew (the page accessed bits are cleared
// before each block, through /proc/self/clear_refs, and summed after it from
// /proc/self/smaps). The streams are serviced between the blocks.
struct TouchedPages
{
    // Code is left out: the kernel reports hardly any of its pages as touched.
    double heap = 0, stack = 0, other = 0; // per block
};

bool touchedPages(bool full, double seconds, TouchedPages& pages)
{
    constexpr int blockSize = 512;
    DenseRender render(blockSize, false, false, false, full, true);
    auto& p = render.p;
    const int blocks = (int) (seconds * rate / blockSize);
    const int skipped = (int) (2 * 4.0 * 60.0 / bpm * rate) / blockSize;
    int measured = 0;
    std::string line;
    for (int b = 0; b < blocks; ++b)
    {
        const bool measuring = b >= skipped;
        if (measuring)
        {
            std::ofstream clear("/proc/self/clear_refs");
            clear << "1";
            if (!clear.flush())
                return false;
        }
        render.midi.clear();
        p.processBlock(render.buffer, render.midi);
        if (measuring)
        {
            // Each mapping's header line, then its fields; Referenced is in kB.
            std::ifstream smaps("/proc/self/smaps");
            double ignored = 0, *kind = &pages.other;
            while (std::getline(smaps, line))
            {
                const auto hex = line.find_first_not_of("0123456789abcdef");
                if (hex != std::string::npos && hex > 0 && line[hex] == '-')
                {
                    // A mapping's header: its address range, permissions, then the file if any.
                    const bool file = line.find('/') != std::string::npos;
                    if (line.find(" r-xp ") != std::string::npos)
                        kind = &ignored;
                    else if (line.find("[stack]") != std::string::npos)
                        kind = &pages.stack;
                    else
                        kind = line.find(" rw-p ") != std::string::npos && !file ? &pages.heap : &pages.other;
                }
                else if (line.rfind("Referenced:", 0) == 0)
                    *kind += std::strtod(line.c_str() + 11, nullptr) / 4.0;
            }
            ++measured;
        }
        p.getSampler().getStreamingThread().servicePass();
        render.head.samplePosition += blockSize;
    }
    if (measured > 0)
    {
        pages.stack /= measured;
        pages.heap /= measured;
        pages.other /= measured;
    }
    return measured > 0;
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
    // or at the pace of 512-sample blocks; `inBlocks` gets those of the
    // passes alone.
    double run(int blocks, int passes, Pace pace, double* inBlocks = nullptr)
    {
        const double before = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        double passing = 0;
        for (int k = 0; k < blocks; ++k)
        {
            waitUntil(pace, start + std::chrono::duration<double>((double) k * 512 / rate));
            const double passStart = TQ::Bench::threadCpuSeconds();
            for (int j = 0; j < passes; ++j)
                pass();
            passing += TQ::Bench::threadCpuSeconds() - passStart;
        }
        if (inBlocks != nullptr)
            *inBlocks = passing;
        return processCpuSeconds() - before;
    }

    int passesFor(double cpuPerBlock)
    {
        const double onePass = run(1, 2000, Pace::none) / 2000.0;
        return std::max(1, (int) std::lround(cpuPerBlock / onePass));
    }

    // Paced CPU over back-to-back CPU for a load of cpuPerBlock seconds.
    double pacedRatio(double cpuPerBlock, double seconds)
    {
        const int blocks = (int) (seconds * rate / 512);
        const int passes = passesFor(cpuPerBlock);
        const double offline = run(blocks, passes, Pace::none);
        return offline > 0 ? run(blocks, passes, Pace::sleeping) / offline : 0.0;
    }
};
// How much of a block's working set this core keeps over time: a pass
// touching as many pages as a block does (eight lines on each, no chain of
// loads), timed back to back and with the core spinning on the clock for a
// while between passes. A quiet machine keeps caches and TLB entries over a
// block's 10 ms; a shared one loses them with time, even while the thread
// never sleeps.
struct PageSweep
{
    static constexpr size_t pages = 170, linesPerPage = 8;
    std::vector<unsigned char> memory = std::vector<unsigned char>(pages * 4 * 4096);
    std::vector<size_t> at;
    volatile unsigned sink = 0;

    PageSweep()
    {
        // Every fourth page, spread out of address order.
        for (size_t p = 0; p < pages; ++p)
            at.push_back((p * 7919 % (pages * 4)) * 4096 + p * 64 % 4096 % (4096 - 64 * linesPerPage));
    }

    void pass() noexcept
    {
        unsigned sum = 0;
        for (size_t line = 0; line < linesPerPage; ++line)
            for (const size_t a : at)
                sum += memory[a + line * 64]++;
        sink = sink + sum;
    }

    // Microseconds a pass, with `apart` seconds between the passes' starts.
    double timeOne(double apart, double seconds)
    {
        const int n = apart > 0 ? (int) (seconds / apart) : 20000;
        const auto start = std::chrono::steady_clock::now();
        double total = 0;
        for (int k = 0; k < n; ++k)
        {
            if (apart > 0)
                waitUntil(Pace::busy, start + std::chrono::duration<double>(k * apart));
            const double t = TQ::Bench::threadCpuSeconds();
            pass();
            total += TQ::Bench::threadCpuSeconds() - t;
        }
        return 1e6 * total / n;
    }
};
} // namespace

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    double seconds = 60.0;
    juce::String only;
    std::FILE* dump = nullptr;
    const char* words = "[seconds] [dry|full|effects] [--one-layer] [--offline] [--busy] [--touched] [--dump FILE]";
    bool oneLayerOnly = false, offlineOnly = false, touched = false, busy = false;
    for (int i = 1, plain = 0; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--one-layer") == 0)
            oneLayerOnly = true;
        else if (std::strcmp(argv[i], "--offline") == 0)
            offlineOnly = true;
        else if (std::strcmp(argv[i], "--touched") == 0)
            touched = true;
        else if (std::strcmp(argv[i], "--busy") == 0)
            busy = true;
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
    if (touched)
    {
        for (const char* setUp : {"dry", "full"})
        {
            TouchedPages pages;
            if (only.isNotEmpty() && only != setUp)
                continue;
            if (!touchedPages(std::strcmp(setUp, "full") == 0, seconds, pages))
            {
                std::printf("the pages touched cannot be counted here (/proc/self/clear_refs)\n");
                return 1;
            }
            std::printf("%-5s one layer per pad, 4 kB pages a 512-sample block touches: heap and anonymous %.1f, "
                        "stack %.1f, the program's and libraries' data %.1f\n",
                        setUp, pages.heap, pages.stack, pages.other);
        }
        return 0;
    }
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
        const auto offlineSplit = cpuRun(full, true, seconds, offlineOut, offlinePasses);
        const double offline = offlineSplit.process;
        if (dump != nullptr)
            std::fwrite(offlineOut.data(), sizeof(float), offlineOut.size(), dump);
        if (offlineOnly)
        {
            std::printf("%-5s one layer per pad, CPU time: offline %.3f s (real time x%.0f)\n", setUp, offline,
                        offline > 0 ? seconds / offline : 0.0);
            continue;
        }
        const auto realTimeSplit = cpuRun(full, false, seconds, realTimeOut, realTimePasses);
        const double realTime = realTimeSplit.process;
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
        const double perBlock = 1e6 / (seconds * rate / 512);
        std::printf("      CPU per block (us), offline / real-time mode: block loop %.1f / %.1f, streaming thread "
                    "%.1f / %.1f, the rest %.1f / %.1f\n",
                    perBlock * offlineSplit.blocks, perBlock * realTimeSplit.blocks, perBlock * offlineSplit.streaming,
                    perBlock * realTimeSplit.streaming,
                    perBlock * (offlineSplit.process - offlineSplit.blocks - offlineSplit.streaming),
                    perBlock * (realTimeSplit.process - realTimeSplit.blocks - realTimeSplit.streaming));
        if (busy)
        {
            std::vector<float> busyOut;
            std::uint64_t busyPasses = 0;
            const auto busySplit = cpuRun(full, false, seconds, busyOut, busyPasses, Pace::busy);
            ReferenceLoad reference;
            const int blocks = (int) (seconds * rate / 512);
            const int passes = reference.passesFor(offline / blocks);
            double alone[3] = {};
            for (const auto pace : {Pace::none, Pace::sleeping, Pace::busy})
                reference.run(blocks, passes, pace, &alone[(int) pace]);
            std::printf("      the blocks' own processing per block (us), offline / paced asleep / paced with the core "
                        "kept busy: %.1f / %.1f / %.1f; the reference load's: %.1f / %.1f / %.1f\n",
                        perBlock * offlineSplit.inBlocks, perBlock * realTimeSplit.inBlocks,
                        perBlock * busySplit.inBlocks, perBlock * alone[0], perBlock * alone[1], perBlock * alone[2]);
        }
    }
    if (busy && !offlineOnly)
    {
        PageSweep sweep;
        std::printf("this core over time: a pass touching %zu pages (%zu lines on each) takes (us) %.1f back to back",
                    PageSweep::pages, PageSweep::linesPerPage, sweep.timeOne(0.0, 0.0));
        for (const double ms : {0.1, 1.0, 3.0, 512.0 / rate * 1000.0})
            std::printf(", %.1f %.1f ms apart", sweep.timeOne(ms / 1000.0, std::min(3.0, seconds / 4)), ms);
        std::printf(" (spinning between passes)\n");
    }
    std::printf("peak resident memory: %.0f MB (samples kept decoded: %.1f MB per instance)\n",
                TQ::Bench::peakResidentMB(), decoded);
    if (dump != nullptr)
        std::fclose(dump);
    return 0;
}
