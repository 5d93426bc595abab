/*
 * Plays one layer of a pad for one hit, turning pad, layer and block values into the plain numbers
 * a LayerPlayer takes. setTarget comes before noteStarted, which holds the sample and buffer,
 * counts the voice on the buffer and starts the player. A block goes through renderAdding or,
 * where that declines, render; both look the pad and layer up again, as the list may have changed
 * since the start. A hit finished by a render or by a stop without tail passes through end(),
 * which gives back the count and the holds.
 */
#include "sampler/voices/LayerVoice.h"

#include "sampler/voices/PadLookup.h"
#include "sampler/samples/Stream.h"
#include "sampler/samples/ThreadedBuffer.h"

namespace TQ::Audio::DrumSampler
{
LayerVoice::LayerVoice() = default;

// The stream goes first: it unregisters itself from the streaming thread.
LayerVoice::~LayerVoice()
{
    // The player keeps only a raw pointer, so it lets go before the stream is destroyed.
    player.setStream(nullptr);
    stream.reset();
}

void LayerVoice::setStream(std::unique_ptr<Sampler::Stream> newStream)
{
    stream = std::move(newStream);
    player.setStream(stream.get());
}

void LayerVoice::setTarget(const Pads* const* list, int pad, int layer, PadValues* values) noexcept
{
    padList = list;
    padIndex = pad;
    layerIndex = layer;
    padValues = values;
}

const PadValues::Values* LayerVoice::blockValuesOf(const Pad& pad) noexcept
{
    if (padValues == nullptr)
        return nullptr;
    const auto* v = padValues->of(pad, padIndex);
    // The kept values may cover fewer layers than the pad has; a layer beyond them falls back to
    // its own parameters in the callers.
    return v != nullptr && layerIndex < v->numLayers ? v : nullptr;
}

double LayerVoice::ratioAndVolume(const Pad& pad, const Layer& layer, float& volume) noexcept
{
    if (const auto* v = blockValuesOf(pad))
    {
        const auto& l = v->layers[(size_t) layerIndex];
        volume = l.volume;
        // Ratios multiply: a layer at 2.0 in a pad at 0.5 plays at exactly 1.0, the one ratio at
        // which the untuned copy can serve.
        return l.ratio * v->ratio;
    }
    const double ratio = layerRatio.of(layer.params->pitch) * padRatio.of(pad.params->pitch);
    volume = layer.params->volume->get();
    return ratio;
}

const Pad* LayerVoice::findPad() const noexcept
{
    return padAt(padList, padIndex);
}

const Layer* LayerVoice::findLayer() const noexcept
{
    return layerOf(findPad());
}

const Layer* LayerVoice::layerOf(const Pad* pad) const noexcept
{
    if (pad == nullptr || ! juce::isPositiveAndBelow(layerIndex, (int) pad->layers.size()))
        return nullptr;
    return &pad->layers[(size_t) layerIndex];
}

LayerVoice::Playable LayerVoice::playableOf(const Layer& layer) noexcept
{
    Playable p;
    auto* buffer = layer.sample.buffer.get();
    if (buffer == nullptr || buffer->source == nullptr)
        return p;
    auto& source = *buffer->source;
    if (auto* threaded = dynamic_cast<Sampler::ThreadedBuffer*>(buffer))
        p.opens = threaded->headFrames.load() > 0;
    else if (auto* stored = dynamic_cast<Sampler::Source::StoredBuffer*>(&source))
        p.opens = stored->open();
    if (p.opens)
    {
        p.lengthFrames = juce::jmax(0, source.getLengthInSamples());
        p.sourceRate = source.getSampleRate();
    }
    return p;
}

void LayerVoice::noteStarted()
{
    // Forgets an end that nobody took from the previous hit, so it cannot pass for this one's.
    soundEnd = -1;
    const Pad* pad = findPad();
    const Layer* layer = findLayer();
    if (pad == nullptr || layer == nullptr)
    {
        player.start({});
        return;
    }

    heldSample = layer->sample.sample.get();
    heldBuffer = layer->sample.buffer;

    LayerPlayer::Note note;
    note.valid = heldSample != nullptr && heldSample->isValid() && heldBuffer != nullptr;
    const auto playable = playableOf(*layer);
    note.lengthFrames = playable.lengthFrames;
    note.sourceRate = playable.sourceRate;

    // The note only points at this, so it is declared outside the if and lives until player.start
    // has returned.
    Sampler::Stream::Origin origin;
    if (note.valid)
    {
        ++heldBuffer->voiceCount;
        // Lets end() lower the count only for a hit that raised it. The flag remembers a single
        // count, so the previous hit must have passed through end() before a new start.
        countedOnBuffer = true;
        if (Sampler::Stream::originOf(*heldBuffer, origin))
            note.origin = &origin;
    }

    // The block's values where its owner keeps them, else the parameters.
    PadValues::LayerStart start;
    bool oneShot = false;
    float length = 0.0f;
    const auto* values = blockValuesOf(*pad);
    if (const auto* starts = values != nullptr ? padValues->startsOf(*pad, padIndex) : nullptr)
    {
        note.volume = values->layers[(size_t) layerIndex].volume;
        start = starts->layers[(size_t) layerIndex];
        oneShot = starts->oneShot;
        length = starts->length;
    }
    else
    {
        const auto& params = *layer->params;
        note.volume = params.volume->get();
        start = {params.adsr.attack->get(), params.adsr.decay->get(), params.adsr.sustain->get()};
        oneShot = pad->params->oneShot->get();
        length = pad->params->length->get();
    }

    // Layers of 1 s and 2 s give 2 s; with length 0.25 the decay is 0.75 × 1.99 + 0.01 = 1.5025 s.
    // A layer that does not open counts as 0 s.
    double longest = 0.0;
    if (oneShot)
        for (const auto& other : pad->layers)
            if (other.sample.sample && other.sample.sample->isValid())
                longest = juce::jmax(longest, playableOf(other).seconds());
    note.envelope = LayerPlayer::envelopeFor(start.attack, start.decay, start.sustain, oneShot, length, longest);
    player.start(note);
}

void LayerVoice::noteStopped(bool allowTailOff)
{
    if (! allowTailOff)
    {
        player.stop();
        end();
        return;
    }
    // With a tail the voice keeps its note and its holds; a later render ends it once the player
    // reports that the hit is over.
    const Pad* pad = findPad();
    const auto* starts = pad != nullptr && padValues != nullptr ? padValues->startsOf(*pad, padIndex) : nullptr;
    player.release(starts != nullptr ? starts->oneShot : pad != nullptr && pad->params->oneShot->get());
}

void LayerVoice::render(juce::AudioBuffer<float>& view)
{
    const Pad* pad = findPad();
    const Layer* layer = findLayer();
    if (pad == nullptr || layer == nullptr)
    {
        // The pad list no longer holds this layer: the hit ends.
        view.clear();
        player.stop();
        // Nothing of this block sounded, so the sound ended where the block starts.
        soundEnd = getLastRenderStart();
        end();
        return;
    }
    float volume = 1.0f;
    const double ratio = ratioAndVolume(*pad, *layer, volume);
    if (! player.render(view, ratio, volume))
    {
        soundEnd = getLastRenderStart() + player.getSoundEnd();
        end();
    }
}

bool LayerVoice::renderAdding(juce::AudioBuffer<float>& output, int startSample, int renderStart, int numSamples,
                              int channels, bool toClear)
{
    const Pad* pad = findPad();
    const Layer* layer = layerOf(pad);
    // Every refusal comes before the first write, because the caller then renders the same block
    // the ordinary way. The channel limit also keeps the pointer array below in bounds.
    if (pad == nullptr || layer == nullptr || channels <= 0 || channels > LayerPlayer::maxAddedChannels)
        return false;
    float volume = 1.0f;
    const double ratio = ratioAndVolume(*pad, *layer, volume);
    if (! player.canAddUntuned(numSamples, ratio))
        return false;

    // An add into a cleared buffer writes its first channel and adds to the
    // others (their zeros): asked before the pointers mark it as written.
    using Into = LayerPlayer::Into;
    const Into into = toClear ? Into::overwriting : output.hasBeenCleared() ? Into::cleared : Into::adding;
    float* out[LayerPlayer::maxAddedChannels];
    for (int c = 0; c < channels; ++c)
        out[c] = output.getWritePointer(c, startSample);
    recordRender(renderStart, numSamples);
    if (! player.addUntuned(out, channels, into, numSamples, ratio, volume))
    {
        // Counted in the render buffer, not the output: with renderStart 100 and a player end of
        // 20 this is 120, whatever startSample is.
        soundEnd = renderStart + player.getSoundEnd();
        end();
    }
    publishActive();
    return true;
}

void LayerVoice::prepare(int numChannels, double sampleRate, int blockSize)
{
    player.prepare(numChannels, sampleRate, blockSize);
}

void LayerVoice::end() noexcept
{
    // The count goes down while the buffer is still held. A second call finds the flag cleared and
    // lowers nothing.
    if (countedOnBuffer && heldBuffer != nullptr)
        --heldBuffer->voiceCount;
    countedOnBuffer = false;
    heldSample = nullptr;
    heldBuffer = nullptr;
    clearNote();
}
} // namespace TQ::Audio::DrumSampler
