// Which memory a block of the dense pattern (one layer per pad) touches, page
// by page, and what lives there: every anonymous writable mapping but the
// stack is made inaccessible before each block, each first access faults
// and opens its page (the fault's instruction is kept), and every record
// made while the processor was built and prepared is known with its callers.
// Prints how many 4 kB pages at least half the blocks touch, grouped by the
// largest record on each page: the pages a block that starts on a cold TLB
// walks anew. Then the pages a block touches on average, those of the blocks
// with hits (a few in every beat, each touching its own) included.
//
// Usage: bench_touched [dry|full, default dry] [--pages]
// --pages lists every page too, with the code that touched it first.
// It must run as a program of its own: it replaces the C allocator to know
// the records.

#include "BenchArgs.h"
#include "DenseRender.h"
#include "TouchedMap.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    bool full = false, everyPage = false;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--pages") == 0)
            everyPage = true;
        else if (std::strcmp(argv[i], "full") == 0 || std::strcmp(argv[i], "dry") == 0)
            full = std::strcmp(argv[i], "full") == 0;
        else
            return TQ::Bench::usage(argv[0], "[dry|full] [--pages]");
    }
    namespace Map = TQ::Bench::TouchedMap;
    using namespace TQ::Bench::Dense;
    constexpr int blockSize = 512, measured = 100;
    Map::startRecordingAllocations();
    auto render = std::make_unique<DenseRender>(blockSize, false, false, false, full, true);
    Map::stopRecordingAllocations();
    auto& p = render->p;
    // Two bars first, so that every pad has played and every sample is decoded.
    const int skipped = (int) (2 * 4.0 * 60.0 / bpm * rate) / blockSize;
    for (int b = 0; b < skipped + measured; ++b)
    {
        render->midi.clear();
        const bool measuring = b >= skipped;
        if (measuring && !Map::protect())
        {
            std::printf("nothing to protect\n");
            return 1;
        }
        p.processBlock(render->buffer, render->midi);
        if (measuring)
        {
            Map::unprotect();
            Map::addBlock();
        }
        p.getSampler().getStreamingThread().servicePass();
        render->head.samplePosition += blockSize;
    }
    std::printf("Tambrix processor, dense pattern, %s, one layer per pad, 512-sample blocks\n", full ? "full" : "dry");
    Map::report(measured, everyPage);
    return 0;
}
