#pragma once

#include "sampler/voices/PadChain.h"

namespace TQ::Audio::DrumSampler
{
// The pad chains of several voices from the high-pass to the filter's end
// in one pass over their blocks, for chains whose block is settled (the
// high-pass on one coefficient set, PadChain::settlesAfterHighPass true):
// up to sixteen channels of chains side by side in vector lanes, each
// lane with the operations of the separate passes in their order
// (Biquad::filterPairsTogether, BitCrusher::clipScaleQuantise,
// StateVariableFilter::processTogether), so the numbers are the same to
// the bit; but every sample is transposed into the lanes once and out once,
// and stays in registers between the stages. A chain whose two channels
// bring the same samples and states (a mono sound) takes one lane, its
// right channel a copy of the left. Audio thread, no allocation.
class PadChainLanes
{
public:
    // One chain: its high-pass as startBeforeFilter returned it, what comes
    // after it, and its block's two channels.
    struct Chain
    {
        Filters::Biquad* hipass = nullptr;
        PadChain::Settled stages;
        float* left = nullptr;
        float* right = nullptr;
    };

    // Whether run may be used here: it needs the wider registers (else the
    // chains go their separate passes).
    static bool available() noexcept;

    // Every chain's first numSamples samples, the state of its high-pass and
    // filter carried on. Call only where available says so.
    static void run(const Chain* chains, int count, int numSamples) noexcept;
};
} // namespace TQ::Audio::DrumSampler
