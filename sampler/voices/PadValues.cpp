/*
 * Keeps a per-pad copy of parameter values that the pad's voices share within a block. The first
 * ask in a block goes through take, which compares the write count and the parameter pointers with
 * those of the last read and calls read only when something differs. Start values are filled
 * later, on the first startsOf after such a read.
 */
#include "sampler/voices/PadValues.h"

#include "sampler/kit/Pads.h"
#include "sampler/voices/PadVoice.h"
#include "sampler/voices/SamplePlayback.h"

namespace TQ::Audio::DrumSampler
{
void PitchRatioCache::update(int t, float f, const juce::AudioParameterFloat& fineParameter) noexcept
{
    tune = t;
    fine = f;
    ratio = PlaybackPosition::ratioFor((float) t, static_cast<const juce::AudioProcessorParameter&>(fineParameter).getValue());
}

float NormalisedCache::of(const juce::AudioParameterFloat& parameter) noexcept
{
    const float v = parameter.get();
    // The cached value begins as NaN, which equals nothing, so the first call always reads the
    // parameter.
    if (! (v == value))
    {
        value = v;
        normalised = static_cast<const juce::AudioProcessorParameter&>(parameter).getValue();
    }
    return normalised;
}

PadValues::PadValues() : entries((size_t) maxPads), starts((size_t) maxPads) {}

void PadValues::nextBlock() noexcept
{
    // 0 is never a block's number, so a fresh entry is always read.
    if (++block == 0)
        block = 1;
}

const PadValues::Values* PadValues::take(const Pad& pad, Entry& e) noexcept
{
    e.block = block;
    // Taken before the values are read: a write that lands during the read leaves the stored count
    // behind, so the next block reads again.
    const std::uint32_t writes = parameterWrites();
    // Layers past the table are ignored: a pad with 20 gives 16.
    const int numLayers = juce::jmin((int) pad.layers.size(), maxLayers);
    bool same = writes == e.writes && pad.params.get() == e.padParams && numLayers == e.values.numLayers;
    for (int l = 0; l < numLayers && same; ++l)
        same = pad.layers[(size_t) l].params.get() == e.layerParams[(size_t) l];
    if (same)
        return &e.values;
    e.writes = writes;
    e.padParams = pad.params.get();
    for (int l = 0; l < numLayers; ++l)
        e.layerParams[(size_t) l] = pad.layers[(size_t) l].params.get();
    return read(pad, e);
}

PadValues::Starts PadValues::readStarts(const Pad& pad, int numLayers) noexcept
{
    Starts s;
    const auto& p = *pad.params;
    // Covers stages that are switched off too, unlike the chain values in read.
    s.chain = PadVoice::startValuesOf(pad);
    s.attack = p.adsr.attack->get();
    s.decay = p.adsr.decay->get();
    s.sustain = p.adsr.sustain->get();
    s.release = p.adsr.release->get();
    s.oneShot = p.oneShot->get();
    s.length = p.length->get();
    for (int l = 0; l < juce::jmin(numLayers, maxLayers); ++l)
    {
        const auto& adsr = pad.layers[(size_t) l].params->adsr;
        s.layers[(size_t) l] = {adsr.attack->get(), adsr.decay->get(), adsr.sustain->get()};
    }
    return s;
}

const PadValues::Starts* PadValues::startsOf(const Pad& pad, int index) noexcept
{
    // Must come before the startsRead test, since this call may reread the values and reset that
    // flag.
    if (of(pad, index) == nullptr)
        return nullptr;
    auto& e = entries[(size_t) index];
    auto& s = starts[(size_t) index];
    if (! e.startsRead)
    {
        s = readStarts(pad, e.values.numLayers);
        e.startsRead = true;
    }
    return &s;
}

const PadValues::Values* PadValues::read(const Pad& pad, Entry& e) noexcept
{
    // Start values from the previous read are now stale; startsOf refills them on demand.
    e.startsRead = false;
    auto& v = e.values;
    v.chain = PadVoice::chainValuesOf(pad, &e.drive);
    v.ratio = e.padRatio.of(pad.params->pitch);
    v.numLayers = juce::jmin((int) pad.layers.size(), maxLayers);
    // Slots from numLayers on keep older values, so readers must stop at numLayers.
    for (int l = 0; l < v.numLayers; ++l)
    {
        const auto& params = *pad.layers[(size_t) l].params;
        v.layers[(size_t) l].ratio = e.layerRatios[(size_t) l].of(params.pitch);
        v.layers[(size_t) l].volume = params.volume->get();
    }
    return &e.values;
}
} // namespace TQ::Audio::DrumSampler
