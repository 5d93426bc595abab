#pragma once

// Block levels from the audio thread to the meters. Each level is one atomic
// float: a reader sees the old or the new value of a level, and the two
// levels may come from different blocks.

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <atomic>

namespace TQ::Audio
{
class LevelMeterSource
{
public:
    // Audio thread, once per block: the root mean square of channels 0 and 1
    // (a mono buffer gives both the same); 0 for an empty or cleared buffer.
    void update(const juce::AudioBuffer<float>& buffer);
    // Audio thread: update from sums of squares its owner added up in a pass
    // of its own, in update's order (from 0, sample after sample) over
    // numSamples samples of channels 0 and 1.
    void updateFromSquares(float sumLeft, float sumRight, int numSamples);

    // Audio thread: levels measured elsewhere. Release stores: a reader
    // needs no order between the two levels, and a full barrier per level
    // costs the audio thread more than the rest of a meter's update.
    void set(float left, float right)
    {
        levels[0].store(left, std::memory_order_release);
        levels[1].store(right, std::memory_order_release);
    }

    float getLevel(int channel) const { return levels[channel == 0 ? 0 : 1].load(); }
    // The louder of the two.
    float getLevel() const { return std::max(getLevel(0), getLevel(1)); }

    // How many meters show these levels (any thread reads it, so the audio
    // side may skip measuring while nobody looks).
    std::atomic<int> readers{0};

private:
    std::atomic<float> levels[2]{0.0f, 0.0f};
};
} // namespace TQ::Audio
