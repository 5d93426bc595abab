// A pad voice held at its sustain finishes its block in one pass: that pass
// must give, to the bit, the view and the pad's block that the envelope, the
// velocity gain and the add give step by step.

#include "sampler/voices/PadVoice.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace
{
using TQ::Audio::DrumSampler::PadVoice;

juce::AudioBuffer<float> noisy(int channels, int frames, int seed)
{
    juce::AudioBuffer<float> a(channels, frames);
    juce::Random random(seed);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            a.setSample(c, i, random.nextFloat() - 0.5f);
    a.setSample(0, 1, -0.0f); // a negative zero written into a cleared block stays negative
    return a;
}

TEST(PadVoiceScale, OnePassEqualsTheSteps)
{
    // Three channels in the view: a pair in one pass and one alone, the
    // target holding all, some or one of them.
    for (int frames : {64, 67, 3, 79}) // 79: eight-wide, four-wide and one by one
        for (int viewChannels : {2, 3})
            for (int targetChannels : {2, 1, 3})
                for (int length : {frames, frames - 2})
                    for (bool cleared : {true, false})
                        for (float held : {1.0f, 0.6f})
                            for (float gain : {1.0f, 0.37f})
                            {
                                auto view = noisy(viewChannels, frames, 1), target = noisy(targetChannels, frames, 2);
                                if (cleared)
                                    target.clear();
                                auto stepView = view, stepTarget = target;
                                if (cleared)
                                    stepTarget.clear();

                                PadVoice::scaleAndAdd(view, target, length, held, gain);

                                for (int c = 0; c < stepView.getNumChannels(); ++c)
                                    juce::FloatVectorOperations::multiply(stepView.getWritePointer(c), held, frames);
                                stepView.applyGain(gain);
                                for (int c = 0; c < juce::jmin(viewChannels, targetChannels); ++c)
                                    stepTarget.addFrom(c, 0, stepView, c, 0, length);

                                for (int c = 0; c < viewChannels; ++c)
                                    for (int i = 0; i < frames; ++i)
                                        ASSERT_EQ(std::bit_cast<std::uint32_t>(view.getSample(c, i)),
                                                  std::bit_cast<std::uint32_t>(stepView.getSample(c, i)))
                                            << frames << " " << c << " " << i;
                                for (int c = 0; c < targetChannels; ++c)
                                    for (int i = 0; i < frames; ++i)
                                        ASSERT_EQ(std::bit_cast<std::uint32_t>(target.getSample(c, i)),
                                                  std::bit_cast<std::uint32_t>(stepTarget.getSample(c, i)))
                                            << frames << " target " << c << " " << i << (cleared ? " cleared" : "");
                                EXPECT_EQ(target.hasBeenCleared(), stepTarget.hasBeenCleared());
                            }
}

// A pad's block still to be cleared comes out as if it had been, whether the
// pass covers it (written whole) or not (cleared first); without the view
// kept, the pad's block is the same.
TEST(PadVoiceScale, ABlockToClearAndAViewNotKept)
{
    for (int frames : {64, 79, 3})
        for (int targetChannels : {2, 1, 3})
            for (int length : {frames, frames - 2})
                for (bool toClear : {true, false})
                    for (bool keep : {true, false})
                        for (float held : {0.6f, 1.0f})
                            for (float gain : {1.0f, 0.37f})
                            {
                                auto view = noisy(2, frames, 1), target = noisy(targetChannels, frames, 2);
                                auto stepView = view, stepTarget = target;
                                if (toClear)
                                    stepTarget.clear();

                                PadVoice::scaleAndAdd(view, target, length, held, gain, toClear, keep);
                                PadVoice::scaleAndAdd(stepView, stepTarget, length, held, gain);

                                if (keep)
                                    for (int c = 0; c < 2; ++c)
                                        for (int i = 0; i < frames; ++i)
                                            ASSERT_EQ(std::bit_cast<std::uint32_t>(view.getSample(c, i)),
                                                      std::bit_cast<std::uint32_t>(stepView.getSample(c, i)));
                                for (int c = 0; c < targetChannels; ++c)
                                    for (int i = 0; i < frames; ++i)
                                        ASSERT_EQ(std::bit_cast<std::uint32_t>(target.getSample(c, i)),
                                                  std::bit_cast<std::uint32_t>(stepTarget.getSample(c, i)))
                                            << frames << " target " << c << " " << i << (toClear ? " to clear" : "")
                                            << (keep ? " kept" : "");
                                EXPECT_FALSE(target.hasBeenCleared());
                            }
}
} // namespace
