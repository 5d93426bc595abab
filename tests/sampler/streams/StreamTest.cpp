#include "sampler/samples/ResampledInternalBuffer.h"
#include "sampler/samples/StreamingThread.h"
#include "sampler/samples/ThreadedBuffer.h"

#include "FakeSamples.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <thread>

using TQ::Audio::Sampler::Stream;
using TQ::Audio::Sampler::StreamingThread;

namespace
{
using TQ::Test::FakeBuffer;
using TQ::Test::FakeSource;

void expectContent(const Stream& stream, const FakeSource& source, int frames)
{
    const auto& view = stream.getView();
    ASSERT_EQ(view.getNumChannels(), std::min(source.numChannels, 2));
    for (int c = 0; c < view.getNumChannels(); ++c)
        for (int i = 0; i < frames; ++i)
            ASSERT_EQ(view.getSample(c, i), source.value(c, i)) << "channel " << c << " frame " << i;
}

struct Fixture
{
    StreamingThread thread; // not running: the tests make its passes
    Stream stream{thread};
};

TEST(Stream, AShortSampleIsCompleteAtStart)
{
    Fixture f;
    FakeBuffer b(2, 1000, 4096);
    f.stream.start(b.origin());
    EXPECT_EQ(f.stream.getLoadedFrames(), 1000);
    expectContent(f.stream, *b.source, 1000);
    EXPECT_EQ(f.stream.refill(), 10);
    EXPECT_FALSE(f.stream.hasReader());
}

TEST(Stream, RefillsLoadOneHeadEachUpToTheExactLength)
{
    Fixture f;
    FakeBuffer b(2, 100000, 8192);
    f.stream.start(b.origin());
    std::vector<int> loaded{f.stream.getLoadedFrames()};
    while (f.stream.refill() == 1)
        loaded.push_back(f.stream.getLoadedFrames());
    ASSERT_EQ(loaded.size(), 13u);
    for (size_t i = 0; i + 1 < loaded.size(); ++i)
        EXPECT_EQ(loaded[i], 8192 * (int) (i + 1));
    EXPECT_EQ(loaded.back(), 100000);
    expectContent(f.stream, *b.source, 100000);
    EXPECT_FALSE(f.stream.hasReader()) << "the complete stream closed its reader";
}

TEST(Stream, LoadsOnlySoFarAheadOfWhatTheVoicePlays)
{
    Fixture f;
    FakeBuffer b(2, 400000, 4096); // 48 kHz: half a second is 24000 frames
    f.stream.start(b.origin());
    f.stream.setWantedFrames(1000);
    while (f.stream.refill() == 1)
    {
    }
    EXPECT_GE(f.stream.getLoadedFrames(), 1000 + 24000);
    EXPECT_LT(f.stream.getLoadedFrames(), 1000 + 24000 + 4096);
    EXPECT_TRUE(f.stream.hasReader()) << "not complete: the reader stays open";

    f.stream.setWantedFrames(100000);
    while (f.stream.refill() == 1)
    {
    }
    EXPECT_GE(f.stream.getLoadedFrames(), 124000);
    EXPECT_LT(f.stream.getLoadedFrames(), 124000 + 4096);

    f.stream.start(b.origin()); // a new start loads freely until its voice reports
    while (f.stream.refill() == 1)
    {
    }
    EXPECT_EQ(f.stream.getLoadedFrames(), 400000);
    expectContent(f.stream, *b.source, 400000);
}

// A sample streamed into the stream's own copy (one too long to keep decoded,
// DecodedSampleTest has the decoded ones, which open no reader per hit).
TEST(Stream, RestartKeepsTheOpenReaderAndAStopMakesANewOne)
{
    Fixture f;
    FakeBuffer b(1, 50000, 4096);
    f.stream.start(b.origin());
    f.stream.refill();
    f.stream.start(b.origin());
    EXPECT_EQ(f.stream.getLoadedFrames(), 4096);
    f.stream.refill();
    EXPECT_EQ(b.source->opens, 1);
    EXPECT_EQ(f.stream.getLoadedFrames(), 8192);

    f.stream.stop();
    f.stream.start(b.origin());
    f.stream.refill();
    EXPECT_EQ(b.source->opens, 2);
    expectContent(f.stream, *b.source, 8192);
}

TEST(Stream, AStoppedStreamClosesItsReaderOnTheNextPass)
{
    Fixture f;
    FakeBuffer b(2, 50000, 4096);
    f.stream.start(b.origin());
    f.stream.refill();
    f.stream.stop();
    EXPECT_TRUE(f.stream.hasReader());
    f.thread.servicePass();
    EXPECT_FALSE(f.stream.hasReader());
}

TEST(Stream, ALongSampleFitsWithoutGrowing)
{
    Fixture f;
    f.stream.setHostRate(48000.0);
    FakeBuffer b(2, 3'000'000, 4096, 96000.0);
    f.stream.start(b.origin());
    EXPECT_EQ(f.stream.getView().getNumSamples(), 3'000'000);
    EXPECT_EQ(f.stream.getResampledLength(), 1'500'000);
}

TEST(Stream, FramesThatFailToReadAreSilenceNotAnEarlierSample)
{
    Fixture f;
    FakeBuffer loud(2, 30000, 4096, 48000.0, 0.9f);
    f.stream.start(loud.origin());
    while (f.stream.refill() == 1)
    {
    }
    f.stream.stop();

    FakeBuffer broken(2, 30000, 4096, 48000.0, 0.2f);
    broken.source->unreadable = true;
    f.stream.start(broken.origin());
    while (f.stream.refill() == 1)
    {
    }
    EXPECT_EQ(f.stream.getLoadedFrames(), 30000);
    expectContent(f.stream, *broken.source, 4096);
    for (int c = 0; c < 2; ++c)
        for (int i = 4096; i < 30000; ++i)
            ASSERT_EQ(f.stream.getView().getSample(c, i), 0.0f) << c << " " << i;
}

TEST(Stream, OnlyWhatTheHeadHoldsCountsAsLoaded)
{
    Fixture f;
    FakeBuffer stale(2, 20000, 4096, 48000.0, 0.7f);
    f.stream.start(stale.origin());
    f.stream.stop();

    FakeBuffer b(2, 20000, 4096);
    auto o = b.origin();
    o.headLength = 1000; // an older, shorter head than headFrames says
    o.headChannels = 1;  // and one channel short
    f.stream.start(o);
    EXPECT_EQ(f.stream.getLoadedFrames(), 1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(f.stream.getView().getSample(1, i), 0.0f);
}

TEST(Stream, AnUnpreparedBufferNeverLoads)
{
    Fixture f;
    FakeBuffer b(2, 20000, 0);
    f.stream.start(b.origin());
    EXPECT_TRUE(f.stream.isCurrent());
    EXPECT_EQ(f.stream.getLoadedFrames(), 0);
    EXPECT_EQ(f.stream.refill(), 10);
}

TEST(Stream, TheReaderKeepsItsSourceAlive)
{
    Fixture f;
    bool destroyed = false;
    {
        FakeBuffer b(2, 50000, 4096);
        b.source->destroyed = &destroyed;
        f.stream.start(b.origin());
        f.stream.refill();
        f.stream.stop();
    }
    EXPECT_FALSE(destroyed) << "the open reader still holds it";
    f.thread.servicePass();
    EXPECT_TRUE(destroyed);
}

TEST(Stream, AnIdleStreamStaysSmallAndGivesBackWhatItWrote)
{
    Fixture f;
    // What a stream keeps at most: its head, once a head was copied into it.
    const auto kept = (size_t) 2 * Stream::touchedFrames * sizeof(float) + 2 * 4096;
    EXPECT_LE(f.stream.getMemory().residentBytes(), kept);

    FakeBuffer b(2, 400000, 65536);
    f.stream.start(b.origin());
    while (f.stream.refill() == 1)
    {
    }
    EXPECT_GE(f.stream.getMemory().residentBytes(), (size_t) 2 * 400000 * sizeof(float));
    f.stream.stop();
    for (int i = 0; i < Stream::idlePassesBeforeRelease; ++i)
        f.stream.service();
    EXPECT_LE(f.stream.getMemory().residentBytes(), kept);

    // What was given back reads as silence again, and the stream still plays.
    for (int i = Stream::touchedFrames; i < 400000; i += 777)
        ASSERT_EQ(f.stream.getMemory().getChannel(1)[i], 0.0f);
    f.stream.start(b.origin());
    while (f.stream.refill() == 1)
    {
    }
    expectContent(f.stream, *b.source, 400000);
}

// The thread may sleep long between passes: a stream that the last pass
// found playing stopped at some time in between, so its idle count starts
// with the pass that finds it stopped, not with the time slept.
TEST(Stream, IdleTimeCountsFromThePassThatFindsTheStreamStopped)
{
    Fixture f;
    const auto kept = (size_t) 2 * Stream::touchedFrames * sizeof(float) + 2 * 4096;
    FakeBuffer b(2, 400000, 65536);
    f.stream.start(b.origin());
    while (f.stream.refill() == 1)
    {
    }
    EXPECT_EQ(f.stream.service(), Stream::Service::idle) << "complete and playing: nothing to do";
    EXPECT_EQ(f.stream.getIdlePassesLeft(), 0);
    f.stream.stop();

    EXPECT_EQ(f.stream.service(Stream::idlePassesBeforeRelease), Stream::Service::countingIdle);
    EXPECT_EQ(f.stream.getIdlePassesLeft(), Stream::idlePassesBeforeRelease - 1);
    EXPECT_GE(f.stream.getMemory().residentBytes(), (size_t) 2 * 400000 * sizeof(float));

    EXPECT_EQ(f.stream.service(Stream::idlePassesBeforeRelease - 1), Stream::Service::idle);
    EXPECT_EQ(f.stream.getIdlePassesLeft(), 0);
    EXPECT_LE(f.stream.getMemory().residentBytes(), kept);
}

// What the thread sleeps for while idle streams count: the fewest passes any
// of them has left, until none counts.
TEST(StreamingThread, APassTellsWhenTheFirstIdleStreamIsDue)
{
    constexpr int release = Stream::idlePassesBeforeRelease;
    StreamingThread thread;
    Stream a(thread), b(thread);
    auto r = thread.servicePass(1000);
    EXPECT_TRUE(r.countingIdle);
    EXPECT_EQ(r.idlePassesLeft, release - 1000);

    FakeBuffer sample(2, 1000, 4096);
    a.start(sample.origin());
    r = thread.servicePass(); // a plays; b has counted 1001
    EXPECT_EQ(r.idlePassesLeft, release - 1001);
    a.stop();

    r = thread.servicePass(500); // a: its first idle pass; b: 1501
    EXPECT_EQ(r.idlePassesLeft, release - 1501);
    r = thread.servicePass(release - 1501); // b gives its memory back; a has counted 1 + that
    EXPECT_TRUE(r.countingIdle);
    EXPECT_EQ(r.idlePassesLeft, release - 1 - (release - 1501));
    r = thread.servicePass(r.idlePassesLeft);
    EXPECT_FALSE(r.countingIdle);
    EXPECT_EQ(a.getIdlePassesLeft(), 0);
    EXPECT_EQ(b.getIdlePassesLeft(), 0);
}

TEST(StreamingThread, LoadsPlayingStreamsInTheBackground)
{
    StreamingThread thread;
    Stream a(thread), b(thread);
    EXPECT_EQ(thread.getNumStreams(), 2);
    FakeBuffer sample(2, 200000, 4096);
    thread.startThread(juce::Thread::Priority::high);
    a.start(sample.origin());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (a.getLoadedFrames() < 200000 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(a.getLoadedFrames(), 200000);
    EXPECT_EQ(b.getLoadedFrames(), 0);
    thread.stop();
    a.stop();
    expectContent(a, *sample.source, 200000);
}

TEST(StreamingThread, SleepsUntilAStartOrAVoiceThatNeedsMoreWakesIt)
{
    StreamingThread thread;
    Stream stream(thread);
    stream.setHostRate(48000.0);
    // Idle long enough to have given its memory back: nothing counts down.
    EXPECT_EQ(stream.service(Stream::idlePassesBeforeRelease), Stream::Service::idle);
    thread.startThread(juce::Thread::Priority::high);

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    auto passes = thread.getPasses();
    for (;;)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto now = thread.getPasses();
        if ((now == passes && now > 0) || std::chrono::steady_clock::now() > until)
            break;
        passes = now;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(thread.getPasses(), passes) << "nothing to do, yet the thread polls";

    // The voice plays on another thread, as the audio thread does: it starts
    // the stream, then asks for more as it goes, and each request past what
    // the read-ahead holds must wake the sleeping thread, or it would wait
    // for ever.
    FakeBuffer sample(2, 400000, 4096, 48000.0);
    bool loadedInTime = true;
    std::thread voice(
        [&]
        {
            stream.start(sample.origin());
            for (std::int64_t wanted = 4096; wanted <= 400000 && loadedInTime; wanted += 4096)
            {
                stream.setWantedFrames(wanted);
                while (stream.getLoadedFrames() < wanted)
                {
                    if (std::chrono::steady_clock::now() > until + std::chrono::seconds(10))
                    {
                        loadedInTime = false;
                        break;
                    }
                    std::this_thread::yield();
                }
            }
        });
    voice.join();
    EXPECT_TRUE(loadedInTime);
    thread.stop();
    EXPECT_EQ(stream.getLoadedFrames(), 400000);
    stream.stop();
    expectContent(stream, *sample.source, 400000);
}

TEST(StreamingThread, AnOfflinePieceWaitsOnlyForAStreamThatLacksWhatItReads)
{
    StreamingThread thread; // not running yet: a wait that is needed fails
    Stream stream(thread);
    stream.setHostRate(48000.0);
    FakeBuffer sample(2, 100000, 8192, 48000.0, 0.25f);
    EXPECT_TRUE(thread.waitForNextPiece(512, 1000)) << "nothing plays";

    stream.start(sample.origin());
    EXPECT_FALSE(thread.waitForNextPiece(512, 1000)) << "a voice that has not said what it wants waits";
    // The head holds the next piece even three octaves up: no wait.
    stream.setWantedFrames(1000);
    EXPECT_TRUE(thread.waitForNextPiece(512, 1000));
    EXPECT_EQ(stream.getLoadedFrames(), 8192);

    // Near the end of the head: only a running thread's passes let it go on.
    stream.setWantedFrames(8000);
    EXPECT_TRUE(stream.lacksFramesFor(512));
    EXPECT_FALSE(thread.waitForNextPiece(512, 1000));
    thread.startThread(juce::Thread::Priority::high);
    EXPECT_TRUE(thread.waitForNextPiece(512, 5000));
    EXPECT_FALSE(stream.lacksFramesFor(512));
    thread.stop();
    stream.stop();
    EXPECT_FALSE(stream.lacksFramesFor(512)) << "a stopped stream lacks nothing";
}

TEST(StreamingThread, AStreamNeverShowsFramesOfAnotherSample)
{
    // The voice side starts and stops two samples in turn while the thread
    // loads; every frame below loadedFrames must belong to the current one.
    // (The schedules below make the interleavings that matter happen for sure.)
    StreamingThread thread;
    Stream stream(thread);
    FakeBuffer first(2, 60000, 4096, 48000.0, 0.25f);
    FakeBuffer second(2, 90000, 4096, 48000.0, -0.5f);
    thread.startThread(juce::Thread::Priority::high);

    // At least 300 ms and 60 looks, so that a loaded machine still gets its looks.
    int checked = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::steady_clock::now() - start; };
    for (int round = 0; (elapsed() < std::chrono::milliseconds(300) || checked < 60) && elapsed() < std::chrono::seconds(10);
         ++round)
    {
        const auto& b = round % 2 == 0 ? first : second;
        stream.start(b.origin());
        for (int look = 0; look < 20; ++look)
        {
            const int loaded = stream.getLoadedFrames();
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < loaded; i += 97)
                    ASSERT_EQ(stream.getView().getSample(c, i), b.source->value(c, i)) << "round " << round;
            ++checked;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        if (round % 3 == 0)
            stream.stop();
    }
    thread.stop();
    EXPECT_GE(checked, 60);
}

// Plays the voice's and the thread's steps on this one thread, so that each
// interleaving a schedule names happens exactly. Steps: "A" and "B" start that
// sample, "S" stops, "r" is one pass of the thread; "r<X" is a pass during
// which the voice does X while the reader opens, "r>X" while a chunk is read.
struct Schedule
{
    FakeBuffer& a;
    FakeBuffer& b;
    StreamingThread thread; // not running
    Stream stream{thread};
    const FakeBuffer* playing = nullptr;
    std::string done;

    void voice(char step)
    {
        if (step == 'S')
        {
            stream.stop();
            playing = nullptr;
            return;
        }
        playing = step == 'A' ? &a : &b;
        stream.start(playing->origin());
    }

    testing::AssertionResult onlyCurrentFrames() const
    {
        if (playing == nullptr)
            return testing::AssertionSuccess();
        // Wrong frames come a chunk (thousands of frames) at a time.
        const int loaded = stream.getLoadedFrames();
        for (int c = 0; c < 2; ++c)
            for (int i = loaded - 1; i >= 0; i -= 97)
                if (stream.getView().getSample(c, i) != playing->source->value(c, i))
                    return testing::AssertionFailure() << "after \"" << done << "\": channel " << c << " frame " << i
                                                       << " of " << loaded << " loaded is another sample's or silence";
        return testing::AssertionSuccess();
    }

    // Runs the steps from a stopped stream whose reader is closed.
    testing::AssertionResult run(const std::string& steps)
    {
        stream.stop();
        thread.servicePass();
        playing = nullptr;
        done.clear();
        std::istringstream in(steps);
        for (std::string step; in >> step;)
        {
            done += (done.empty() ? "" : " ") + step;
            if (step[0] != 'r')
                voice(step[0]);
            else
            {
                if (step.size() == 3)
                {
                    const auto hook = [&](FakeSource& s) -> std::function<void()>& { return step[1] == '<' ? s.onOpen : s.onRead; };
                    const char during = step[2];
                    hook(*a.source) = hook(*b.source) = [this, during] { voice(during); };
                }
                thread.servicePass();
                a.source->onOpen = b.source->onOpen = a.source->onRead = b.source->onRead = nullptr;
            }
            if (auto r = onlyCurrentFrames(); ! r)
                return r;
        }
        return testing::AssertionSuccess();
    }
};

TEST(Stream, RestartsAndStopsAcrossARefillNeverShowAnotherSample)
{
    const char* cases[] = {
        "A r r r A r r",       // restarted after it loaded completely (its reader closed)
        "A r r r B A r r",     // back to it before the thread passes
        "A r>B r r",           // a chunk read for A lands after B's start
        "A r<B r r",           // a reader opened for A while B starts
        "A r r>S A r r",       // stopped and restarted while a chunk is read
        "A r S A r r",         // a stop makes the same buffer open anew
        "A r>A r r",           // restarted on itself while a chunk is read
        "B r r<A r>B r r r r", // back and forth while the reader opens and reads
    };
    FakeBuffer a(2, 10000, 4096, 48000.0, 0.25f); // complete after two refills
    FakeBuffer b(2, 14000, 4096, 48000.0, -0.5f);
    Schedule s{a, b};
    for (const char* steps : cases)
        EXPECT_TRUE(s.run(steps)) << steps;

    // And many schedules made at random (always the same ones).
    const char* steps[] = {"A", "B", "S", "r", "r", "r", "r<A", "r<B", "r<S", "r>A", "r>B", "r>S"};
    std::mt19937 random(10);
    for (int n = 0; n < 2000; ++n)
    {
        std::string schedule;
        for (int i = 0; i < 16; ++i)
            schedule += std::string(steps[random() % std::size(steps)]) + " ";
        ASSERT_TRUE(s.run(schedule));
    }
}
} // namespace

namespace
{
using TQ::Audio::Sampler::ResampledInternalBuffer;
using TQ::Audio::Sampler::ThreadedBuffer;
namespace Source = TQ::Audio::Sampler::Source;

struct WatchedStore : Source::StoredBuffer
{
    using StoredBuffer::StoredBuffer;
    ~WatchedStore() override
    {
        if (destroyed != nullptr)
            *destroyed = true;
    }
    bool* destroyed = nullptr;
};

juce::AudioBuffer<float> ramp(int channels, int frames)
{
    juce::AudioBuffer<float> a(channels, frames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            a.setSample(c, i, (float) ((i * 7 + c * 3) % 101) / 101.0f);
    return a;
}

TEST(Stream, PlaysAThreadedBufferFromItsHeadAndSource)
{
    Fixture f;
    const auto audio = ramp(2, 30000);
    bool destroyed = false;
    {
        auto store = std::make_shared<WatchedStore>(audio, 48000.0);
        store->destroyed = &destroyed;
        ThreadedBuffer buffer(store);
        store.reset();
        buffer.update(512, 48000.0);
        ASSERT_EQ(buffer.headFrames.load(), 4096);

        f.stream.start(buffer);
        EXPECT_EQ(f.stream.getLoadedFrames(), 4096);
        EXPECT_EQ(f.stream.getLengthFrames(), 30000);
        f.stream.refill();
        f.stream.stop();
    }
    EXPECT_FALSE(destroyed) << "the stream's reader keeps the source after the buffer is gone";
    f.thread.servicePass();
    EXPECT_TRUE(destroyed);

    auto store = std::make_shared<Source::StoredBuffer>(audio, 48000.0);
    ThreadedBuffer buffer(store);
    buffer.update(512, 48000.0);
    f.stream.start(buffer);
    while (f.stream.refill() == 1)
    {
    }
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 30000; ++i)
            ASSERT_EQ(f.stream.getView().getSample(c, i), audio.getSample(c, i));
}

TEST(Stream, OnlyAThreadedBufferStreams)
{
    Fixture f;
    ResampledInternalBuffer internal(std::make_shared<Source::StoredBuffer>(ramp(1, 100), 48000.0));
    f.stream.start(internal);
    EXPECT_FALSE(f.stream.isCurrent());

    ThreadedBuffer unprepared(std::make_shared<Source::StoredBuffer>(ramp(1, 100), 48000.0));
    f.stream.start(unprepared);
    EXPECT_TRUE(f.stream.isCurrent());
    EXPECT_EQ(f.stream.getLoadedFrames(), 0) << "nothing published, nothing to play";
    EXPECT_EQ(f.stream.getLengthFrames(), 0);
}
} // namespace

namespace
{
using TQ::Audio::Sampler::ZeroPagedBuffer;

TEST(ZeroPagedBuffer, MakingFramesResidentKeepsWhatTheyHold)
{
    const auto page = ZeroPagedBuffer::framesPerPage();
    ZeroPagedBuffer memory(2, 64 * page);
    ASSERT_EQ(memory.residentBytes(), 0u);
    memory.getChannel(1)[page + 5] = 0.25f;

    ASSERT_TRUE(memory.populate(4 * page));
    EXPECT_GE(memory.residentBytes(), (size_t) 2 * 4 * page * sizeof(float));
    memory.touch(2 * page, 10 * page);
    EXPECT_GE(memory.residentBytes(), (size_t) 2 * 6 * page * sizeof(float));
    EXPECT_EQ(memory.getChannel(1)[page + 5], 0.25f);
    EXPECT_EQ(memory.getChannel(0)[10 * page], 0.0f);
    EXPECT_LT(memory.residentBytes(), (size_t) 2 * 16 * page * sizeof(float)) << "only the frames asked for";
}

// A ThreadedBuffer over a sample too long to be kept decoded for every voice.
std::unique_ptr<ThreadedBuffer> preparedBuffer(int frames)
{
    auto buffer = std::make_unique<ThreadedBuffer>(std::make_shared<Source::StoredBuffer>(ramp(1, frames), 48000.0));
    buffer->update(512, 48000.0);
    return buffer;
}

TEST(StreamHeads, StayUntouchedUntilASampleThatStreamsIsPrepared)
{
    if (StreamingThread::areStreamHeadsWanted())
        GTEST_SKIP() << "needs a process in which no sample has streamed yet";
    StreamingThread thread;
    Stream first(thread), second(thread);

    const auto decoded = preparedBuffer(1000);
    ASSERT_NE(decoded->getDecoded(), nullptr);
    for (const Stream* s : {&first, &second})
    {
        EXPECT_FALSE(s->isHeadResident());
        EXPECT_EQ(s->getMemory().residentBytes(), 0u);
    }

    const auto streamed = preparedBuffer((int) TQ::Audio::Sampler::DecodedSample::maxSamples + 1);
    ASSERT_EQ(streamed->getDecoded(), nullptr);
    ASSERT_GT(streamed->headFrames.load(), 0);
    const auto head = (size_t) 2 * Stream::touchedFrames * sizeof(float);
    Stream later(thread);
    for (const Stream* s : {&first, &second, &later})
    {
        EXPECT_TRUE(s->isHeadResident());
        EXPECT_GE(s->getMemory().residentBytes(), head);
    }
}

TEST(StreamHeads, BecomeResidentWhileTheStreamPlaysWithoutChangingWhatItPlays)
{
    Fixture f;
    FakeBuffer b(2, 3000, 4096);
    std::atomic<bool> done{false};
    std::thread preparing(
        [&]
        {
            f.stream.makeHeadResident();
            done.store(true);
        });
    while (!done.load())
    {
        f.stream.start(b.origin());
        f.stream.stop();
    }
    preparing.join();
    f.stream.start(b.origin());
    EXPECT_TRUE(f.stream.isHeadResident());
    expectContent(f.stream, *b.source, 3000);
}
} // namespace
