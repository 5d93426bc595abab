// The drum sampler's dense case: the default kit's 16 pads with two layers each, every
// pad effect on (high-pass, drive, bit crusher, filter, strip compressor,
// pan, sends), pitched off 1, re-hit so that all 24 pad voices sound with two
// layers each. Prints the real-time factor of the audio thread's work
// (sampler and pad strips) at two block sizes, what the streaming thread
// spends, the average number of sounding voices, and resident memory: of the
// process before the instance, of the idle instance, and at the peak.
//
// The streaming thread is run between blocks here, outside the timed part:
// rendering runs far faster than real time, and a stream left to the
// background thread would fall behind and play silence, which costs less.
//
// A dry line follows: the same hits with every pad effect, compressor and
// send off, so the layers, envelopes and strips alone.
//
// Usage: bench_sampler [seconds of audio per block size, default 30] [--dump FILE]
// --dump writes the rendered mix and the aux buses (raw 32-bit floats) of the
// whole run, so that two builds can be compared sample for sample.

#include "BenchArgs.h"
#include "BenchThreads.h"
#include "BenchKit.h"

#include "sampler/voices/Sampler.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

#include <sys/resource.h>

namespace
{
namespace DS = TQ::Audio::DrumSampler;

constexpr double rate = 48000.0;

using TQ::Bench::addSecondLayers;
using TQ::Bench::peakResidentMB;
using TQ::Bench::residentMB;

void everyEffectOn(DS::Pads& pads, bool on)
{
    for (int p = 0; p < 16; ++p)
    {
        auto& params = *pads[p].params;
        *params.enable.hipass = on;
        params.hipass->setValueNotifyingHost(params.hipass->convertTo0to1(60.0f));
        *params.enable.drive = on;
        params.drive.gain->setValueNotifyingHost(on ? 0.4f : 0.0f);
        *params.enable.crush = on;
        *params.bitCrush = on ? 0.3f : 0.0f;
        *params.filter.enable = on;
        params.filter.cutoff->setValueNotifyingHost(params.filter.cutoff->convertTo0to1(6000.0f));
        *params.filter.reso = 1.2f;
        *params.compressor = on ? 0.5f : 0.0f;
        *params.pan = (float) p / 15.0f;
        for (int s = 0; s < 4; ++s)
            params.aux.send(s)->setValueNotifyingHost(on ? 0.5f : 0.0f);
        *params.pitch.tune = p % 5 - 2;
        params.pitch.fine->setValueNotifyingHost(0.62f);
        *params.oneShot = true;
        *params.length = 0.0f;
        for (auto& layer : pads[p].layers)
            *layer.params->pitch.tune = 1;
    }
}

struct Result
{
    double realTime = 0, streamingShare = 0, padVoices = 0, layerVoices = 0, peakMB = 0;
};

Result run(int blockSize, double seconds, bool effects, double& idleDeltaMB, double baseMB, std::FILE* dump)
{
    TQ::Bench::collectGarbage();
    // One instance's sampler part, as the processor builds and prepares it.
    DS::SamplerState state;
    TQ::Audio::Plugins::Tambrix::buildDefaultKit(state);
    DS::Sampler sampler;
    sampler.prepare(2, rate, blockSize);
    state.prepare(2, rate, blockSize);
    idleDeltaMB = residentMB() - baseMB;

    sampler.getStreamingThread().stop();
    addSecondLayers(state);
    everyEffectOn(state.pads, effects);
    state.prepareAndPublish();

    juce::AudioBuffer<float> output(2, blockSize);
    const auto aux = sampler.getAuxBuffers();
    auto& scratch = sampler.getStripScratch();

    // Every 60 ms all 16 pads, and 8 of them again on a second channel.
    const int hitEvery = (int) (0.06 * rate);
    const int blocks = (int) (seconds * rate / blockSize);
    juce::MidiBuffer hits, none;
    for (int n = 0; n < 24; ++n)
        hits.addEvent(juce::MidiMessage::noteOn(1 + n / 16, 36 + n % 16, (juce::uint8)(70 + n)), n % blockSize);

    Result r;
    double renderSeconds = 0, streamingSeconds = 0;
    long padVoiceSum = 0, layerVoiceSum = 0;
    int nextHit = 0;
    for (int b = 0; b < blocks; ++b)
    {
        const bool hitNow = b * blockSize >= nextHit;
        if (hitNow)
            nextHit += hitEvery;

        const double t0 = TQ::Bench::threadCpuSeconds();
        auto& pads = state.acquireSnapshot();
        sampler.setPadList(&pads);
        for (auto& pad : pads.pads)
            pad.playback->soundedThisBlock = false;
        for (auto* a : aux)
            a->clear();
        sampler.process(output, hitNow ? hits : none);
        output.clear();
        for (int p = 0; p < 16; ++p)
        {
            auto& pad = pads[p];
            auto& playback = *pad.playback;
            juce::AudioBuffer<float> working(scratch.getArrayOfWritePointers(), scratch.getNumChannels(), blockSize);
            working.clear();
            DS::PadStrip::Pad strip{playback.perPad, playback.soundedThisBlock, playback.restart, {}};
            strip.values.volume = pad.params->volume->get();
            strip.values.pan = pad.params->pan->get();
            strip.values.compressor = pad.params->compressor->get();
            for (int s = 0; s < 4; ++s)
                strip.values.sends[(size_t) s] = pad.params->aux.send(s)->get();
            DS::PadStrip::Meters meters;
            sampler.getStrip(p).process(working, strip, aux, meters);
            for (int c = 0; c < 2; ++c)
                output.addFrom(c, 0, working, c, 0, blockSize);
        }
        const double t1 = TQ::Bench::threadCpuSeconds();
        if (dump != nullptr)
        {
            for (int c = 0; c < 2; ++c)
                std::fwrite(output.getReadPointer(c), sizeof(float), (size_t) blockSize, dump);
            for (auto* a : aux)
                for (int c = 0; c < a->getNumChannels(); ++c)
                    std::fwrite(a->getReadPointer(c), sizeof(float), (size_t) blockSize, dump);
        }
        sampler.getStreamingThread().servicePass();
        const double t2 = TQ::Bench::threadCpuSeconds();
        renderSeconds += t1 - t0;
        streamingSeconds += t2 - t1;

        for (int v = 0; v < sampler.getNumVoices(); ++v)
        {
            const auto& voice = sampler.getVoice(v);
            if (!voice.isActive())
                continue;
            ++padVoiceSum;
            for (int l = 0; l < voice.getLayers().getNumVoices(); ++l)
                layerVoiceSum += voice.getLayers().getVoice(l).isActive() ? 1 : 0;
        }
    }

    const double audioSeconds = (double) blocks * blockSize / rate;
    r.realTime = audioSeconds / renderSeconds;
    r.streamingShare = streamingSeconds / audioSeconds;
    r.padVoices = (double) padVoiceSum / blocks;
    r.layerVoices = (double) layerVoiceSum / blocks;
    r.peakMB = peakResidentMB();
    return r;
}
} // namespace

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    double seconds = 30.0;
    std::FILE* dump = nullptr;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--dump") == 0 && i + 1 < argc)
        {
            if (!TQ::Bench::openDump(argv[++i], dump))
                return 1;
        }
        else if (!TQ::Bench::readSeconds(argv[i], seconds))
            return TQ::Bench::usage(argv[0], "[seconds] [--dump FILE]");
    }

    const double baseMB = residentMB();
    std::printf("drum sampler, dense case: 24 pad voices x 2 layers, pitched, every pad effect on, %g s at %g Hz\n",
                seconds, rate);
    std::printf("process before the instance: %.1f MB resident\n", baseMB);
    for (int blockSize : {64, 512})
    {
        double idleMB = 0;
        const auto r = run(blockSize, seconds, true, idleMB, baseMB, dump);
        std::printf("block %4d: %7.1fx real time (sampler and strips, one core); streaming thread %.2f%% of a core;"
                    " %.1f pad voices and %.1f layer voices sounding on average\n",
                    blockSize, r.realTime, 100.0 * r.streamingShare, r.padVoices, r.layerVoices);
        std::printf("            idle instance with the kit: +%.1f MB resident; peak resident of the process %.1f MB\n",
                    idleMB, r.peakMB);
    }
    for (int blockSize : {64, 512})
    {
        double idleMB = 0;
        const auto r = run(blockSize, seconds, false, idleMB, baseMB, dump);
        std::printf("dry  %4d: %7.1fx real time (no pad effects, compressors or sends); %.1f pad voices and %.1f layer"
                    " voices sounding on average\n",
                    blockSize, r.realTime, r.padVoices, r.layerVoices);
    }
    if (dump != nullptr)
        std::fclose(dump);
    return 0;
}
