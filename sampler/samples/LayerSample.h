#pragma once

// The sample part of a layer: its source, the playable buffer made from it,
// and the host's block size and rate that the buffer was brought to. The
// layer's category key (which list of the factory catalogue it picks from)
// sits in the layer record beside it and is saved with it.
//
// Threads: message thread (and the thread that prepares the sampler). Copies
// share the source and the buffer; the audio thread only ever sees copies in
// a published snapshot, and a replaced buffer stays alive while voices hold
// it.

#include "sampler/samples/ResampledBuffer.h"
#include "sampler/samples/SampleSources.h"

#include "foundation/serializing/Reflector.h"
#include "foundation/types/Atomic.h"

namespace TQ::Audio::DrumSampler
{
struct Layer;

namespace Sample
{
class List;
}

class LayerSample
{
public:
    LayerSample() = default;
    LayerSample(const LayerSample& other);
    LayerSample& operator=(const LayerSample& other);

    // A new playable buffer from the current source (an empty internal one
    // when the source gives none), brought to this layer's block size and
    // rate when they are known.
    void rebuildBuffer();

    // The layer's "Category" ({"text": key}) and "Sample" (one child named by
    // the source's tag). Loading tests the tags "File", "Binary", "Relative",
    // "FileBuffer", "None" in turn, the last present one winning, keeps the
    // source when none is present, and rebuilds the buffer after a present
    // "Sample". An undo snapshot with shared objects (ReflectorOptions) holds
    // a user's sample as {"FileBuffer": {"kept": number}} instead.
    static void reflect(Layer& layer, Reflector& r);

    // The entry index of the layer's category list; nothing happens for an
    // index outside the list.
    static void setFactorySample(Layer& layer, int index);
    static void setFactorySample(Layer& layer, int index, Sample::List& catalogue);

    Sample::Holder sample;
    RefCounted<Sampler::ResampledBuffer> buffer;
    Atomic<int32_t> maxBlockSize{0};
    Atomic<double> sampleRate{0.0};
};
} // namespace TQ::Audio::DrumSampler
