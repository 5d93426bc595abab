#pragma once

// What the instrument benchmarks share: the dense kit and the memory figures.

#include "foundation/events/GarbageCollector.h"
#include "instrument/state/DefaultKit.h"
#include "sampler/kit/SamplerState.h"
#include "sampler/samples/LayerSample.h"
#include "sampler/samples/ThreadedBuffer.h"

#include <fstream>

#include <sys/resource.h>
#include <unistd.h>

namespace TQ::Bench
{
// The default kit, with a second layer of the same category (the next
// entry) on the pads that have one layer.
inline void addSecondLayers(Audio::DrumSampler::SamplerState& state)
{
    const auto& defaults = Audio::Plugins::Tambrix::getDefaultPads();
    for (int p = 0; p < 16; ++p)
    {
        auto& pad = state.pads[p];
        if (pad.layers.size() >= 2)
            continue;
        pad.resizeLayers(2);
        pad.layers[1].category = defaults[(size_t) p].category;
        Audio::DrumSampler::LayerSample::setFactorySample(pad.layers[1], defaults[(size_t) p].entry + 1);
    }
}

// Memory the kit's decoded samples (and their untuned copies) take now.
inline double decodedMB(Audio::DrumSampler::SamplerState& state)
{
    std::size_t bytes = 0;
    for (int p = 0; p < 16; ++p)
        for (auto& layer : state.pads[p].layers)
            if (auto* threaded = dynamic_cast<Audio::Sampler::ThreadedBuffer*>(layer.sample.buffer.get()))
                if (auto* decoded = threaded->getDecoded())
                    bytes += decoded->residentBytes();
    return (double) bytes / (1024.0 * 1024.0);
}

// What an instance let go of is freed by the collector's message-thread
// timer, which the benchmarks do not run: freed here between runs, so that
// each run's memory is its own instance's.
inline void collectGarbage()
{
    auto* collector = Events::GarbageCollector::getInstance();
    for (std::size_t before = 0; collector->getNumHeld() != before;)
    {
        before = collector->getNumHeld();
        collector->sweep();
    }
}

inline double residentMB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return (double) resident * (double) sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0);
}

inline double peakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (double) usage.ru_maxrss / 1024.0;
}
} // namespace TQ::Bench
