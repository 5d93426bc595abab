// The pad list crossing to the audio thread while two threads write: one
// changes the live pads and publishes through the sampler state's listener
// (the message thread), one prepares for the host (the host's prepare
// thread). Every snapshot the reader takes must be one whole publish.

#include "sampler/kit/SamplerState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace TQ::Audio::DrumSampler;

TEST(PadsRingStress, SnapshotsStayWholeWhileTwoThreadsWrite)
{
    SamplerState state;
    std::atomic<bool> done{false};
    std::atomic<int> torn{0}, reads{0}, backwards{0};

    std::thread audio(
        [&]
        {
            int last = -1;
            while (!done.load())
            {
                auto& snapshot = state.acquireSnapshot();
                const int seq = snapshot[0].name.startsWithChar('S') ? snapshot[0].name.getTrailingIntValue() : -1;
                for (int i = 0; i < snapshot.size(); ++i)
                {
                    const auto& pad = snapshot[i];
                    // Until the editor's first change the pads keep their own names.
                    if (seq >= 0 && (pad.name != snapshot[0].name || int(pad.layers.size()) != 1 + seq % 3))
                        ++torn;
                    for (const auto& layer : pad.layers)
                    {
                        const auto view = layer.sample.buffer->getCurrent();
                        if (view.numChannels > 0 && view.numFrames > 0 && view.getChannel(0)[0] != 0.0f)
                            ++torn; // None plays silence
                        if (layer.params->volume->get() < 0.0f)
                            ++torn;
                    }
                }
                if (seq < last)
                    ++backwards;
                last = std::max(last, seq);
                ++reads;
            }
        });

    constexpr int rounds = 100;
    std::thread editor(
        [&]
        {
            for (int seq = 0; seq < rounds; ++seq)
            {
                {
                    const std::lock_guard<std::recursive_mutex> guard(state.getStructureLock());
                    for (auto& pad : state.pads.pads)
                    {
                        pad.name = "S" + juce::String(seq);
                        pad.resizeLayers(1 + seq % 3);
                    }
                }
                state.broadcaster.trigger();
            }
        });
    std::thread host(
        [&]
        {
            for (int i = 0; i < rounds; ++i)
                state.prepare(2, i % 2 == 0 ? 44100.0 : 48000.0, 64 << (i % 3));
        });

    editor.join();
    host.join();
    while (reads.load() < 50)
        std::this_thread::yield();
    done = true;
    audio.join();

    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(backwards.load(), 0);
    auto& last = state.acquireSnapshot();
    EXPECT_EQ(last[15].name, "S" + juce::String(rounds - 1));
}
