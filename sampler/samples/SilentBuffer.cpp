#include "sampler/samples/SilentBuffer.h"

#include <cstdlib>

namespace TQ::Audio::Sampler
{
namespace
{
struct SilentBlock
{
    // calloc hands out untouched zero pages for a block this size, so the
    // 80 MB cost address space, not memory.
    SilentBlock() : data(static_cast<float*>(std::calloc(size_t(2) * size_t(silentBufferFrames), sizeof(float))))
    {
        channels[0] = data;
        channels[1] = data != nullptr ? data + silentBufferFrames : nullptr;
    }
    ~SilentBlock() { std::free(data); }

    float* data;
    float* channels[2];
};

const SilentBlock& getBlock()
{
    static const SilentBlock block;
    return block;
}
} // namespace

juce::AudioBuffer<float> getSilentBuffer(int numChannels, int numFrames)
{
    numChannels = std::max(numChannels, 0);
    if (numFrames < 0)
        numFrames = silentBufferFrames;

    const auto& block = getBlock();
    if (numFrames > silentBufferFrames || numChannels > 2 || block.data == nullptr)
    {
        juce::AudioBuffer<float> own(numChannels, numFrames);
        own.clear();
        return own;
    }
    return juce::AudioBuffer<float>(const_cast<float* const*>(block.channels), numChannels, numFrames);
}
} // namespace TQ::Audio::Sampler
