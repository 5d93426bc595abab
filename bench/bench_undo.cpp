// The undo history with a long user sample in the kit: a 60 s stereo sample
// loaded into one pad as a step, then 100 edits of a pad's filter, each a
// step. Prints how long one step (the snapshot of the whole state) takes,
// undo and redo, the history's size (its snapshots as text, the samples they
// share counted once) and resident memory before and after. A last line
// times one snapshot that holds the sample's bytes itself, as a saved state
// does, for comparison.
//
// Usage: bench_undo [edits, default 100]

#include "BenchArgs.h"
#include "BenchKit.h"

#include "instrument/state/State.h"
#include "plugin/undo/UndoManager.h"
#include "sampler/samples/SampleSources.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
namespace DS = TQ::Audio::DrumSampler;

double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

std::shared_ptr<DS::Sample::FileBuffer> longSample(double seconds, double rate)
{
    auto sample = std::make_shared<DS::Sample::FileBuffer>();
    sample->sampleRate = rate;
    sample->name = "Long";
    const int frames = int(seconds * rate);
    sample->audio.setSize(2, frames);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < frames; ++i)
            sample->audio.setSample(c, i, 0.5f * float(std::sin(0.01 * (c + 1) * i)));
    return sample;
}

struct Times
{
    std::vector<double> ms;
    void add(double t) { ms.push_back(t); }
    double mean() const
    {
        double sum = 0.0;
        for (double t : ms)
            sum += t;
        return ms.empty() ? 0.0 : sum / double(ms.size());
    }
    double worst() const { return ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()); }
};
} // namespace

int main(int argc, char** argv)
{
    int edits = 100;
    if (argc > 2 || (argc == 2 && !TQ::Bench::readCount(argv[1], 100000, edits)))
    {
        std::fprintf(stderr, "usage: bench_undo [edits, default 100]\n");
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI juce;
    {
        TQ::Audio::Plugins::Tambrix::State state;
        TQ::Undo::Manager history(state, std::max(edits + 1, TQ::Undo::Manager::defaultMaxSteps));
        const double residentBefore = TQ::Bench::residentMB();

        const auto step = [&](const juce::String& name)
        {
            const double start = nowMs();
            history.beginTransaction();
            history.markChanged();
            history.endTransaction(name);
            return nowMs() - start;
        };

        state.kit.samplerState.pads[0].installDecodedFile(longSample(60.0, 44100.0));
        const double loadStep = step("Load Custom Sample");

        Times steps;
        auto& reso = *state.kit.samplerState.pads[1].params->filter.reso;
        for (int i = 0; i < edits; ++i)
        {
            reso.setValueNotifyingHost(float(i % 50) / 50.0f);
            steps.add(step("Reso"));
        }

        Times undos, redos;
        for (int i = 0; i < 10; ++i)
        {
            double start = nowMs();
            history.undo();
            undos.add(nowMs() - start);
            start = nowMs();
            history.redo();
            redos.add(nowMs() - start);
        }

        size_t textBytes = 0;
        size_t sharedBytes = 0;
        for (const auto& entry : history.getHistory())
            textBytes += entry.snapshot.dump().size();
        // The sample the snapshots share, once.
        const auto& live = state.kit.samplerState.pads[0].layers[0].sample.sample.get();
        if (auto* file = dynamic_cast<const DS::Sample::FileBuffer*>(live.get()))
            sharedBytes = size_t(file->audio.getNumChannels()) * size_t(file->audio.getNumSamples()) * sizeof(float);
        const double residentAfter = TQ::Bench::residentMB();

        const double fullStart = nowMs();
        const auto full = state.toJson(TQ::ReflectorOptions::undoSnapshot());
        const double fullMs = nowMs() - fullStart;
        const size_t fullBytes = full.dump().size();

        std::printf("history: %zu entries, 60 s stereo user sample on pad 0, %d edits\n", history.getHistory().size(),
                    edits);
        std::printf("step with the sample load: %.2f ms\n", loadStep);
        std::printf("edit steps: mean %.2f ms, worst %.2f ms\n", steps.mean(), steps.worst());
        std::printf("undo: mean %.2f ms, worst %.2f ms; redo: mean %.2f ms, worst %.2f ms\n", undos.mean(),
                    undos.worst(), redos.mean(), redos.worst());
        std::printf("history size: snapshots %.2f MB as text + shared sample %.2f MB once = %.2f MB\n",
                    double(textBytes) / 1048576.0, double(sharedBytes) / 1048576.0,
                    double(textBytes + sharedBytes) / 1048576.0);
        std::printf("resident: %.1f MB before the load, %.1f MB after the edits (peak %.1f MB)\n", residentBefore,
                    residentAfter, TQ::Bench::peakResidentMB());
        std::printf("one snapshot holding the sample's bytes: %.2f ms, %.2f MB as text\n", fullMs,
                    double(fullBytes) / 1048576.0);
    }
    TQ::Bench::collectGarbage();
    return 0;
}
