// Playable buffers: what they publish for a host rate and block size, when
// they publish again, and the silence that stands in for missing audio.

#include "SampleTestSources.h"

#include "sampler/filters/Resampler.h"
#include "sampler/samples/ResampledInternalBuffer.h"
#include "sampler/samples/SilentBuffer.h"
#include "sampler/samples/ThreadedBuffer.h"

#include "foundation/threads/Threads.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace TQ::Audio::Sampler;
using TQ::Test::makeRamp;
using TQ::Test::ShapeOnlySource;

namespace
{
// Drives ThreadedBuffer and ResampledInternalBuffer through update(block size, host rate) and
// checks the view getCurrent() then returns, along with the rate, head length and write index.
// Sources are either a ramp held in memory or a ShapeOnlySource, which is given a length and a
// rate and counts the readers made from it. Tests of the internal buffer either pass false as its
// second argument and read the audio straight after update(), or leave it out and deal with a job
// on the shared thread pool. The last test covers the shared block of zeros behind
// getSilentBuffer().
std::shared_ptr<Source::StoredBuffer> storedRamp(int channels, int frames, double rate)
{
    return std::make_shared<Source::StoredBuffer>(makeRamp(channels, frames), rate);
}

// Compares exactly with zero. A view without channels or frames also counts as silent, so the
// tests check the shape separately.
bool isSilent(const AudioView& view)
{
    for (int c = 0; c < view.numChannels; ++c)
        for (int i = 0; i < view.numFrames; ++i)
            if (view.getChannel(c)[i] != 0.0f)
                return false;
    return true;
}
} // namespace

TEST(PlayableBuffer, NewBufferPublishesNothingYet)
{
    ThreadedBuffer threaded(storedRamp(1, 100, 44100));
    ResampledInternalBuffer internal(storedRamp(1, 100, 44100));
    for (ResampledBuffer* b : {(ResampledBuffer*) &threaded, (ResampledBuffer*) &internal})
    {
        const auto view = b->getCurrent();
        EXPECT_EQ(view.numChannels, 0);
        EXPECT_EQ(view.numFrames, 0);
        EXPECT_EQ(b->sampleRate.load(), ResampledBuffer::unprepared);
    }
}

TEST(PlayableBuffer, HeadLengths)
{
    struct Case
    {
        int length;
        double sourceRate, hostRate;
        int block;
        int head;
    };
    // The head is one block counted in source frames, raised to at least 4096 and to a power of
    // two, then cut to the source's length. In the first row 512 x 44100 / 48000 is about 470,
    // raised to 4096 and cut to 1000. A block of exactly 8192 stays 8192, and an empty source has
    // no head despite the floor.
    const Case cases[] = {
        {1000, 44100, 48000, 512, 1000},        // shorter than any head: all of it
        {100000, 96000, 48000, 4096, 8192},     // one block eats 8192 source frames
        {10000000, 192000, 44100, 4096, 32768}, // 17832 frames a block, next power of two
        {1000000, 48000, 48000, 3, 4096},       // tiny blocks still get the 4096 floor
        {1000000, 48000, 48000, 8192, 8192},    //
        {0, 48000, 48000, 512, 0},              //
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.length << " @ " << c.sourceRate << " -> " << c.hostRate << ", "
                                        << c.block);
        EXPECT_EQ(ThreadedBuffer::headLength(c.length, c.sourceRate, c.hostRate, c.block), c.head);

        // The static formula and a real buffer must agree: after one update() both the stored head
        // length and the published view have the computed size.
        auto source = std::make_shared<ShapeOnlySource>(c.length, c.sourceRate);
        ThreadedBuffer buffer(source);
        buffer.update(c.block, c.hostRate);
        EXPECT_EQ(buffer.headFrames.load(), c.head);
        EXPECT_EQ(buffer.getCurrent().numFrames, c.head);
    }
}

TEST(PlayableBuffer, ThreadedBufferPublishesTheHeadOnceForTheSameSettings)
{
    ThreadedBuffer buffer(storedRamp(2, 1000, 44100));
    buffer.update(512, 48000);
    const auto view = buffer.getCurrent();
    ASSERT_EQ(view.numChannels, 2);
    ASSERT_EQ(view.numFrames, 1000);
    EXPECT_FLOAT_EQ(view.getChannel(1)[999], (999.0f + 0.5f) / 1.0e7f);
    // The write index moves with each publish, so an unchanged index shows that nothing new was
    // published.
    const int written = buffer.getWriteIndex();

    buffer.update(512, 48000); // same values: nothing to do
    EXPECT_EQ(buffer.getWriteIndex(), written);
    // 1024 host frames need about 941 source frames, still under the 4096 floor, and the source
    // ends at 1000 anyway. The head stays the same, yet the new block size must be stored.
    buffer.update(1024, 48000); // new block size, same head: no publish either
    EXPECT_EQ(buffer.getWriteIndex(), written);
    EXPECT_EQ(buffer.maxBlockSize.load(), 1024);
}

TEST(PlayableBuffer, UpdateWithoutAPositiveRateLeavesTheBufferUnprepared)
{
    auto source = std::make_shared<ShapeOnlySource>(5000, 44100);
    ThreadedBuffer buffer(source);
    // NaN is in the list because it fails every ordered comparison, so a plain "rate <= 0" check
    // would let it through.
    for (double rate : {0.0, -1.0, std::nan("")})
        buffer.update(512, rate);
    EXPECT_EQ(buffer.sampleRate.load(), ResampledBuffer::unprepared);
    EXPECT_EQ(source->readersMade.load(), 0);

    // The first usable rate makes the one reader; repeating the same settings must not make a
    // second.
    buffer.update(512, 44100);
    buffer.update(512, 44100);
    EXPECT_EQ(source->readersMade.load(), 1);
}

TEST(PlayableBuffer, SourceThatDoesNotOpenIsReleased)
{
    auto closed = std::make_shared<ShapeOnlySource>(300, 0.0, 2); // no rate: does not open
    ThreadedBuffer threaded(closed);
    threaded.update(512, 48000);
    EXPECT_EQ(threaded.getCurrent().numFrames, 0);
    EXPECT_EQ(threaded.headFrames.load(), 0);

    ResampledInternalBuffer internal(closed);
    internal.update(512, 48000);
    const auto view = internal.getCurrent();
    EXPECT_EQ(view.numChannels, 2); // silence of the source's shape
    EXPECT_EQ(view.numFrames, 300);
    EXPECT_TRUE(isSilent(view));

    // A null source has no shape to imitate, so not even silence is published.
    ResampledInternalBuffer none(nullptr);
    none.update(512, 48000);
    EXPECT_EQ(none.getCurrent().numChannels, 0);
    EXPECT_EQ(closed->readersMade.load(), 0);
}

TEST(PlayableBuffer, InternalBufferCopiesAtTheSameRateAndResamplesOtherwise)
{
    auto source = storedRamp(2, 2000, 44100);
    // With false the audio is ready when update() returns, so the test needs no waiting.
    ResampledInternalBuffer same(source, false);
    same.update(256, 44100);
    auto view = same.getCurrent();
    ASSERT_EQ(view.numFrames, 2000);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(view.getChannel(c)[i], source->audio.getSample(c, i));

    ResampledInternalBuffer other(source, false);
    other.update(256, 48000);
    view = other.getCurrent();
    // The same resampler computes the expected audio, so exact equality is fair. 2000 frames at
    // 44100 Hz become about 2177 at 48000 Hz.
    juce::AudioBuffer<float> expected;
    TQ::Audio::Filters::resample(source->audio, expected, 44100, 48000);
    ASSERT_EQ(view.numFrames, TQ::Audio::Filters::resampledLength(2000, 44100, 48000));
    ASSERT_EQ(view.numFrames, expected.getNumSamples());
    for (int i = 0; i < view.numFrames; i += 97)
        EXPECT_EQ(view.getChannel(1)[i], expected.getSample(1, i));
}

TEST(PlayableBuffer, InternalBufferPublishesSilenceFirstThenTheAudio)
{
    auto source = storedRamp(1, 50000, 48000);
    ResampledInternalBuffer buffer(source);
    const int before = buffer.getWriteIndex();

    // Hold the pool job off until the silence has been seen.
    juce::WaitableEvent go(true);
    TQ::Threads::getPool().addJob([&] { go.wait(5000); });
    // Every pool thread needs a blocker: one job is queued above and the loop starts at 1, so four
    // threads get 1 + 3 jobs. The event is manual-reset, so a single signal() frees them all.
    auto blockers = TQ::Threads::getPool().getNumThreads();
    for (int i = 1; i < blockers; ++i)
        TQ::Threads::getPool().addJob([&] { go.wait(5000); });

    buffer.update(512, 44100);
    auto view = buffer.getCurrent();
    EXPECT_EQ(view.numChannels, 1);
    EXPECT_EQ(view.numFrames, 50000);
    EXPECT_TRUE(isSilent(view));
    // Exactly one publish so far. The index runs from 0 to 4 and wraps, so 4 is followed by 0.
    EXPECT_EQ(buffer.getWriteIndex(), (before + 1) % 5);

    go.signal();
    // The silence has the source's 50000 frames, while the audio has about 45938 (50000 x 44100 /
    // 48000). The change of length therefore shows that the audio has replaced it.
    const int expectedFrames = TQ::Audio::Filters::resampledLength(50000, 48000, 44100);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return buffer.getCurrent().numFrames == expectedFrames; }));
    view = buffer.getCurrent();
    EXPECT_FALSE(isSilent(view));
}

TEST(PlayableBuffer, DestroyingAnInternalBufferWaitsForItsJob)
{
    for (int i = 0; i < 20; ++i)
    {
        auto buffer = std::make_unique<ResampledInternalBuffer>(storedRamp(2, 20000, 48000));
        // The rates 44100 to 44119 all differ from the source's 48000, so each round has
        // resampling to do when the buffer is destroyed.
        buffer->update(128, 44100 + i);
        buffer.reset(); // must neither crash nor leave a job running on a dead object
    }
    SUCCEED();
}

TEST(SilentBuffer, ViewsOfOneBlockUpToItsSize)
{
    auto a = getSilentBuffer(2, 1000);
    auto b = getSilentBuffer(1, -1);
    EXPECT_EQ(b.getNumSamples(), silentBufferFrames);
    EXPECT_EQ(a.getReadPointer(0), b.getReadPointer(0)); // the same shared zeros
    EXPECT_EQ(a.getNumChannels(), 2);

    // One frame more than the shared block holds, so this buffer needs memory of its own; its last
    // frame is read to show that it is zeroed to the end.
    auto own = getSilentBuffer(2, silentBufferFrames + 1);
    EXPECT_NE(own.getReadPointer(0), a.getReadPointer(0));
    EXPECT_EQ(own.getNumSamples(), silentBufferFrames + 1);
    EXPECT_EQ(own.getSample(1, silentBufferFrames), 0.0f);

    // Two channels came from the shared block, but a third does not fit, however few frames are
    // asked for.
    auto three = getSilentBuffer(3, 10);
    EXPECT_NE(three.getReadPointer(0), a.getReadPointer(0));
    EXPECT_EQ(three.getMagnitude(0, 10), 0.0f);

    EXPECT_EQ(b.getMagnitude(0, 0, silentBufferFrames), 0.0f);
}
