#include "sampler/kit/Pads.h"

#include "sampler/samples/RefCounted.h"

#include <array>
#include <utility>

namespace TQ::Audio::DrumSampler
{
Pads::Pads() : playback(makeCollected<PadsPlayback>())
{
    resizeTo16();
    // What the audio thread reads of every pad in every block, side by side:
    // the playback records, then the layer lists (a snapshot keeps the list
    // storage made here). A pad makes each beside its parameters, so they
    // would lie on a page or two per pad. The old lists go only after the
    // loop, so that no new list takes an old one's place.
    for (auto& pad : pads)
        pad.playback = makeCollected<PadPlayback>();
    std::array<Vector<Layer>, numPads> old;
    for (size_t i = 0; i < pads.size() && i < old.size(); ++i)
    {
        Vector<Layer> copy = pads[i].layers;
        old[i] = std::exchange(pads[i].layers, std::move(copy));
    }
    for (int i = 0; i < size(); ++i)
    {
        auto& note = *pads[size_t(i)].params->note;
        if (note.get() != 48 + i)
            note.setValueNotifyingHost(note.convertTo0to1(float(48 + i)));
        pads[size_t(i)].name = "Pad " + juce::String(i);
    }
}

void Pads::copyFrom(const Pads& live)
{
    pads = live.pads;
    playback = live.playback;

    const auto copyGesture = [](Parameters::Parameter& to, const Parameters::Parameter& from)
    {
        if (from.isGestureActive())
            to.beginGesture();
        else
            to.endGesture();
    };
    copyGesture(selected, live.selected);
    selected.setIntValue(live.selected.getIntValue());
    copyGesture(toggle, live.toggle);
    toggle.setValueNotifyingHost(live.toggle.getValue());
}

void Pads::resizeTo16()
{
    if (pads.capacity() < size_t(numPads))
        pads.reserve(size_t(numPads));
    while (size() > numPads)
        pads.pop_back();
    while (size() < numPads)
        pads.emplace_back();
}

void Pads::prepare(int numChannels, double rate, int maxBlockSize)
{
    playback->sampleRate.exchange(rate);
    playback->blockSize.exchange(maxBlockSize);
    playback->channelCount.exchange(numChannels);

    for (auto& pad : pads)
    {
        pad.channelCount.exchange(numChannels);
        pad.sampleRate.exchange(rate);
        pad.blockSize.exchange(maxBlockSize);
        pad.prepareLayers(maxBlockSize);
        pad.playback->perPad.setSize(std::max(numChannels, 0), std::max(maxBlockSize, 0));
    }
}

void Pads::reflect(Reflector& r)
{
    r.addChild("Pads", ChildContainerSerializer("Pad", *this));
}
} // namespace TQ::Audio::DrumSampler
