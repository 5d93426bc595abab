#pragma once

// What the instrument benchmarks share: the dense kit and the memory figures.

#include "instrument/state/DefaultKit.h"
#include "sampler/kit/SamplerState.h"
#include "sampler/samples/LayerSample.h"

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
