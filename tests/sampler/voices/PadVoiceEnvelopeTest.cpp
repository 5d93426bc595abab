// A pad voice whose envelope moves finishes its block in one pass: the view,
// the pad's block, its cleared flag and the envelope afterwards must be, to
// the bit, what the envelope, the velocity gain and the add give step by step.

#include "sampler/voices/PadVoice.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
using TQ::Audio::ADSREnvelope;
using TQ::Audio::DrumSampler::PadVoice;

// Compared as integers because float equality takes -0 and +0 as equal and a NaN as unequal even
// to itself.
std::uint32_t bitsOf(float x)
{
    return std::bit_cast<std::uint32_t>(x);
}

// Samples lie in [-1, 1), with about one in 64 a negative zero and one in 64 a positive zero. Only
// withOdd turns a further one in 64 into an infinity or NaN.
juce::AudioBuffer<float> noisy(int channels, int frames, juce::Random& random, bool withOdd)
{
    juce::AudioBuffer<float> a(channels, frames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
        {
            float x = random.nextFloat() * 2.0f - 1.0f;
            const int pick = random.nextInt(64);
            if (pick == 0)
                x = -0.0f; // a negative zero written into a cleared block stays negative
            else if (pick == 1)
                x = 0.0f;
            else if (withOdd && pick == 2)
                x = random.nextBool() ? std::numeric_limits<float>::infinity()
                                      : std::numeric_limits<float>::quiet_NaN();
            a.setSample(c, i, x);
        }
    return a;
}

// Two envelopes brought to the same place: noteOn, some samples, maybe the
// note off and some more.
void prepareEnvelope(ADSREnvelope& e, juce::Random& random, int stage)
{
    e.sampleRate = 48000.0;
    // A whole number of samples from 1 to most, expressed in seconds: 48 samples give 0.001. The
    // stage under test may draw up to 2000 samples, so that it can span several blocks.
    const auto seconds = [&](int most) { return (float) (1 + random.nextInt(most)) / 48000.0f; };
    e.parameters.attack = seconds(stage == 1 ? 2000 : 300);
    e.parameters.decay = seconds(stage == 2 ? 2000 : 300);
    e.parameters.sustain = random.nextInt(4) == 0 ? 1.0f : random.nextFloat();
    e.parameters.hold = random.nextBool() ? 0.0f : seconds(400);
    e.parameters.release = seconds(stage == 4 ? 2000 : 200);
    e.parameters.oneShot = random.nextInt(4) == 0;
    e.recalculate();
    e.noteOn();
}

// Moves both envelopes by the same count, which keeps them comparable; the values themselves are
// dropped.
void advance(ADSREnvelope& a, ADSREnvelope& b, int samples)
{
    for (int i = 0; i < samples; ++i)
    {
        a.getNextSample();
        b.getNextSample();
    }
}

struct Case
{
    int stage;      // 1 attack, 2 decay, 3 sustain, 4 release (short ones end inside blocks)
    int frames;     // 0: random 1…512 each block
    float gain;     // < 0: random each block
};

// The envelope called one goes through PadVoice::scaleAndAdd, while steps goes through applyTo,
// applyGain and addFrom. Both start each note alike and see the same blocks, so any difference in
// bits comes from the one-pass code.
TEST(PadVoiceEnvelope, OnePassEqualsTheSteps)
{
    const Case cases[] = {{1, 0, -1.0f}, {2, 0, -1.0f}, {3, 0, -1.0f}, {4, 0, -1.0f}, {1, 0, 1.0f}, {4, 0, 1.0f},
                          {1, 1, -1.0f}, {4, 7, 0.5f},  {2, 13, -1.0f}, {3, 64, 1.0f}, {4, 256, -1.0f},
                          {1, 257, -1.0f}, {2, 512, -1.0f}, {4, 300, -1.0f}};
    int moving = 0, blocks = 0;
    for (int k = 0; k < (int) std::size(cases); ++k)
    {
        const auto& cs = cases[k];
        juce::Random random(1000 + k);
        ADSREnvelope one, steps;
        for (int note = 0; note < 12; ++note)
        {
            const int64_t seed = random.nextInt64();
            // Two generators with one seed give both envelopes identical parameters. Taking over
            // ra afterwards continues the sequence behind the numbers prepareEnvelope drew.
            juce::Random ra(seed), rb(seed);
            prepareEnvelope(one, ra, cs.stage);
            prepareEnvelope(steps, rb, cs.stage);
            random = ra;
            // Attack and decay last at most 300 samples each when they are not the stage under
            // test, so 300 samples get past the attack and 700 past both, unless a hold of up to
            // 400 delays them.
            const int before = cs.stage == 1 ? random.nextInt(20) : cs.stage == 2 ? 300 + random.nextInt(40) : 700;
            advance(one, steps, before);
            if (cs.stage == 4)
            {
                one.noteOff();
                steps.noteOff();
            }
            // A short release may end the note before six blocks are done; blocks counts only
            // those that ran.
            for (int b = 0; b < 6 && one.isActive(); ++b, ++blocks)
            {
                const int frames = cs.frames > 0 ? cs.frames : 1 + random.nextInt(512);
                const float gain = cs.gain > 0.0f ? cs.gain : random.nextBool() ? 1.0f : 0.05f + random.nextFloat();
                const int viewChannels = random.nextInt(5) == 0 ? 1 : 2;
                // The shapes differ on purpose: the target may have more or fewer channels than
                // the view, the length may fall up to 8 samples short (down to 0 for a block of
                // one frame), and the target may run 5 frames past the block. What lies outside
                // the add must stay as it was, or be zero after a clear.
                const int targetChannels = 1 + random.nextInt(3);
                const int length = random.nextInt(4) == 0 ? juce::jmax(0, frames - random.nextInt(9)) : frames;
                const int targetFrames = random.nextInt(6) == 0 ? frames + 5 : frames;
                const int targetKind = random.nextInt(3); // holding samples, cleared, to clear
                const bool keep = random.nextBool();
                auto view = noisy(viewChannels, frames, random, random.nextInt(8) == 0);
                auto target = noisy(targetChannels, targetFrames, random, false);
                if (targetKind == 1)
                    target.clear();
                // Copied before either path writes, so both begin with the same samples. The
                // cleared target's copy is cleared again, so that its flag does not depend on what
                // copying does.
                auto stepView = view, stepTarget = target;
                if (targetKind == 1)
                    stepTarget.clear();
                const bool toClear = targetKind == 2;

                // As the voice picks its way: a held level, else the values.
                float held = 0.0f;
                if (one.holds(frames, held))
                    PadVoice::scaleAndAdd(view, target, length, held, gain, toClear, keep);
                else
                {
                    // Counts the blocks that take the overload stepping through the envelope; the
                    // check at the end needs them.
                    ++moving;
                    PadVoice::scaleAndAdd(view, target, length, one, gain, toClear, keep);
                }

                // The order matters: old samples go first, then the view is shaped and scaled, and
                // only then added. With two view channels and three in the target, the third
                // receives nothing.
                if (toClear)
                    stepTarget.clear();
                steps.applyTo(stepView);
                if (! stepView.hasBeenCleared())
                    stepView.applyGain(gain);
                for (int c = 0; c < juce::jmin(viewChannels, targetChannels); ++c)
                    stepTarget.addFrom(c, 0, stepView, c, 0, juce::jmin(length, targetFrames));

                const auto where = [&] { return "case " + std::to_string(k) + " note " + std::to_string(note) +
                                                " block " + std::to_string(b) + " frames " + std::to_string(frames); };
                // Without keep the view's contents after the call are not compared; the target and
                // the envelope are, in either case.
                if (keep)
                    for (int c = 0; c < viewChannels; ++c)
                        for (int i = 0; i < frames; ++i)
                            ASSERT_EQ(bitsOf(view.getSample(c, i)), bitsOf(stepView.getSample(c, i)))
                                << where() << " view " << c << " " << i;
                for (int c = 0; c < targetChannels; ++c)
                    for (int i = 0; i < targetFrames; ++i)
                        ASSERT_EQ(bitsOf(target.getSample(c, i)), bitsOf(stepTarget.getSample(c, i)))
                            << where() << " target " << c << " " << i << " kind " << targetKind;
                // The flag has to match as well as the samples: adding zero frames to a cleared
                // target leaves it cleared, although a written block of zeros would look the same
                // sample by sample.
                ASSERT_EQ(target.hasBeenCleared(), stepTarget.hasBeenCleared()) << where();
                ASSERT_EQ(one.getState(), steps.getState()) << where();
                ASSERT_EQ(bitsOf(one.getLevel()), bitsOf(steps.getLevel())) << where();
            }
            // Whatever the envelopes keep besides shows in what comes next.
            for (int i = 0; i < 700; ++i)
                ASSERT_EQ(bitsOf(one.getNextSample()), bitsOf(steps.getNextSample())) << "case " << k << " " << i;
        }
    }
    // Makes sure that more than half of the blocks had a moving envelope; otherwise the test could
    // pass mainly on held levels.
    EXPECT_GT(moving, blocks / 2);
}
} // namespace
