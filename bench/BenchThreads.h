#pragma once

// What the benchmarks time threads with: a thread's own CPU time, and an
// audio thread that plays a processor's blocks at the pace of the audio
// while the message thread is measured.

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace TQ::Bench
{
// The calling thread's own CPU time, in seconds.
inline double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1e-9;
}

// Blocks of 512 samples at 44.1 kHz on a thread of its own, from the
// constructor until stop() or the destructor.
class PacedAudio
{
public:
    explicit PacedAudio(juce::AudioProcessor& processor)
        : thread(
              [this, &processor]
              {
                  juce::AudioBuffer<float> buffer(processor.getTotalNumOutputChannels(), 512);
                  juce::MidiBuffer midi;
                  auto next = std::chrono::steady_clock::now();
                  while (running)
                  {
                      buffer.clear();
                      midi.clear();
                      processor.processBlock(buffer, midi);
                      next += std::chrono::microseconds(11610);
                      std::this_thread::sleep_until(next);
                  }
              })
    {
    }
    ~PacedAudio() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    PacedAudio(const PacedAudio&) = delete;
    PacedAudio& operator=(const PacedAudio&) = delete;

private:
    std::atomic<bool> running{true};
    std::thread thread;
};
} // namespace TQ::Bench
