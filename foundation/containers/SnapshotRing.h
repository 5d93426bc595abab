#pragma once

// Five copies of something the message thread edits and the audio thread
// plays (the pad list, a sample's published audio, the playback slots). The
// writer fills the slot at the write index, marks it the newest and moves the
// write index on, skipping the slot the reader holds; the reader takes the
// newest slot and keeps it until it takes another.
//
// The newest slot is usually the one before the write index, but not after a
// skip: four publishes between two reads make the write index jump over the
// reader's slot, and the slot before it is then the reader's own old one. So
// the ring keeps the newest index of its own, and a reader never falls back
// to an older snapshot than one already published.
//
// Threads: any number of writing threads (never the audio thread); their
// publishes are serialised by a lock that only writers take. One reader, the
// audio thread, which never waits, allocates or frees: acquire() is a few
// atomic operations. A slot the reader holds is never written.
//
// Indices: write starts at 0, read at -1 and the newest at the last slot, so
// before the first publish the reader gets the last slot.

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace TQ
{
template <class T, int N = 5> class SnapshotRing
{
    static_assert(N >= 3, "the writer needs a free slot besides the reader's and the newest");

public:
    static constexpr int numSlots = N;

    SnapshotRing() = default;

    // Writer: fill(slot) writes the slot at the write index, which the reader
    // does not hold; the new content becomes the newest snapshot. The writer
    // lock is held during fill.
    template <class Fill> void publish(Fill&& fill)
    {
        const std::lock_guard<std::recursive_mutex> guard(writerLock);
        int32_t w = writeIndex.load();
        fill(slots[size_t(w)]);
        newestIndex.exchange(w);
        do
            w = w + 1 < N ? w + 1 : 0;
        while (w == readIndex.load());
        writeIndex.exchange(w);
    }

    // Reader (the audio thread only): the newest complete snapshot, which
    // stays untouched until the next acquire.
    T& acquire() noexcept
    {
        for (;;)
        {
            const int32_t r = newestIndex.load();
            readIndex.exchange(r);
            // A writer that chose its next slot before it saw the new read
            // index may be refilling slot r; it marks another slot the newest
            // before it can do that, and marks r again only once r is whole.
            // So seeing r still the newest proves the slot is safe to read.
            if (newestIndex.load() == r)
                return slots[size_t(r)];
        }
    }

    // The slot the reader took last; for the reader only.
    T& current() noexcept { return slots[size_t(readIndex.load() < 0 ? N - 1 : readIndex.load())]; }

    int32_t getWriteIndex() const noexcept { return writeIndex.load(); }
    int32_t getReadIndex() const noexcept { return readIndex.load(); }
    int32_t getNewestIndex() const noexcept { return newestIndex.load(); }

    // Direct slot access, for building the slots and for tests; never while
    // another thread publishes or reads.
    T& slot(int index) noexcept { return slots[size_t(index)]; }

    // The lock every publish takes, for writers that must do more than one
    // publish (or something besides) without another writer in between; a
    // holder may publish.
    std::recursive_mutex& getWriterLock() noexcept { return writerLock; }

    SnapshotRing(const SnapshotRing&) = delete;
    SnapshotRing& operator=(const SnapshotRing&) = delete;

private:
    std::array<T, N> slots{};
    std::atomic<int32_t> writeIndex{0};
    std::atomic<int32_t> readIndex{-1};
    std::atomic<int32_t> newestIndex{N - 1};
    std::recursive_mutex writerLock;
};
} // namespace TQ
