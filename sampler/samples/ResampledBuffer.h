#pragma once

// A layer's playable buffer: its sample's audio at the host's rate, published
// for the layer voices through a ring of five shared audio buffers. Two kinds:
// ThreadedBuffer publishes only a head of the sample and leaves the rest to
// the streaming thread; ResampledInternalBuffer publishes the whole sample,
// resampled by a job on the shared pool.
//
// Threads:
// - update() runs on the message thread or the thread the host prepares the
//   processor on; calls of one buffer are serialised by a lock of its own, so
//   two threads preparing at once prepare one after the other.
// - Publishers are update() and the buffer's pool job; every publish takes
//   the ring's writer lock, so one publishes at a time.
// - getCurrent() is for the audio thread only: a few atomic operations, no
//   allocation, no lock, nothing freed. The view it returns stays valid until
//   the next getCurrent() of the same buffer.
// - A buffer is destroyed on the message thread by the garbage collector.

#include "sampler/samples/DataSources.h"

#include "foundation/containers/SnapshotRing.h"
#include "foundation/types/Atomic.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <memory>
#include <mutex>

namespace TQ::Audio::Sampler
{
// What getCurrent() gives: the channels of the newest published audio.
struct AudioView
{
    const float* const* channels = nullptr;
    int numChannels = 0;
    int numFrames = 0;

    const float* getChannel(int channel) const noexcept { return channels[channel]; }
    bool isEmpty() const noexcept { return numChannels == 0 || numFrames == 0; }
};

class ResampledBuffer
{
public:
    using Audio = std::shared_ptr<juce::AudioBuffer<float>>;

    static constexpr double unprepared = -500.0;

    explicit ResampledBuffer(std::shared_ptr<Source::Base> sourceToUse);
    virtual ~ResampledBuffer();

    // Audio thread: the newest published audio.
    virtual AudioView getCurrent() noexcept;

    // Produces audio for the stored block size and rate.
    virtual void prepare() = 0;
    // Publishes what stands for the audio when the buffer cannot be prepared.
    virtual void release() {}

    // Does nothing for a rate not above 0 or when both values are current.
    // Otherwise stores them and prepares when the source opens, else releases.
    void update(int newMaxBlockSize, double newSampleRate);

    Atomic<int32_t> maxBlockSize{0};
    Atomic<double> sampleRate{unprepared};
    Atomic<int32_t> voiceCount{0};
    const std::shared_ptr<Source::Base> source;

    // The ring's write and read indices, for tests.
    int32_t getWriteIndex() const noexcept { return ring.getWriteIndex(); }
    int32_t getReadIndex() const noexcept { return ring.getReadIndex(); }

    ResampledBuffer(const ResampledBuffer&) = delete;
    ResampledBuffer& operator=(const ResampledBuffer&) = delete;

protected:
    // Any thread but the audio thread. The audio the slot held before is
    // released here.
    void publish(Audio audio);

private:
    SnapshotRing<Audio> ring;
    std::mutex updateLock;
};
} // namespace TQ::Audio::Sampler
