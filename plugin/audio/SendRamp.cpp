#include "plugin/audio/SendRamp.h"

#include <cmath>

namespace TQ::Audio::DrumSampler
{
void SendRamp::prepare(double newSampleRate)
{
    sampleRate = newSampleRate;
    if (newSampleRate > 0.01)
    {
        // reset() sets the step count and jumps to the target.
        value.reset(int(std::floor(rampTime * newSampleRate)));
    }
}

void initStageVector(std::vector<SendRamp>& ramps)
{
    ramps.assign(4, SendRamp{});
}
} // namespace TQ::Audio::DrumSampler
