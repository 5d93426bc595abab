// Measures the note player's share of the audio thread: the live sequencer
// road of one block (transport update, pattern controller with its quantize
// and slot players) on a dense pattern (16 lanes, every 1/32 step on, 120
// BPM, swing), with a pattern switch every two bars. Prints, per block size,
// the mean, 99th percentile and largest time per block as a fraction of the
// block's real-time budget at 48 kHz.
// Usage: bench_player [seconds of audio per block size, default 60]

#include "BenchArgs.h"
#include "BlockTimes.h"
#include "sequencer/lanes/LoopFitter.h"
#include "sequencer/playback/PatternController.h"
#include "sequencer/playback/PlaybackSlots.h"

#include "plugin/transport/TransportControl.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace TQ;
using namespace TQ::Sequencer;

namespace
{
constexpr double rate = 48000.0;

std::unique_ptr<Modifiers::LoopFitter> densePattern(int variant)
{
    auto pattern = std::make_unique<Modifiers::LoopFitter>();
    for (int l = 0; l < 16; ++l)
        pattern->container.insertLane(l);
    for (int l = 0; l < 16; ++l)
        for (auto& beat : pattern->container.lanes[(size_t) l]->pulses)
        {
            beat->setNumSteps(8);
            for (auto& step : beat->steps)
            {
                step.enabled = true;
                step.event.noteNum = 36 + l;
                step.event.velocity = 0.5f + 0.03f * (float) variant;
                step.event.chance = 0.9f;
            }
        }
    return pattern;
}

struct Figures
{
    double mean, p99, max;
    long blocks;
};

Figures measure(int blockSize, double seconds, const PlaybackSlots& slots)
{
    TransportControl transport;
    transport.tempo.setTempo(120.0f);
    transport.playing = true;
    Audio::TransportState state;
    state.prepare(rate, blockSize);
    PatternController controller(1);
    controller.prepare(rate, blockSize);
    juce::MidiBuffer sequencerMidi, otherNotes;
    sequencerMidi.ensureSize(65536);
    otherNotes.ensureSize(4096);

    const long blocks = (long) (seconds * rate / blockSize);
    std::vector<double> times;
    times.reserve((size_t) blocks);
    const double budget = blockSize / rate;
    int request = 0;

    // One second first, unmeasured: caches and first touches of memory.
    for (long b = -(long) (rate / blockSize); b < blocks; ++b)
    {
        if (b >= 0 && b % (long) (8 * 0.5 * rate / blockSize) == 0)
            slots.live->requested = ++request % 3;
        const auto started = std::chrono::steady_clock::now();
        transport.syncWithPlayHead(nullptr, state, blockSize);
        const auto block = Audio::TransportSegment::wholeBlock(state);
        controller.takeRequest(state.isPlaying(), const_cast<PlaybackSlots&>(slots));
        sequencerMidi.clear();
        otherNotes.clear();
        controller.renderLiveBlock(block, const_cast<PlaybackSlots&>(slots), sequencerMidi, otherNotes);
        const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (b >= 0)
            times.push_back(took / budget);
    }

    const auto shares = TQ::Bench::summarise(std::move(times), 1.0);
    return {shares.mean, shares.p99, shares.max, blocks};
}
} // namespace

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    double seconds = 60.0;
    if (argc > 2 || (argc > 1 && !TQ::Bench::readSeconds(argv[1], seconds)))
        return TQ::Bench::usage(argv[0], "[seconds]");
    seconds = std::max(1.0, seconds);

    OwnedVector<Modifiers::LoopFitter> patterns;
    for (int i = 0; i < 3; ++i)
        patterns.push_back(densePattern(i));
    PlaybackSlots slots(std::make_shared<LiveSlots>());
    slots.rebuild(patterns, SwingWarp::fromSettings(0.6, 0));
    std::printf("Dense pattern: 16 lanes x 32 steps per bar, %zu events per slot, 120 BPM, %.0f Hz\n",
                slots.slots[0].cache.events.size(), rate);
    std::printf("%8s %10s %12s %12s %12s\n", "block", "blocks", "mean", "p99", "max");
    for (int blockSize : {32, 64, 128, 512, 2048})
    {
        const auto f = measure(blockSize, seconds, slots);
        std::printf("%8d %10ld %11.4f%% %11.4f%% %11.4f%%\n", blockSize, f.blocks, 100.0 * f.mean, 100.0 * f.p99,
                    100.0 * f.max);
    }
    return 0;
}
