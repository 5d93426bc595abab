#pragma once

// One sample layer of a pad: the factory category it picks from, its sample
// and playable buffer, and its parameters (never saved). Copies share the
// source, the buffer and the parameter tree, so a snapshot of the pad list
// costs no audio and sees every parameter change at once.
//
// Threads: built, changed and copied on the message thread (or the thread
// that prepares the sampler); the audio thread reads copies inside a
// published snapshot only.

#include "sampler/kit/PadParams.h"
#include "sampler/samples/LayerSample.h"

#include <memory>

namespace TQ::Audio::DrumSampler
{
struct Layer
{
    // Category "BD", a None sample with its (empty) buffer, new parameters.
    Layer();
    Layer(const Layer&) = default;
    Layer& operator=(const Layer&) = default;

    // "Category" and "Sample" (LayerSample::reflect).
    void reflect(Reflector& r) { LayerSample::reflect(*this, r); }

    juce::String category = "BD";
    LayerSample sample;
    std::shared_ptr<LayerParams> params;
};
} // namespace TQ::Audio::DrumSampler
