#pragma once

#include <cstddef>
#include <cstdint>

namespace TQ::Audio::Sampler
{
// A large zeroed float buffer of a few channels that costs memory only where
// it has been written. The channels are reserved as anonymous memory from the
// operating system, whose untouched pages read as zero and take no space, so
// a stream can own room for a whole long sample while an idle instance stays
// small. Written pages can be handed back; they then read as zero again.
//
// When the system refuses to reserve the asked size, smaller sizes are tried;
// getCapacity tells what was obtained. Not thread-safe by itself: the owner
// decides who writes when.
class ZeroPagedBuffer
{
public:
    ZeroPagedBuffer(int numChannels, std::int64_t framesPerChannel);
    ~ZeroPagedBuffer();

    ZeroPagedBuffer(const ZeroPagedBuffer&) = delete;
    ZeroPagedBuffer& operator=(const ZeroPagedBuffer&) = delete;

    int getNumChannels() const noexcept { return numChannels; }
    std::int64_t getCapacity() const noexcept { return capacity; }
    float* getChannel(int channel) const noexcept { return channels[channel]; }
    float* const* getChannels() const noexcept { return channels; }

    // Makes frames [firstFrame, firstFrame + numFrames) of every channel
    // resident now, so that writing them later does not wait for the system
    // to supply pages. It rewrites what they hold: keep other writers out.
    void touch(std::int64_t numFrames, std::int64_t firstFrame = 0) noexcept;

    // Makes the first frames of every channel resident without changing what
    // they hold, so it may run while another thread writes them. False when
    // the system cannot (or the memory is not mapped): then use touch, with
    // the writers kept out.
    bool populate(std::int64_t numFrames) noexcept;

    // Returns the pages of frames [from, to) of every channel to the system;
    // afterwards every frame of the range reads as zero.
    void release(std::int64_t from, std::int64_t to) noexcept;

    // Bytes of this buffer that are resident now (for tests and benchmarks).
    std::size_t residentBytes() const noexcept;

    // Frames in one page of memory: releases aligned to it leave nothing resident.
    static std::int64_t framesPerPage() noexcept;

    static constexpr int maxChannels = 8;

private:
    int numChannels = 0;
    std::int64_t capacity = 0;
    std::size_t channelBytes = 0;
    void* base = nullptr;
    std::size_t mappedBytes = 0;
    bool mapped = false;
    float* channels[maxChannels] = {};
};
} // namespace TQ::Audio::Sampler
