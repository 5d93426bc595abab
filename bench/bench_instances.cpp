// Memory per instance: instances of the instrument made one after another in
// one process, as a host loads them, each playing its default kit's every
// pad (two layers each) until every sample has sounded once. Prints the
// process's resident memory after the first instance and what each further
// one adds, and the decoded samples kept by all of them together.
//
// Usage: bench_instances [instances, default 8]

#include "BenchKit.h"
#include "tests/support/HostPlayHead.h"

#include "instrument/processor/Processor.h"
#include "sampler/samples/DecodedSample.h"

#include <juce_events/juce_events.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

namespace
{
using TQ::Audio::Plugins::Tambrix::Processor;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;

double residentMB()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return (double) resident * (double) sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0);
}

struct Instance
{
    Processor p{false};
    TQ::Test::HostPlayHead head;
    juce::AudioBuffer<float> buffer{2, blockSize};
    juce::MidiBuffer midi;

    Instance()
    {
        head.playing = true;
        p.setPlayHead(&head);
        p.getSampler().getStreamingThread().stop();
        p.setRateAndBufferSizeDetails(rate, blockSize);
        p.prepareToPlay(rate, blockSize);
        TQ::Bench::addSecondLayers(p.getState().kit.samplerState);
        p.getState().kit.samplerState.broadcaster.trigger();
        midi.ensureSize(4096);
    }

    // Every pad struck, then played out with the streaming passes done here.
    void playEveryPad()
    {
        for (int block = 0; block < (int) (4.0 * rate / blockSize); ++block)
        {
            midi.clear();
            if (block % 20 == 0)
                for (int pad = 0; pad < 16; ++pad)
                    midi.addEvent(juce::MidiMessage::noteOn(1, 36 + pad, 0.8f), 0);
            p.processBlock(buffer, midi);
            for (int pass = 0; pass < 8; ++pass)
                p.getSampler().getStreamingThread().servicePass();
            head.samplePosition += blockSize;
        }
    }
};
} // namespace

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int count = argc > 1 ? juce::jlimit(2, 64, std::atoi(argv[1])) : 8;
    std::vector<std::unique_ptr<Instance>> instances;
    const double before = residentMB();
    double afterOne = 0.0;
    for (int i = 0; i < count; ++i)
    {
        instances.push_back(std::make_unique<Instance>());
        instances.back()->playEveryPad();
        TQ::Bench::collectGarbage();
        if (i == 0)
            afterOne = residentMB();
    }
    const double afterAll = residentMB();
    std::printf("Tambrix instances, default kit with two layers a pad, every pad played, 48 kHz, 512-sample blocks\n");
    std::printf("resident memory: %.1f MB before, %.1f MB with one instance (+%.1f MB), %.1f MB with %d\n", before,
                afterOne, afterOne - before, afterAll, count);
    std::printf("each further instance: %.1f MB; decoded samples of the process: %.1f MB in %d shared samples\n",
                (afterAll - afterOne) / (count - 1),
                (double) TQ::Audio::Sampler::DecodedSample::getReservedBytes() / (1024.0 * 1024.0),
                TQ::Audio::Sampler::DecodedSample::getNumShared());
    return 0;
}
