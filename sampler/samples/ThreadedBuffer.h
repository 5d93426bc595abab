#pragma once

#include "sampler/samples/DecodedSample.h"
#include "sampler/samples/ResampledBuffer.h"

#include <atomic>
#include <memory>

namespace TQ::Audio::Sampler
{
// Publishes a head of the sample, long enough for a voice to start at once:
// at least 4096 frames, or what one host block consumes rounded up to a power
// of two, or the whole sample when it is shorter. The streaming thread reads
// the rest while the voice plays.
//
// A sample short enough (DecodedSample::keeps) is decoded once for all
// voices: the head goes into its DecodedSample too, and the streaming thread
// decodes the rest the first time it plays. Longer samples stream into each
// voice's own stream from a reader of their own.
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

    // The sample decoded for every voice, or null (a long sample, or not
    // prepared yet). Made once, before the first head is published, and kept
    // for the buffer's life: a voice that has seen a head may read it.
    DecodedSample* getDecoded() const noexcept { return decoded.load(std::memory_order_acquire); }
    // For the streaming thread: a reference that keeps it while it works.
    std::shared_ptr<DecodedSample> shareDecoded() const noexcept { return decodedOwner; }

    // Set before the first prepare for audio that every instance reads alike
    // (embedded in the program): the address of that audio, under which the
    // decoded sample is shared by every buffer of the process that plays it.
    const void* shareKey = nullptr;

private:
    std::shared_ptr<DecodedSample> decodedOwner;
    std::atomic<DecodedSample*> decoded{nullptr};
};
} // namespace TQ::Audio::Sampler
