/*
 * Builds a default layer, clearing the sample before its buffer is rebuilt from it.
 */
#include "sampler/kit/Layer.h"

namespace TQ::Audio::DrumSampler
{
Layer::Layer()
{
    sample.sample.reset();
    sample.rebuildBuffer();
    LayerParams::create(params);
}
} // namespace TQ::Audio::DrumSampler
