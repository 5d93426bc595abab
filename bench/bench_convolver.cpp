// Measures the impulse-response convolver on a 2 s stereo response: CPU time
// spent per second of stereo audio and how long the slowest calls take, for
// several host block sizes and both back ends, after the stage layouts the
// partitioned back end chooses for it and for responses as long as the send
// reverbs' room and plate.
// Usage: bench_convolver [seconds of audio per measurement, default 20]
//                        [block size: that one only, partitioned back end only]

#include "BenchArgs.h"
#include "BenchThreads.h"

#include "sampler/filters/IRConvolver.h"
#include "sampler/filters/PartitionedConvolver.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <utility>
#include <vector>

namespace
{
constexpr double rate = 48000.0;

juce::AudioBuffer<float> makeResponse()
{
    const int length = (int) (2.0 * rate);
    juce::AudioBuffer<float> r(2, length);
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length; ++i)
            r.setSample(c, i, dist(rng) * (float) std::exp(-4.0 * i / length));
    return r;
}

struct Result
{
    double cpuPerSecond; // CPU seconds per second of audio
    double p99, max;     // wall time of one call, microseconds
};

Result measure(int kind, int blockSize, double seconds)
{
    TQ::Audio::Filters::IRConvolver convolver(kind);
    convolver.setImpulseResponse(makeResponse(), rate);
    convolver.prepare({rate, (juce::uint32) blockSize, 2});

    // The input comes from one second of noise made beforehand, and the
    // whole run is timed at once: the clock's own calls and the noise
    // generator would otherwise count, a sizeable share at small blocks.
    const int noiseLength = (int) rate;
    juce::AudioBuffer<float> noise(2, noiseLength + blockSize);
    std::mt19937 rng(2);
    std::uniform_real_distribution<float> dist(-0.5f, 0.5f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < noise.getNumSamples(); ++i)
            noise.setSample(c, i, dist(rng));
    juce::AudioBuffer<float> block(2, blockSize);
    int offset = 0;
    auto fill = [&]
    {
        for (int c = 0; c < 2; ++c)
            block.copyFrom(c, 0, noise, c, offset, blockSize);
        offset = (offset + blockSize) % noiseLength;
    };

    // Warm up: caches, and the JUCE back end's background load.
    for (int n = 0; n < (int) (rate / blockSize); ++n)
    {
        fill();
        convolver.process(block);
    }
    if (kind == TQ::Audio::Filters::IRConvolver::juceBackEnd)
        juce::Thread::sleep(500);

    const int blocks = (int) (seconds * rate / blockSize);
    const double start = TQ::Bench::threadCpuSeconds();
    for (int n = 0; n < blocks; ++n)
    {
        fill();
        convolver.process(block);
    }
    const double spent = TQ::Bench::threadCpuSeconds() - start;

    // Then every call timed on its own (wall time; the machine's other work
    // shows in the largest), to see how even the work per call is.
    std::vector<double> calls((size_t) blocks);
    for (auto& call : calls)
    {
        fill();
        const auto before = std::chrono::steady_clock::now();
        convolver.process(block);
        call = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count();
    }
    std::sort(calls.begin(), calls.end());
    const double p99 = calls.empty() ? 0.0 : calls[(size_t) (0.99 * (double) (calls.size() - 1))];
    const double max = calls.empty() ? 0.0 : calls.back();
    return {spent / ((double) blocks * blockSize / rate), p99, max};
}
} // namespace

int main(int argc, char** argv)
{
    double seconds = 20.0;
    int onlyBlock = 0;
    if (argc > 3 || (argc > 1 && !TQ::Bench::readSeconds(argv[1], seconds))
        || (argc > 2 && !TQ::Bench::readCount(argv[2], 8192, onlyBlock)))
        return TQ::Bench::usage(argv[0], "[seconds] [block size]");
    std::printf("Stage layouts (partition size x count from start):\n");
    for (const auto& [name, length] : {std::pair{"2 s", (int) (2.0 * rate)}, std::pair{"room", 18892},
                                       std::pair{"plate", 101808}})
        for (int blockSize : {64, 256, 512})
        {
            std::printf("  %-6s %6d at %4d:", name, length, blockSize);
            for (const auto& stage : TQ::Audio::Filters::Partitioned::Config::layoutFor(blockSize, length))
                std::printf(" %dx%d@%d", stage.size, stage.partitions, stage.start);
            std::printf("\n");
        }
    std::printf("Convolver, 2 s stereo response at %.0f Hz, %.0f s of audio per run\n", rate, seconds);
    std::printf("%-12s %-8s %s\n", "back end", "block", "CPU ms per second of audio | one call: p99, max (us)");
    auto print = [](const char* name, int blockSize, const Result& r) {
        std::printf("%-12s %-8d %.2f | %.1f, %.1f\n", name, blockSize, 1000.0 * r.cpuPerSecond, r.p99, r.max);
    };
    if (onlyBlock > 0)
    {
        print("partitioned", onlyBlock,
              measure(TQ::Audio::Filters::IRConvolver::partitionedBackEnd, onlyBlock, seconds));
        return 0;
    }
    for (int kind : {(int) TQ::Audio::Filters::IRConvolver::partitionedBackEnd,
                     (int) TQ::Audio::Filters::IRConvolver::juceBackEnd})
        for (int blockSize : {64, 256, 512})
            print(kind == 0 ? "juce" : "partitioned", blockSize, measure(kind, blockSize, seconds));
    return 0;
}
