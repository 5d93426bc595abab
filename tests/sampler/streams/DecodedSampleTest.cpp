// Samples kept decoded for every voice: each is read from its source once,
// however often it is hit, and a stream plays it where it lies.

#include "sampler/samples/DecodedSample.h"
#include "sampler/samples/StreamingThread.h"
#include "sampler/samples/ThreadedBuffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

namespace
{
namespace Sampler = TQ::Audio::Sampler;
namespace Source = TQ::Audio::Sampler::Source;
using Sampler::DecodedSample;
using Sampler::Stream;
using Sampler::StreamingThread;
using Sampler::ThreadedBuffer;

juce::AudioBuffer<float> pattern(int channels, int frames, float offset)
{
    juce::AudioBuffer<float> a(channels, frames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            a.setSample(c, i, offset + 0.25f * (float) c + (float) (i % 977) * 1e-4f);
    return a;
}

// Audio in memory that counts the readers made and the frames they read;
// from silentFrom on its readers deliver nothing.
struct CountingStore : Source::StoredBuffer
{
    CountingStore(juce::AudioBuffer<float> a, double rate) : StoredBuffer(std::move(a), rate) {}
    ~CountingStore() override
    {
        if (destroyed != nullptr)
            *destroyed = true;
    }

    struct Reader : Source::SourceReader
    {
        explicit Reader(CountingStore& s) : store(s) {}
        void read(juce::AudioBuffer<float>& d, juce::Range<int> range) override
        {
            store.framesRead += range.getLength();
            if (store.silentFrom >= 0 && range.getStart() >= store.silentFrom)
            {
                d.setSize(0, 0, false, false, true);
                return;
            }
            d.setSize(store.audio.getNumChannels(), range.getLength(), false, false, true);
            for (int c = 0; c < d.getNumChannels(); ++c)
                d.copyFrom(c, 0, store.audio, c, range.getStart(), range.getLength());
        }
        CountingStore& store;
    };

    std::unique_ptr<Source::SourceReader> createReader() override
    {
        ++readers;
        if (failReaders > 0)
        {
            --failReaders;
            return nullptr;
        }
        return std::make_unique<Reader>(*this);
    }

    std::atomic<int> readers{0};
    std::atomic<int> framesRead{0};
    int silentFrom = -1;
    std::atomic<int> failReaders{0}; // readers that cannot be made, from now on
    bool* destroyed = nullptr;
};

struct Decoded
{
    Decoded(int channels, int frames, double rate = 44100.0, float offset = 0.1f)
        : Decoded(pattern(channels, frames, offset), rate)
    {
    }
    Decoded(juce::AudioBuffer<float> audio, double rate)
        : store(std::make_shared<CountingStore>(std::move(audio), rate)), buffer(std::make_unique<ThreadedBuffer>(store))
    {
        buffer->update(512, 48000.0);
    }

    DecodedSample* decoded() const { return buffer->getDecoded(); }

    std::shared_ptr<CountingStore> store;
    std::unique_ptr<ThreadedBuffer> buffer;
};

testing::AssertionResult playsTheSample(const Stream& stream, const CountingStore& store)
{
    const auto& view = stream.getView();
    if (view.getNumChannels() != std::min(store.audio.getNumChannels(), 2))
        return testing::AssertionFailure() << view.getNumChannels() << " channels";
    for (int c = 0; c < view.getNumChannels(); ++c)
        for (int i = 0; i < stream.getLoadedFrames(); ++i)
            if (view.getSample(c, i) != store.audio.getSample(c, i))
                return testing::AssertionFailure() << "channel " << c << " frame " << i;
    return testing::AssertionSuccess();
}

void serviceUntilIdle(Stream& stream)
{
    while (stream.refill() == 1)
    {
    }
}

struct Fixture
{
    Fixture()
    {
        a.setHostRate(48000.0);
        b.setHostRate(48000.0);
    }
    StreamingThread thread; // not running: the tests make its passes
    Stream a{thread}, b{thread};
};

TEST(DecodedSample, OnlySamplesUpToTheLimitAreKept)
{
    struct Row
    {
        std::int64_t frames;
        int channels;
        bool kept;
    } rows[] = {{0, 1, false},          {1, 1, true},  {DecodedSample::maxSamples, 1, true}, {DecodedSample::maxSamples + 1, 1, false},
                {DecodedSample::maxSamples / 2, 2, true}, {DecodedSample::maxSamples / 2 + 1, 2, false},
                {DecodedSample::maxSamples / 2, 6, true}, // a voice plays two of them
                {1000, 0, false}};
    for (const auto& r : rows)
        EXPECT_EQ(DecodedSample::keeps(r.frames, r.channels), r.kept) << r.frames << " x " << r.channels;

    // A longer sample streams into each stream's own memory, from the head on.
    Fixture f;
    Decoded longer(1, (int) DecodedSample::maxSamples + 1);
    EXPECT_EQ(longer.decoded(), nullptr);
    f.a.start(*longer.buffer);
    EXPECT_EQ(f.a.getDecoded(), nullptr);
    EXPECT_EQ(f.a.getLoadedFrames(), 4096);
    EXPECT_EQ(f.a.getView().getReadPointer(0), f.a.getMemory().getChannel(0));
}

TEST(DecodedSample, EveryHitReadsTheOneDecodedCopyAndNothingIsDecodedTwice)
{
    Fixture f;
    Decoded s(1, 30000);
    ASSERT_NE(s.decoded(), nullptr);
    EXPECT_EQ(s.store->readers, 1) << "the head";
    EXPECT_EQ(s.store->framesRead, 4096);

    f.a.start(*s.buffer);
    EXPECT_EQ(f.a.getDecoded(), s.decoded());
    EXPECT_EQ(f.a.getView().getReadPointer(0), s.decoded()->getChannels()[0]) << "played in place, nothing copied";
    EXPECT_EQ(f.a.getLoadedFrames(), 4096);
    f.a.refill();
    EXPECT_EQ(f.a.getLoadedFrames(), 8192);
    EXPECT_FALSE(s.decoded()->isFinishedFor(48000.0));

    // A restart goes on where the decoding is; a second stream shares it.
    f.a.start(*s.buffer);
    EXPECT_EQ(f.a.getLoadedFrames(), 8192);
    f.b.start(*s.buffer);
    EXPECT_EQ(f.b.getLoadedFrames(), 8192);
    serviceUntilIdle(f.a);
    serviceUntilIdle(f.b);
    EXPECT_TRUE(s.decoded()->isComplete());
    EXPECT_EQ(f.b.getLoadedFrames(), 30000);
    EXPECT_TRUE(playsTheSample(f.a, *s.store));
    EXPECT_TRUE(playsTheSample(f.b, *s.store));
    EXPECT_EQ(s.store->readers, 2);
    EXPECT_EQ(s.store->framesRead, 30000) << "every frame read once";
    EXPECT_FALSE(s.decoded()->hasReader()) << "the decoder goes once the sample is complete";
    ASSERT_NE(s.decoded()->untunedFor(48000.0), nullptr);
    EXPECT_GE(s.decoded()->untunedFor(48000.0)->getEndIndex(), 0) << "the untuned copy was made as well";
    EXPECT_TRUE(s.decoded()->isFinishedFor(48000.0));
    EXPECT_TRUE(s.decoded()->isFinishedFor(96000.0)) << "no copy is kept for that rate";

    // Stopped and started again: whole at once, no reader, nothing read.
    f.a.stop();
    f.b.stop();
    f.a.start(*s.buffer);
    EXPECT_EQ(f.a.getLoadedFrames(), 30000);
    EXPECT_EQ(f.a.refill(), 10);
    EXPECT_FALSE(f.a.hasReader());
    EXPECT_EQ(s.store->readers, 2);
    EXPECT_EQ(s.store->framesRead, 30000);
    EXPECT_TRUE(playsTheSample(f.a, *s.store));
}

TEST(DecodedSample, AStreamMovesBetweenDecodedAndOwnSamplesWithoutMixingThem)
{
    Fixture f;
    Decoded shortOne(2, 20000, 48000.0, 0.3f);
    Decoded longOne(1, (int) DecodedSample::maxSamples + 5, 48000.0, -0.4f);
    for (int round = 0; round < 3; ++round)
    {
        f.a.start(*longOne.buffer);
        f.a.refill();
        EXPECT_TRUE(playsTheSample(f.a, *longOne.store)) << round;
        f.a.start(*shortOne.buffer);
        f.a.refill();
        EXPECT_TRUE(playsTheSample(f.a, *shortOne.store)) << round;
        f.a.start(*longOne.buffer); // without a stop: its own copy from the head again
        EXPECT_EQ(f.a.getLoadedFrames(), 4096);
        f.a.refill();
        EXPECT_TRUE(playsTheSample(f.a, *longOne.store)) << round;
        f.a.stop();
    }
}

// A stream that has finished one decoded sample (nothing left to do, which
// it remembers) still decodes the next one it plays, and goes back to
// having nothing to do on the first.
TEST(DecodedSample, AStreamDoneWithOneDecodedSampleStillDecodesTheNext)
{
    Fixture f;
    Decoded one(1, 30000, 48000.0, 0.2f), two(2, 25000, 48000.0, -0.3f);
    f.a.start(*one.buffer);
    serviceUntilIdle(f.a);
    ASSERT_TRUE(one.decoded()->isFinishedFor(48000.0));
    EXPECT_EQ(f.a.refill(), 10);

    f.a.start(*two.buffer); // without a stop
    EXPECT_FALSE(two.decoded()->isComplete());
    serviceUntilIdle(f.a);
    EXPECT_TRUE(two.decoded()->isFinishedFor(48000.0));
    EXPECT_EQ(f.a.getLoadedFrames(), 25000);
    EXPECT_TRUE(playsTheSample(f.a, *two.store));

    const int read = one.store->framesRead;
    f.a.start(*one.buffer);
    EXPECT_EQ(f.a.refill(), 10);
    EXPECT_EQ(one.store->framesRead, read);
    EXPECT_TRUE(playsTheSample(f.a, *one.store));
}

TEST(DecodedSample, FramesTheSourceFailsToDeliverAreSilence)
{
    Fixture f;
    Decoded s(2, 20000, 48000.0, 0.9f);
    s.store->silentFrom = 4096;
    f.a.start(*s.buffer);
    serviceUntilIdle(f.a);
    EXPECT_EQ(f.a.getLoadedFrames(), 20000);
    for (int c = 0; c < 2; ++c)
    {
        for (int i = 0; i < 4096; ++i)
            ASSERT_EQ(f.a.getView().getSample(c, i), s.store->audio.getSample(c, i));
        for (int i = 4096; i < 20000; ++i)
            ASSERT_EQ(f.a.getView().getSample(c, i), 0.0f) << c << " " << i;
    }
}

// A file that cannot be opened for a moment costs the hit that meets it,
// not every later one: what was not decoded is tried again at the next hit.
TEST(DecodedSample, AReaderThatCannotBeMadeIsTriedAgainAtTheNextHit)
{
    Fixture f;
    Decoded s(2, 20000, 48000.0, 0.6f);
    s.store->failReaders = 1;
    f.a.start(*s.buffer);
    for (int pass = 0; pass < 5; ++pass)
        f.a.refill();
    EXPECT_EQ(f.a.getLoadedFrames(), 4096) << "silent past the head for this hit, never counted as decoded";
    EXPECT_EQ(s.store->readers, 2) << "the head's, then one try for this hit";
    EXPECT_TRUE(playsTheSample(f.a, *s.store));

    f.a.stop();
    f.a.start(*s.buffer);
    serviceUntilIdle(f.a);
    EXPECT_EQ(f.a.getLoadedFrames(), 20000);
    EXPECT_TRUE(playsTheSample(f.a, *s.store));
    EXPECT_EQ(s.store->readers, 3);
}

TEST(DecodedSample, AHitCutShortStillDecodesItsSampleForTheNextOne)
{
    Fixture f;
    Decoded s(1, 60000);
    f.a.start(*s.buffer);
    f.a.refill();
    f.a.stop();
    for (int pass = 0; pass < 40; ++pass)
        f.thread.servicePass();
    EXPECT_TRUE(s.decoded()->isComplete());
    EXPECT_GE(s.decoded()->untunedFor(48000.0)->getEndIndex(), 0);

    // Once the buffer is gone, the stream lets go of what is left of it.
    bool destroyed = false;
    Decoded gone(1, 60000);
    gone.store->destroyed = &destroyed;
    f.a.start(*gone.buffer);
    f.a.refill();
    f.a.stop();
    gone.buffer.reset();
    gone.store.reset();
    EXPECT_FALSE(destroyed) << "the stream still holds the decoded sample";
    f.thread.servicePass();
    EXPECT_TRUE(destroyed);
}

// The voice side starts and stops streams on two decoded samples while the
// running thread decodes them and makes their untuned copies: every frame a
// stream shows as loaded, and every output an untuned copy shows as ready,
// is final.
TEST(DecodedSample, ReadersNeverSeeAFrameBeforeItIsFinal)
{
    auto reference = [](const Decoded& s) {
        Decoded copy(s.store->audio, s.store->sampleRate);
        auto* d = copy.decoded();
        juce::AudioBuffer<float> scratch;
        while (d->fill(4096, scratch) || d->renderUntuned(48000.0, 8192))
        {
        }
        const auto* u = d->untunedFor(48000.0);
        juce::AudioBuffer<float> out(u->getNumChannels(), u->getReadyFrames());
        for (int c = 0; c < out.getNumChannels(); ++c)
            out.copyFrom(c, 0, u->getChannel(c), out.getNumSamples());
        return out;
    };

    StreamingThread thread;
    Stream streams[] = {Stream(thread), Stream(thread), Stream(thread)};
    for (auto& s : streams)
        s.setHostRate(48000.0);
    Decoded one(1, 50000, 44100.0, 0.2f), two(2, 40000, 48000.0, -0.3f);
    const Decoded* samples[] = {&one, &two};
    const juce::AudioBuffer<float> untuned[] = {reference(one), reference(two)};
    thread.startThread(juce::Thread::Priority::high);

    std::mt19937 random(3);
    int looks = 0;
    const auto start = std::chrono::steady_clock::now();
    while ((std::chrono::steady_clock::now() - start < std::chrono::milliseconds(200) || looks < 200)
           && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    {
        auto& stream = streams[random() % 3];
        const int which = (int) (random() % 2);
        if (random() % 4 == 0)
        {
            stream.stop();
            continue;
        }
        stream.start(*samples[which]->buffer);
        ASSERT_TRUE(playsTheSample(stream, *samples[which]->store));
        const auto* u = samples[which]->decoded()->untunedFor(48000.0);
        const int ready = u->getReadyFrames();
        for (int c = 0; c < u->getNumChannels(); ++c)
            for (int i = 0; i < ready; i += 13)
                ASSERT_EQ(u->getChannel(c)[i], untuned[which].getSample(c, i)) << which << " " << c << " " << i;
        ++looks;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    thread.stop();
    EXPECT_GE(looks, 200);
    EXPECT_TRUE(one.decoded()->isComplete());
}
// The untuned copy is made as far as the decoded frames reach, chunk after
// chunk, and ends the same to the bit as one made once the whole sample is
// decoded; it never reads a frame that is still to be decoded (those are
// silence until then, so such a read would show in the comparison).
TEST(DecodedSample, TheUntunedCopyFollowsTheDecodingToTheSameOutputs)
{
    for (const int chunk : {1000, 4096})
    {
        SCOPED_TRACE(chunk);
        const auto copyOf = [](const DecodedSample& d) {
            const auto* u = d.untunedFor(48000.0);
            juce::AudioBuffer<float> out(u->getNumChannels(), u->getReadyFrames());
            for (int c = 0; c < out.getNumChannels(); ++c)
                out.copyFrom(c, 0, u->getChannel(c), out.getNumSamples());
            return out;
        };
        juce::AudioBuffer<float> scratch;
        Decoded after(2, 30000);
        while (after.decoded()->fill(chunk, scratch))
        {
        }
        while (after.decoded()->renderUntuned(48000.0, 8192))
        {
        }

        Decoded following(2, 30000);
        auto* d = following.decoded();
        const auto* u = d->untunedFor(48000.0);
        ASSERT_NE(u, nullptr);
        int steps = 0, readyWhileDecoding = 0;
        while (d->fill(chunk, scratch))
        {
            d->renderUntuned(48000.0, 8192);
            ++steps;
            if (d->isComplete())
                continue;
            readyWhileDecoding = u->getReadyFrames();
            // Every ready output's kernel lies on decoded frames.
            ASSERT_LE((double) u->getReadyFrames() * 44100.0 / 48000.0 + 3.0, (double) d->getLoadedFrames() + 1.0)
                << "step " << steps;
        }
        EXPECT_GT(readyWhileDecoding, 0) << "nothing was copied before the sample was whole";
        while (d->renderUntuned(48000.0, 8192))
        {
        }
        ASSERT_GE(u->getEndIndex(), 0);
        EXPECT_EQ(u->getEndIndex(), after.decoded()->untunedFor(48000.0)->getEndIndex());
        const auto a = copyOf(*after.decoded()), b = copyOf(*d);
        ASSERT_EQ(a.getNumSamples(), b.getNumSamples());
        for (int c = 0; c < a.getNumChannels(); ++c)
            for (int i = 0; i < a.getNumSamples(); ++i)
                ASSERT_EQ(a.getSample(c, i), b.getSample(c, i)) << c << " " << i;
        for (int j = 0; j < a.getNumSamples(); j += DecodedSample::checkpointSpacing)
            ASSERT_EQ(u->positionAt(j), after.decoded()->untunedFor(48000.0)->positionAt(j)) << j;
    }
}

// A voice that has caught up with the untuned copy takes its position from
// the copy's stored ones, on the audio thread, while the streaming thread
// goes on making the copy: what it reads must not be written again.
TEST(DecodedSample, PositionsOfTheUntunedCopyStayPutOnceReady)
{
    Decoded s(1, 40000, 48000.0);
    auto* d = s.decoded();
    juce::AudioBuffer<float> scratch;
    while (d->fill(4096, scratch))
    {
    }
    const auto* u = d->untunedFor(48000.0);
    ASSERT_NE(u, nullptr);
    EXPECT_FALSE(d->isFinishedFor(48000.0)) << "decoded, but its untuned copy is still to be made";
    ASSERT_TRUE(d->renderUntuned(48000.0, 8192));
    const int ready = u->getReadyFrames();
    ASSERT_EQ(ready % DecodedSample::checkpointSpacing, 0) << "the case where the next block starts on a stored position";

    std::atomic<bool> read{false};
    std::thread streaming([&] {
        while (! read.load(std::memory_order_relaxed))
            std::this_thread::yield();
        while (d->renderUntuned(48000.0, 8192))
        {
        }
    });
    const double p = u->positionAt(ready); // the audio thread, where the copy ran out
    read.store(true, std::memory_order_relaxed);
    streaming.join();
    EXPECT_EQ(u->positionAt(ready), p);
    EXPECT_GE(u->getEndIndex(), 0);
    EXPECT_TRUE(d->isFinishedFor(48000.0));
}
// Decoded samples and their untuned copies of the whole program share one
// memory budget. Past it a sample streams from its reader as a longer one
// does (to the same numbers, only with more work per hit), and what a freed
// sample held can be taken again.
TEST(DecodedSample, AllDecodedSamplesTogetherStayWithinTheirBudget)
{
    const auto before = DecodedSample::getReservedBytes();
    DecodedSample early(nullptr, 1, 1000, 44100.0);
    ASSERT_TRUE(early.isUsable());
    std::vector<std::unique_ptr<DecodedSample>> kept;
    for (const int frames : {(int) DecodedSample::maxSamples, 16384, 1024})
        for (;;)
        {
            auto d = std::make_unique<DecodedSample>(nullptr, 1, frames, 44100.0);
            if (! d->isUsable())
                break;
            kept.push_back(std::move(d));
            ASSERT_LE(DecodedSample::getReservedBytes(), DecodedSample::memoryBudget);
            ASSERT_LT(kept.size(), 100000u);
        }
    EXPECT_GE(kept.size(), (DecodedSample::memoryBudget - before) / (4 * DecodedSample::maxSamples) - 1);
    EXPECT_GT(DecodedSample::getReservedBytes(), DecodedSample::memoryBudget - 4096);

    early.addUntuned(48000.0);
    EXPECT_EQ(early.untunedFor(48000.0), nullptr) << "no room for the copy either: voices interpolate";
    {
        Fixture f;
        Decoded s(2, 20000, 48000.0, 0.4f);
        EXPECT_EQ(s.decoded(), nullptr);
        f.a.start(*s.buffer);
        serviceUntilIdle(f.a);
        EXPECT_EQ(f.a.getLoadedFrames(), 20000);
        EXPECT_TRUE(playsTheSample(f.a, *s.store)) << "streamed into the stream's own memory";
    }

    kept.erase(kept.begin());
    Decoded again(2, 20000, 48000.0, 0.4f);
    ASSERT_NE(again.decoded(), nullptr) << "a freed sample's share is free again";
    EXPECT_NE(again.decoded()->untunedFor(48000.0), nullptr);
    kept.clear();
    early.addUntuned(48000.0);
    EXPECT_NE(early.untunedFor(48000.0), nullptr);
}
} // namespace
