// A playable buffer prepared from two threads at once (the host's prepare
// thread and the message thread) while the audio thread reads it: every view
// the reader gets must be one whole published audio buffer.

#include "../samples/SampleTestSources.h"

#include "sampler/filters/Resampler.h"
#include "sampler/samples/ResampledInternalBuffer.h"
#include "sampler/samples/ThreadedBuffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace TQ::Audio::Sampler;

namespace
{
// Polls the buffer on its own thread from construction to destruction and counts the views that
// the check rejects. The buffer, and whatever the check captures by reference, must outlive it.
struct Reader
{
    template <class Check>
    Reader(ResampledBuffer& buffer, Check check)
        : thread(
              [this, &buffer, check]
              {
                  while (!done.load())
                  {
                      if (!check(buffer.getCurrent()))
                          ++bad;
                      ++reads;
                  }
              })
    {
    }
    // The flag has to be set before the join, or the loop would not end.
    ~Reader()
    {
        done = true;
        thread.join();
    }

    std::atomic<bool> done{false};
    std::atomic<int> bad{0}, reads{0};
    // Declared last so that the flag and counters are initialised before the thread that uses them
    // starts.
    std::thread thread;
};

// Returns once both writers have finished. The threads get copies of update, so it must capture
// the buffer by reference for both to work on the same one.
template <class Update> void runWriters(int rounds, Update update)
{
    std::vector<std::thread> writers;
    for (int w = 0; w < 2; ++w)
        writers.emplace_back(
            [=]
            {
                for (int i = 0; i < rounds; ++i)
                    update(w, i);
            });
    for (auto& t : writers)
        t.join();
}
} // namespace

TEST(PlayableBufferRing, HeadsPublishedFromTwoThreadsAreReadWhole)
{
    auto source = std::make_shared<Source::StoredBuffer>(TQ::Test::makeRamp(2, 100000, 1.0f), 48000.0);
    ThreadedBuffer buffer(source);
    {
        Reader reader(buffer,
                      [](const AudioView& v)
                      {
                          if (v.numFrames == 0)
                              return v.numChannels == 0;
                          if (v.numFrames != 4096 && v.numFrames != 8192 && v.numFrames != 16384)
                              return false;
                          // In the ramp, channel 0 holds the frame index and channel 1 the index
                          // plus 0.5, so a misplaced or mixed head shows up in these spot checks.
                          for (int i : {0, 1, v.numFrames / 2, v.numFrames - 1})
                              if (v.getChannel(0)[i] != float(i) || v.getChannel(1)[i] != float(i) + 0.5f)
                                  return false;
                          return true;
                      });
        const int blocks[] = {512, 8192, 16384};
        // Adding w makes the writers differ at the same i: at i = 0 one asks for 512 and the other
        // for 8192.
        runWriters(400, [&](int w, int i) { buffer.update(blocks[(i + w) % 3], 48000.0); });
        // The writers may finish before the reader has run much, so wait for a minimum number of
        // reads.
        while (reader.reads.load() < 100)
            std::this_thread::yield();
        EXPECT_EQ(reader.bad.load(), 0);
    }
    EXPECT_GT(buffer.headFrames.load(), 0);
}

TEST(PlayableBufferRing, ResamplingJobsAndSilenceFromTwoThreads)
{
    constexpr int length = 3000;
    auto source = std::make_shared<Source::StoredBuffer>(TQ::Test::makeRamp(1, length, 1.0e4f), 48000.0);
    ResampledInternalBuffer buffer(source);
    // About 3000 * 44100 / 48000 = 2756 frames; a view must have this length or the source's.
    const int at44 = TQ::Audio::Filters::resampledLength(length, 48000.0, 44100.0);
    {
        Reader reader(buffer,
                      [&](const AudioView& v)
                      {
                          if (v.numFrames == 0)
                              return v.numChannels == 0;
                          if (v.numChannels != 1 || (v.numFrames != length && v.numFrames != at44))
                              return false;
                          // Resampled values aren't predicted here, so the last frame is just
                          // required to be finite; reading it also touches the far end of the
                          // view.
                          const float last = v.getChannel(0)[v.numFrames - 1];
                          return std::isfinite(last);
                      });
        const double rates[] = {44100.0, 48000.0};
        runWriters(60, [&](int w, int i) { buffer.update(256, rates[(i + w) % 2]); });
        while (reader.reads.load() < 100)
            std::this_thread::yield();
        EXPECT_EQ(reader.bad.load(), 0);
    }
}
