#include "sampler/voices/PadsSynth.h"

#include "sampler/kit/Pads.h"

namespace TQ::Audio::DrumSampler
{
PadsSynth::PadsSynth() : MPESynth(numPadVoices)
{
    matchedPads.reserve(64);
    for (int v = 0; v < getNumVoices(); ++v)
    {
        auto& layers = getVoice(v).getLayers();
        for (int l = 0; l < layers.getNumVoices(); ++l)
            layers.getVoice(l).setStream(std::make_unique<TQ::Audio::Sampler::Stream>(streamingThread));
    }
}

PadsSynth::~PadsSynth()
{
    streamingThread.stop(1000);
}

void PadsSynth::startStreaming()
{
    if (! streamingThread.isThreadRunning())
        streamingThread.startThread(juce::Thread::Priority::high);
}

void PadsSynth::noteAdded(juce::MPENote newNote)
{
    matchedPads.clear();
    const Pads* pads = currentPads;
    if (pads == nullptr)
        return;

    for (int i = 0; i < pads->size() && matchedPads.size() < matchedPads.capacity(); ++i)
    {
        if ((*pads)[i].params->note->get() == newNote.initialNote)
        {
            matchedPads.push_back(i);
            pads->playback->lastTriggeredPad.store(i);
        }
    }

    for (int p : matchedPads)
    {
        const Pad& pad = (*pads)[p];
        if (! pad.playback->enabled.load())
            continue;
        if (pad.params->mono->get())
            for (int v = 0; v < getNumVoices(); ++v)
                if (getVoice(v).isActive() && getVoice(v).getPadIndex() == p)
                    getVoice(v).noteStopped(false);

        if (auto* voice = chooseVoice(newNote))
        {
            voice->setTarget(&currentPads, p);
            assignVoice(*voice, newNote);
            voice->noteStarted();
        }
    }
}

void PadsSynth::renderNextSubBlock(juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    if (const Pads* pads = currentPads)
    {
        const int local = startSample - getPieceStart();
        for (int i = 0; i < pads->size(); ++i)
        {
            auto& playback = *(*pads)[i].playback;
            playback.preStrip.update(noChannels);
            playback.postStrip.update(noChannels);

            auto& perPad = playback.perPad;
            const int length = juce::jlimit(0, juce::jmax(0, perPad.getNumSamples() - local), numSamples);
            playback.subBlock.setDataToReferTo(perPad.getArrayOfWritePointers(), perPad.getNumChannels(),
                                               juce::jmin(local, perPad.getNumSamples()), length);
            playback.subBlock.clear();
        }
    }
    MPESynth::renderNextSubBlock(output, startSample, numSamples);
}
} // namespace TQ::Audio::DrumSampler
