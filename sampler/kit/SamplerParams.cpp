/*
 * Registers the master filter group first, then the master parameters in the order written.
 */
#include "sampler/kit/SamplerParams.h"

namespace TQ::Audio::DrumSampler
{
SamplerParams::SamplerParams()
{
    addList(filter, "Filter");
    add(reverb);
    add(delay);
    add(room);
    add(master);
    add(masterCrush);
    add(masterComp);
    add(multiOut);
    add(distDrive);
}
} // namespace TQ::Audio::DrumSampler
