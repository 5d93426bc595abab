#pragma once

#include "sampler/samples/ResampledBuffer.h"

namespace TQ::Audio::Sampler
{
// Publishes a head of the sample, long enough for a voice to start at once:
// at least 4096 frames, or what one host block consumes rounded up to a power
// of two, or the whole sample when it is shorter. The streaming thread reads
// the rest while the voice plays.
class ThreadedBuffer : public ResampledBuffer
{
public:
    using ResampledBuffer::ResampledBuffer;
    ~ThreadedBuffer() override;

    void prepare() override;
    // Keeps the head published last (empty at first).
    void release() override {}

    // The head length for a source of `length` frames at `sourceRate` played
    // at `hostRate` in blocks of `blockSize`.
    static int headLength(int length, double sourceRate, double hostRate, int blockSize) noexcept;

    // The frames of the head now published; read by the streaming thread.
    Atomic<int32_t> headFrames{0};
};
} // namespace TQ::Audio::Sampler
