#pragma once

// A drum sampler with its own pad list, as the processor drives it: the pad
// list stands for the block's snapshot, and each block clears the sounded
// flags, renders, and leaves the pads' buffers to be read.

#include "sampler/kit/Pads.h"
#include "sampler/samples/RefCounted.h"
#include "sampler/samples/SampleSources.h"
#include "sampler/voices/Sampler.h"

#include <cmath>

namespace TQ::Test
{
namespace DS = TQ::Audio::DrumSampler;

inline juce::AudioBuffer<float> impulse(int frames)
{
    juce::AudioBuffer<float> a(1, frames);
    a.clear();
    a.setSample(0, 0, 1.0f);
    return a;
}

inline juce::AudioBuffer<float> tone(int channels, int frames, double cyclesPerFrame)
{
    juce::AudioBuffer<float> a(channels, frames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            a.setSample(c, i, (float) (0.5 * std::sin(2.0 * juce::MathConstants<double>::pi * cyclesPerFrame * i + c)));
    return a;
}

// Gives layer `layer` of the pad the audio (a stored sample of the pad document).
inline void setSample(DS::Pad& pad, int layer, const juce::AudioBuffer<float>& audio, double rate)
{
    if ((int) pad.layers.size() <= layer)
        pad.resizeLayers(layer + 1);
    auto source = TQ::makeCollected<DS::Sample::FileBuffer>();
    source->audio = audio;
    source->sampleRate = rate;
    auto& part = pad.layers[(size_t) layer].sample;
    part.sample.set(source);
    part.rebuildBuffer();
    // As the sampler state's listener does after every edit.
    pad.prepareLayers(pad.blockSize.load());
}

struct SamplerRig
{
    explicit SamplerRig(int block = 512, double rate = 48000.0) : blockSize(block), output(2, block)
    {
        pads.prepare(2, rate, block);
        sampler.prepare(2, rate, block);
        sampler.setPadList(&pads);
    }

    DS::Pad& pad(int i) { return pads[i]; }
    const juce::AudioBuffer<float>& padBuffer(int i) { return pads[i].playback->perPad; }

    void render(const juce::MidiBuffer& midi)
    {
        for (auto& p : pads.pads)
            p.playback->soundedThisBlock = false;
        output.clear();
        sampler.process(output, midi);
    }

    void render(std::initializer_list<juce::MidiMessage> messages, int position = 0)
    {
        juce::MidiBuffer midi;
        for (const auto& m : messages)
            midi.addEvent(m, position);
        render(midi);
    }

    int activePadVoices() const
    {
        int n = 0;
        for (int v = 0; v < sampler.getNumVoices(); ++v)
            n += sampler.getVoice(v).isActive() ? 1 : 0;
        return n;
    }

    // Renders empty blocks until no voice sounds (at most `limit` blocks).
    bool settle(int limit = 1000)
    {
        for (int i = 0; i < limit && activePadVoices() > 0; ++i)
            render(juce::MidiBuffer{});
        return activePadVoices() == 0;
    }

    int blockSize;
    DS::Pads pads;
    DS::Sampler sampler;
    juce::AudioBuffer<float> output;
};

inline juce::MidiMessage hit(int note, int velocity = 127, int channel = 1)
{
    return juce::MidiMessage::noteOn(channel, note, (juce::uint8) velocity);
}

inline juce::MidiMessage release(int note, int channel = 1)
{
    return juce::MidiMessage::noteOff(channel, note, (juce::uint8) 0);
}
} // namespace TQ::Test
