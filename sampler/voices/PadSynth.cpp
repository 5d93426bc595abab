#include "sampler/voices/PadSynth.h"

#include "sampler/voices/PadLookup.h"

#include <bit>

namespace TQ::Audio::DrumSampler
{
PadSynth::PadSynth() : MPESynth(numVoices)
{
    layerIndices.reserve((size_t) maxLayers);
}

PadSynth::~PadSynth() = default;

void PadSynth::setTarget(const Pads* const* list, int pad, PadValues* values) noexcept
{
    padList = list;
    padIndex = pad;
    padValues = values;
}

void PadSynth::noteAdded(juce::MPENote newNote)
{
    layerIndices.clear();
    const Pad* pad = padAt(padList, padIndex);
    if (pad == nullptr)
        return;
    // The list keeps its reserved room: a pad with more than 16 layers plays
    // its first 16 (only 8 can sound at once anyway).
    const int n = juce::jmin((int) pad->layers.size(), maxLayers);
    for (int i = 0; i < n; ++i)
        layerIndices.push_back(i);

    for (int layer : layerIndices)
    {
        auto* voice = chooseVoice(newNote);
        if (voice == nullptr)
            continue;
        voice->setTarget(padList, padIndex, layer, padValues);
        assignVoice(*voice, newNote);
        voice->noteStarted();
    }
}

bool PadSynth::hasActiveVoice() const noexcept
{
    return anyVoiceActive();
}

int PadSynth::takeSoundEnd() noexcept
{
    // Only a voice that rendered can have ended in a render: the others keep
    // no end to take (and each is a cache line of its own).
    int end = 0;
    for (auto rendered = takeRenderedVoices(); rendered != 0; rendered &= rendered - 1)
        end = juce::jmax(end, getVoice(std::countr_zero(rendered)).takeSoundEnd());
    for (int i = maskedVoices; i < getNumVoices(); ++i)
        end = juce::jmax(end, getVoice(i).takeSoundEnd());
    return end;
}

void PadSynth::stopAll(bool allowTailOff)
{
    for (int i = 0; i < getNumVoices(); ++i)
        if (mayBeActive(i) && getVoice(i).isActive())
            getVoice(i).noteStopped(allowTailOff);
}
} // namespace TQ::Audio::DrumSampler
