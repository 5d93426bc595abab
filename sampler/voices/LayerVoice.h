#pragma once

#include "sampler/voices/LayerPlayer.h"
#include "sampler/voices/MPESynthVoice.h"
#include "sampler/voices/PadValues.h"

#include "sampler/samples/RefCounted.h"

#include <memory>
#include <utility>

namespace TQ::Audio::Sampler
{
class ResampledBuffer;
class Stream;
} // namespace TQ::Audio::Sampler

namespace TQ::Audio::DrumSampler
{
class Pads;
struct Layer;
class Pad;
class PitchParams;

namespace Sample
{
class Base;
}

// One sounding sample layer of one pad hit. Its pad synthesiser points it at
// the pad list of the block, the pad and the layer; it reads the layer's
// sample through its own stream, pitched by the pad's and the layer's tune,
// and ends itself when the sample or its envelope is over.
//
// While it plays it holds the layer's source and playable buffer, so a
// sample swapped on the message thread plays on to the end of the hit; the
// garbage collector keeps the last reference, so letting go here never frees
// anything on the audio thread. Audio thread only after construction.
class LayerVoice final : public MPESynthVoice
{
public:
    LayerVoice();
    ~LayerVoice() override;

    // Given once when the sampler is built; the voice owns it.
    void setStream(std::unique_ptr<Sampler::Stream> newStream);
    Sampler::Stream* getStream() const noexcept { return stream.get(); }

    // Where the next note plays from; set by the pad synthesiser at every
    // start. values: the block's values of the pads, where its owner keeps
    // them (else the voice reads its pad's and layer's own).
    void setTarget(const Pads* const* padList, int pad, int layer, PadValues* values = nullptr) noexcept;

    void noteStarted() override;
    void noteStopped(bool allowTailOff) override;
    void render(juce::AudioBuffer<float>& view) override;
    // What rendering into a cleared view of the render buffer (at renderStart)
    // and adding its first `channels` into output[startSample …] gives,
    // without the view, where the block is a copy of the sample's untuned
    // audio; false, with nothing done, otherwise. toClear: the output's range
    // (every channel) is still to be cleared first; the add then writes it
    // whole instead.
    bool renderAdding(juce::AudioBuffer<float>& output, int startSample, int renderStart, int numSamples, int channels,
                      bool toClear);
    void prepare(int numChannels, double sampleRate, int blockSize) override;

    int getPadIndex() const noexcept { return padIndex; }
    int getLayerIndex() const noexcept { return layerIndex; }
    // Where in its synthesiser's render buffer the hit's sound ended, if a
    // render since the last call ended it (else −1); forgets it.
    int takeSoundEnd() noexcept { return std::exchange(soundEnd, -1); }
    const LayerPlayer& getPlayer() const noexcept { return player; }

    // Whether a layer's sample can play now and for how long; read on the
    // audio thread, so it never opens a source: a threaded buffer plays once
    // it has published a head, an internal one once its source holds audio.
    struct Playable
    {
        bool opens = false;
        std::int64_t lengthFrames = 0;
        double sourceRate = 0.0;
        double seconds() const noexcept { return opens && sourceRate > 0.0 ? (double) lengthFrames / sourceRate : 0.0; }
    };
    static Playable playableOf(const Layer& layer) noexcept;

private:
    const Pad* findPad() const noexcept;
    // The block's values of the voice's pad and layer (null: its owner keeps
    // none, or none of this layer).
    const PadValues::Values* blockValuesOf(const Pad& pad) noexcept;
    // The pitch ratio of the layer in its pad, and its volume, for this block.
    double ratioAndVolume(const Pad& pad, const Layer& layer, float& volume) noexcept;
    const Layer* findLayer() const noexcept;
    // The voice's layer in pad (null: no pad, or the pad has no such layer).
    const Layer* layerOf(const Pad* pad) const noexcept;
    void end() noexcept;

    const Pads* const* padList = nullptr;
    int padIndex = 0;
    int layerIndex = 0;
    std::unique_ptr<Sampler::Stream> stream;
    LayerPlayer player;
    RefCounted<Sample::Base> heldSample;
    RefCounted<Sampler::ResampledBuffer> heldBuffer;
    bool countedOnBuffer = false;
    PadValues* padValues = nullptr;
    PitchRatioCache layerRatio, padRatio;
    int soundEnd = -1;
};
} // namespace TQ::Audio::DrumSampler
