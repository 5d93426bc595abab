// The five-slot ring the pads, the playable buffers and the playback slots
// cross to the audio thread in: which slot each publish writes, and a
// two-thread run in which every snapshot the reader takes must be whole.

#include "foundation/containers/SnapshotRing.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace
{
// A slot whose content says whether it was torn: every word derives from the
// sequence number, and the last one is a checksum over the others.
struct Checked
{
    static constexpr int words = 61;
    uint64_t sequence = 0;
    std::array<uint64_t, words> data{};
    uint64_t checksum = 0;

    void fill(uint64_t s)
    {
        sequence = s;
        uint64_t sum = s;
        for (int i = 0; i < words; ++i)
        {
            data[size_t(i)] = s * 2654435761u + uint64_t(i) * 40503u;
            sum = sum * 31 + data[size_t(i)];
        }
        checksum = sum;
    }

    bool intact() const
    {
        uint64_t sum = sequence;
        for (int i = 0; i < words; ++i)
        {
            if (data[size_t(i)] != sequence * 2654435761u + uint64_t(i) * 40503u)
                return false;
            sum = sum * 31 + data[size_t(i)];
        }
        return sum == checksum;
    }
};

template <class T> int slotOf(TQ::SnapshotRing<T>& ring, const T& slot)
{
    for (int i = 0; i < ring.numSlots; ++i)
        if (&ring.slot(i) == &slot)
            return i;
    return -1;
}
} // namespace

TEST(SnapshotRing, BeforeAnyPublishTheReaderGetsTheLastSlot)
{
    TQ::SnapshotRing<int> ring;
    EXPECT_EQ(ring.getWriteIndex(), 0);
    EXPECT_EQ(ring.getReadIndex(), -1);
    EXPECT_EQ(slotOf(ring, ring.acquire()), 4);
    EXPECT_EQ(ring.getReadIndex(), 4);
}

TEST(SnapshotRing, PublishesSkipTheSlotTheReaderHolds)
{
    TQ::SnapshotRing<int> ring;
    for (int i = 0; i < 3; ++i)
        ring.publish([&](int& slot) { slot = i; });
    EXPECT_EQ(ring.getWriteIndex(), 3);
    EXPECT_EQ(slotOf(ring, ring.acquire()), 2);

    std::vector<int> written;
    for (int i = 0; i < 5; ++i)
        ring.publish([&](int& slot) { written.push_back(slotOf(ring, slot)); });
    EXPECT_EQ(written, (std::vector<int>{3, 4, 0, 1, 3}));

    // The newest is the slot before the write index.
    EXPECT_EQ(slotOf(ring, ring.acquire()), ring.getWriteIndex() - 1);
}

TEST(SnapshotRing, AfterASkipTheReaderGetsTheNewestNotItsOldSlot)
{
    TQ::SnapshotRing<int> ring;
    ring.publish([](int& slot) { slot = 1; }); // slot 0
    EXPECT_EQ(ring.acquire(), 1);              // the reader holds slot 0
    for (int i = 2; i <= 5; ++i)               // slots 1 to 4, then the write index skips 0
        ring.publish([&](int& slot) { slot = i; });
    EXPECT_EQ(ring.getWriteIndex(), 1);
    EXPECT_EQ(ring.acquire(), 5);
    EXPECT_EQ(ring.getReadIndex(), 4);
}

TEST(SnapshotRing, TwoThreadsNeverSeeATornSlot)
{
    TQ::SnapshotRing<Checked> ring;
    for (int i = 0; i < ring.numSlots; ++i)
        ring.slot(i).fill(0);

    std::atomic<bool> done{false};
    std::atomic<uint64_t> torn{0}, backwards{0}, reads{0};
    std::thread reader(
        [&]
        {
            uint64_t last = 0;
            while (!done.load())
            {
                const auto& slot = ring.acquire();
                // Read the slot twice over: a writer touching it in between
                // would break the checksum or the sequence.
                const uint64_t seen = slot.sequence;
                if (!slot.intact() || slot.sequence != seen)
                    ++torn;
                if (seen < last)
                    ++backwards;
                last = seen;
                ++reads;
            }
        });

    constexpr uint64_t publishes = 200000;
    std::vector<std::thread> writers;
    std::atomic<uint64_t> next{1};
    for (int w = 0; w < 2; ++w)
        writers.emplace_back(
            [&]
            {
                for (;;)
                {
                    bool more = true;
                    ring.publish(
                        [&](Checked& slot)
                        {
                            // Sequence numbers rise in publish order: taken
                            // under the writer lock.
                            const auto s = next.fetch_add(1);
                            more = s <= publishes;
                            slot.fill(s);
                        });
                    if (!more)
                        break;
                }
            });
    for (auto& w : writers)
        w.join();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (reads.load() < 1000 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    done = true;
    reader.join();

    EXPECT_EQ(torn.load(), 0u);
    EXPECT_EQ(backwards.load(), 0u);
    EXPECT_GT(reads.load(), 0u);
    EXPECT_TRUE(ring.acquire().intact());
    EXPECT_GT(ring.acquire().sequence, publishes);
}
