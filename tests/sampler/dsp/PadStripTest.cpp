/*
 * Checks what a pad strip leaves in its working buffer, aux buses, meters and restart flag, both
 * through process in one call and through begin, a compressor run and finish. A fixture covers
 * single blocks with known gains, while the longer tests feed the same pads and values to several
 * strips, or to a strip and a hand-written reference, and compare samples to the bit. Strips carry
 * ramps and compressor state from block to block, so compared strips must see the same blocks in
 * the same order. Another group pins the RMS arithmetic behind the meters.
 */
#include "sampler/voices/PadStrip.h"
#include "DspTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using TQ::Audio::DrumSampler::PadStrip;

namespace
{
// One pad strip at 48 kHz with its pad buffer, working buffer and aux buses.
struct StripFixture : testing::Test
{
    static constexpr int block = 256;

    StripFixture()
    {
        strip.prepare(48000.0, block, 2);
        // setSize leaves the samples undefined, so a bus has to be cleared before anything is
        // added into it.
        for (auto& a : auxStorage)
        {
            a.setSize(2, block);
            a.clear();
        }
        // The strip sees the buses through plain pointers into auxStorage, which must stay in
        // place while aux is in use. A test can redirect one entry or null it without touching the
        // rest.
        for (int i = 0; i < PadStrip::numSends; ++i)
            aux[(size_t) i] = &auxStorage[(size_t) i];
        padBuffer = TQ::Test::noise(2, block, 19, 0.5f);
        working.setSize(2, block);
        working.clear();
    }

    // Plays one block and returns what process returned. Working and the buses are cleared first,
    // so they show this block alone, while the strip's ramps and the restart flag carry over.
    // Successive calls therefore behave as consecutive blocks of one pad.
    bool run(const PadStrip::Values& values, bool sounded = true)
    {
        // Pad gives the strip access to the fixture's own restart flag: a block that sounds sets
        // it back to false, so a later run glides unless the test raises it again.
        PadStrip::Pad pad{padBuffer, sounded, restart, values};
        working.clear();
        for (auto& a : auxStorage)
            a.clear();
        return strip.process(working, pad, aux, meters);
    }

    PadStrip strip;
    juce::AudioBuffer<float> padBuffer, working;
    std::array<juce::AudioBuffer<float>, PadStrip::numSends> auxStorage;
    PadStrip::AuxBuffers aux{};
    PadStrip::Meters meters;
    // Starts raised so that the first sounding block jumps to its values, which lets tests expect
    // constant gains from sample 0.
    bool restart = true;
};

// The strip is fresh and the pad does not sound, so there is no fade left to play. Full sends and
// a pad buffer full of noise make sure that any processing would show up in the buses.
TEST_F(StripFixture, SilentFadedOutPadReturnsAtOnce)
{
    PadStrip::Values v;
    v.volume = 1.0f;
    v.sends = {1, 1, 1, 1};
    working.clear();
    // A marker value: finding 42 afterwards proves that process neither cleared nor wrote this
    // sample, which a zero could not prove.
    working.setSample(0, 0, 42.0f);
    PadStrip::Pad pad{padBuffer, false, restart, v};
    EXPECT_FALSE(strip.process(working, pad, aux, meters));
    EXPECT_EQ(working.getSample(0, 0), 42.0f);
    EXPECT_TRUE(restart); // not consumed
    EXPECT_FALSE(meters.updated);
    for (auto& a : auxStorage)
        EXPECT_EQ(a.getMagnitude(0, block), 0.0f);
}

// Pan runs from 0 (left) to 1 (right), with expected gains cos(pan * pi / 2) and sin(pan * pi /
// 2). For 0.25 the angle is 22.5 degrees, giving 0.9239 and 0.3827, whose squares add up to 1.
struct PanCase
{
    float pan, left, right;
};

// GoogleTest finds this overload through the argument's namespace and uses it to name the
// parameter in its output, in place of a dump of the struct's bytes.
void PrintTo(const PanCase& c, std::ostream* os)
{
    *os << "pan " << c.pan;
}

// StripFixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class StripPan : public StripFixture, public testing::WithParamInterface<PanCase>
{
};

TEST_P(StripPan, IsConstantPower)
{
    const auto p = GetParam();
    PadStrip::Values v;
    v.volume = 1.0f; // 0 dB: 0.3 of the pad reaches the mix
    v.pan = p.pan;
    ASSERT_TRUE(run(v));
    // The restart flag makes the pan and volume gains constant, so one pair of factors fits the
    // whole block. The tolerance allows for the strip multiplying in another order than the
    // expectation does.
    for (int i = 0; i < block; ++i)
    {
        ASSERT_NEAR(working.getSample(0, i), padBuffer.getSample(0, i) * 0.3f * p.left, 1e-6f);
        ASSERT_NEAR(working.getSample(1, i), padBuffer.getSample(1, i) * 0.3f * p.right, 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StripPan,
                         testing::Values(PanCase{0.0f, 1.0f, 0.0f}, PanCase{0.5f, 0.70710677f, 0.70710677f},
                                         PanCase{1.0f, 0.0f, 1.0f}, PanCase{0.25f, 0.92387953f, 0.38268343f}));

// Without the restart flag a new hit glides in from the stale values; with it
// every ramp starts at its target.
TEST_F(StripFixture, RestartJumpsEveryRamp)
{
    PadStrip::Values v;
    v.volume = 0.5f;
    v.pan = 0.0f;
    v.compressor = 0.6f;
    v.sends = {0.25f, 0.5f, 0.0f, 1.0f};
    restart = true;
    ASSERT_TRUE(run(v));
    EXPECT_FALSE(restart);
    EXPECT_FALSE(strip.getVolumeRamp().isMoving());
    EXPECT_FALSE(strip.getPanRamp().isMoving());
    EXPECT_FALSE(strip.getCompressorStage().getAmountRamp().isMoving());
    // The make-up gain grows linearly with the amount: 0.55 * 0.6 = 0.33 above unity, so about
    // 1.33. Reading it straight after one block shows that it did not have to glide there.
    EXPECT_FLOAT_EQ(strip.getCompressorStage().getMakeUpRamp().current(), 1.0f + 0.54999995f * 0.6f);
    for (int i = 0; i < PadStrip::numSends; ++i)
        EXPECT_FLOAT_EQ(strip.getSendRamp(i).current(), v.sends[(size_t) i]);
    // At pan 0 the right gain is sin(0), exactly 0. A pan ramp still on its way from another
    // position would let some of the noise through at sample 0.
    EXPECT_EQ(working.getSample(1, 0), 0.0f); // hard left from the first sample

    // The counterpart: a second strip gets the same values with the flag down. Its volume and pan
    // ramps must still be moving after the block, which also shows that a prepared strip does not
    // already rest at volume 0.5 and pan 0.
    PadStrip fresh;
    fresh.prepare(48000.0, block, 2);
    bool noRestart = false;
    PadStrip::Pad pad{padBuffer, true, noRestart, v};
    working.clear();
    fresh.process(working, pad, aux, meters);
    EXPECT_TRUE(fresh.getVolumeRamp().isMoving());
    EXPECT_TRUE(fresh.getPanRamp().isMoving());
}

TEST_F(StripFixture, SendsAreTakenAfterPanCompressorAndVolume)
{
    PadStrip::Values v;
    v.volume = 0.8f;
    v.pan = 0.3f;
    v.compressor = 0.9f;
    v.sends = {0.0f, 0.5f, 1.0f, 0.125f};
    ASSERT_TRUE(run(v));
    // After process, working holds the samples with pan, compression and volume applied, so a bus
    // that began at zero must equal working times its send. A send taken earlier in the chain
    // would miss one of those gains: at volume 0.8 the scaled gain alone is 0.24.
    for (int s = 0; s < PadStrip::numSends; ++s)
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < block; ++i)
                ASSERT_FLOAT_EQ(auxStorage[(size_t) s].getSample(c, i), working.getSample(c, i) * v.sends[(size_t) s]);
    // Send 0 has level zero, and its bus must stay exactly silent, not merely within a float
    // tolerance.
    EXPECT_EQ(auxStorage[0].getMagnitude(0, block), 0.0f);
}

TEST_F(StripFixture, MetersReadBeforeAndAfterTheStrip)
{
    PadStrip::Values v;
    v.volume = 1.0f;
    v.pan = 0.0f;
    ASSERT_TRUE(run(v));
    ASSERT_TRUE(meters.updated);
    // The pre reading belongs to the pad buffer itself, ahead of pan. That is why pre.right equals
    // the full right channel although the pad is panned hard left.
    EXPECT_FLOAT_EQ(meters.pre.left, padBuffer.getRMSLevel(0, 0, block));
    EXPECT_FLOAT_EQ(meters.pre.right, padBuffer.getRMSLevel(1, 0, block));
    // Volume 1 scales by 0.3 and the left pan gain is cos(0) = 1, so the post reading is 0.3 of
    // the pre reading; the right side is multiplied by exactly 0.
    EXPECT_NEAR(meters.post.left, 0.3f * meters.pre.left, 1e-6f);
    EXPECT_EQ(meters.post.right, 0.0f);
}

// Meters nobody reads are not measured, and leaving them out changes no
// sample: the one-pass strip (compressor off) and the stepwise one
// (compressing, and with the volume gliding), added into a bus or not.
TEST(PadStripUnmetered, RendersTheSameSamplesAndMeasuresNothing)
{
    constexpr int block = 200;
    struct Case
    {
        float compressor, secondVolume;
        bool intoOut;
    };
    // The second volume applies from the second block on. At 0.7 it equals the first and the
    // volume stays settled; at 0.2 a ramp of 4800 samples starts, and the remaining two blocks
    // cover only 400 of them, so both are rendered mid-glide.
    for (const auto c : {Case{0.0f, 0.7f, true}, Case{0.0f, 0.7f, false}, Case{0.6f, 0.7f, true},
                         Case{0.0f, 0.2f, true}})
    {
        SCOPED_TRACE(testing::Message() << "compressor " << c.compressor << ", volume then " << c.secondVolume
                                        << ", into out " << c.intoOut);
        std::array<PadStrip, 2> strips;
        // One flag per strip, since a strip lowers the flag it is given; a shared one would let
        // the first strip consume the restart of the second.
        std::array<bool, 2> restarts{true, true};
        for (auto& s : strips)
            s.prepare(48000.0, block, 2);
        // Value-initialised, so every bus pointer is null: this test concerns working and out
        // alone.
        PadStrip::AuxBuffers aux{};
        for (int b = 0; b < 3; ++b)
        {
            PadStrip::Values v;
            v.volume = b == 0 ? 0.7f : c.secondVolume;
            v.pan = 0.3f;
            v.compressor = c.compressor;
            const auto padBuffer = TQ::Test::noise(2, block, 40u + (unsigned) b);
            std::array<juce::AudioBuffer<float>, 2> working, out;
            std::array<PadStrip::Meters, 2> meters;
            // Both measurements are switched off for the second strip before finish fills the
            // meters. The first keeps the defaults and is the measured reference.
            meters[1].measurePre = meters[1].measurePost = false;
            for (int m = 0; m < 2; ++m)
            {
                working[(size_t) m].setSize(2, block);
                working[(size_t) m].clear();
                // Both strips get the same noise in out, so a difference afterwards can only come
                // from what finish added.
                out[(size_t) m] = TQ::Test::noise(2, block, 60u + (unsigned) b);
                PadStrip::Pad pad{padBuffer, true, restarts[(size_t) m], v};
                TQ::Audio::DrumSampler::Compressor* compressor = nullptr;
                // begin may leave the pointer null, in which case there is no compressor to run.
                // When it sets the pointer, the compressor has to process working before finish
                // takes the samples further.
                ASSERT_TRUE(strips[(size_t) m].begin(working[(size_t) m], pad, compressor));
                if (compressor != nullptr)
                    compressor->process(working[(size_t) m], 0, block);
                strips[(size_t) m].finish(working[(size_t) m], aux, meters[(size_t) m],
                                          c.intoOut ? &out[(size_t) m] : nullptr);
            }
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < block; ++i)
                {
                    // When finish adds into out, working need not hold the finished samples. The
                    // two strips must still leave the same contents there, because measuring may
                    // not change the path taken.
                    ASSERT_EQ(working[0].getSample(ch, i), working[1].getSample(ch, i)) << "block " << b << " " << i;
                    ASSERT_EQ(out[0].getSample(ch, i), out[1].getSample(ch, i)) << "block " << b << " " << i;
                }
            EXPECT_TRUE(meters[0].updated);
            EXPECT_GT(meters[0].post.left, 0.0f);
            EXPECT_FALSE(meters[1].updated);
            // Readings that were not taken keep the zeros the Meters started with.
            EXPECT_EQ(meters[1].pre.left, 0.0f);
            EXPECT_EQ(meters[1].post.right, 0.0f);
        }
    }
}

// A pad that stops sounding fades out over the volume ramp and then costs nothing.
TEST_F(StripFixture, FadesOutThenStops)
{
    PadStrip::Values v;
    v.volume = 1.0f;
    ASSERT_TRUE(run(v));
    // The fade falls over 4800 samples, and 4800 / 256 = 18.75. The 19th silent block still
    // contains the end of the ramp and returns true, the 20th call returns false, so the loop
    // counts 19. The restart flag was consumed by the first run and plays no part here.
    int blocks = 0;
    while (run(v, false))
        ++blocks;
    EXPECT_EQ(blocks, (4800 + block - 1) / block); // 0.1 s at 48 kHz
}

// A pad whose owner clears its buffer when no voice wrote it: while it does
// not sound the strip adds what a fade of those zeros adds (nothing), and
// its next hit sounds as after that fade. With the compressor off and no
// send the fade is skipped at once; otherwise it runs.
TEST(PadStripSilence, AddsWhatTheFadeOfItsZerosAddsAndSoundsAlikeAfter)
{
    constexpr int block = 256;
    struct Case
    {
        float compressor, send;
        bool skipsFade;
    };
    for (const auto c : {Case{0.0f, 0.0f, true}, Case{0.6f, 0.0f, false}, Case{0.0f, 0.5f, false}})
    {
        PadStrip::Values v;
        v.volume = 1.0f;
        v.pan = 0.3f;
        v.compressor = c.compressor;
        v.sends = {c.send, 0.0f, 0.0f, 0.0f};
        // A complete pad with its own strip, buses, restart flag and mix. Two lanes can thus play
        // the same blocks without sharing state, differing only in what they tell the strip about
        // silence.
        struct Lane
        {
            PadStrip strip;
            juce::AudioBuffer<float> pad{2, block}, working{2, block}, mix{2, block};
            std::array<juce::AudioBuffer<float>, PadStrip::numSends> aux;
            bool restart = true;

            explicit Lane()
            {
                strip.prepare(48000.0, block, 2);
                for (auto& a : aux)
                    a.setSize(2, block);
            }

            // One block of the processor's: the strip's share of the mix and the buses.
            bool play(const PadStrip::Values& values, bool sounded, bool silentUnlessSounded)
            {
                pad = sounded ? TQ::Test::noise(2, block, 7, 0.5f) : juce::AudioBuffer<float>(2, block);
                // A newly sized juce::AudioBuffer has undefined samples. clear supplies the zeros
                // that the silentUnlessSounded promise speaks of, and marks the buffer as cleared.
                if (! sounded)
                    pad.clear();
                mix.clear();
                PadStrip::AuxBuffers buses{};
                for (int i = 0; i < PadStrip::numSends; ++i)
                {
                    aux[(size_t) i].clear();
                    buses[(size_t) i] = &aux[(size_t) i];
                }
                // The last field is the owner's promise that a pad which does not sound holds only
                // zeros. The strip can act on it without looking at the samples, so it may be set
                // only where the buffer really is cleared.
                PadStrip::Pad p{pad, sounded, restart, values, silentUnlessSounded};
                PadStrip::Meters meters;
                const bool goesOn = strip.process(working, p, buses, meters);
                // On false the strip leaves working alone, and it still holds an earlier block.
                // Adding it regardless would repeat old sound in the mix.
                if (goesOn)
                    for (int ch = 0; ch < 2; ++ch)
                        mix.addFrom(ch, 0, working, ch, 0, block);
                return goesOn;
            }
        };
        // told passes the promise on and may skip the fade; untold receives the same zeros without
        // being told and is the reference.
        Lane told, untold;
        for (int b = 0; b < 30; ++b)
        {
            // A hit, silence while the fade would last and past it, and a new hit after silence.
            const bool sounded = b == 0 || b == 25;
            // A new hit raises the flag in both lanes, as the owner would. The lanes reach this
            // point by different routes, one perhaps having skipped its fade, and the jump to the
            // targets must bring them back together.
            if (b == 25)
                told.restart = untold.restart = true;
            const bool toldGoesOn = told.play(v, sounded, true);
            const bool untoldGoesOn = untold.play(v, sounded, false);
            // Block 0 is the hit and the fade takes 19 blocks of 256 samples, so blocks 1 to 19
            // are exactly those in which the untold lane is still fading.
            if (! sounded && b < 20)
            {
                EXPECT_TRUE(untoldGoesOn) << "block " << b << ": the fade of the zeros";
                EXPECT_EQ(toldGoesOn, ! c.skipsFade) << "compressor " << c.compressor << " send " << c.send;
            }
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < block; ++i)
                {
                    // Compared in every block, the later hit and the silence after it included: a
                    // skipped fade that left different state behind would show up from block 25
                    // on.
                    ASSERT_EQ(told.mix.getSample(ch, i), untold.mix.getSample(ch, i))
                        << "compressor " << c.compressor << " send " << c.send << " block " << b;
                    ASSERT_EQ(told.aux[0].getSample(ch, i), untold.aux[0].getSample(ch, i)) << "block " << b;
                }
        }
    }
}

// Buffers that disagree in size: only what all of them hold is touched.
TEST_F(StripFixture, MismatchedBuffersStayInBounds)
{
    PadStrip::Values v;
    v.volume = 1.0f;
    v.sends = {1, 1, 1, 1};
    // Working has 3 channels of 1024 samples against a pad of 2 by 256, while bus 0 is mono and
    // 128 long and bus 1 is missing. All sends are at 1, so the strip does try to reach each of
    // them.
    juce::AudioBuffer<float> bigWorking(3, 4 * block), shortAux(1, block / 2);
    bigWorking.clear();
    aux[0] = &shortAux;
    aux[1] = nullptr;
    shortAux.clear();
    PadStrip::Pad pad{padBuffer, true, restart, v};
    ASSERT_TRUE(strip.process(bigWorking, pad, aux, meters));
    // The pad has samples for the first 256 positions of two channels. The 768 positions after
    // them, and the whole third channel, must keep their zeros.
    EXPECT_EQ(bigWorking.getMagnitude(block, 3 * block), 0.0f);
    EXPECT_EQ(bigWorking.getMagnitude(2, 0, 4 * block), 0.0f);
    // A bus that is too short and has one channel still receives the part that fits, here its 128
    // samples.
    EXPECT_GT(shortAux.getMagnitude(0, block / 2), 0.0f);
}
} // namespace

// The meters sum in four running sums; the reading stays the buffer's own
// RMS reading within rounding, at every length.
TEST(PadStripMeters, ReadTheBuffersRmsLevel)
{
    const auto buffer = TQ::Test::noise(1, 1000, 23);
    // Lengths 1 and 3 never fill a step of four, 4 and 64 fill their steps exactly, and 5 and 63
    // leave a remainder. The tolerance is relative to the level because the two methods round
    // their sums differently.
    for (int n : {1, 3, 4, 5, 63, 64, 512, 1000})
        EXPECT_NEAR(PadStrip::rmsOf(buffer.getReadPointer(0), n), buffer.getRMSLevel(0, 0, n),
                    1e-6f * buffer.getRMSLevel(0, 0, n))
            << n;
}

// The four running sums written out: the reading is theirs to the bit (the
// wide registers, where the processor has them, keep the same sums).
TEST(PadStripMeters, SumInFourRunningSumsToTheBit)
{
    const auto buffer = TQ::Test::noise(1, 1000, 29);
    const float* x = buffer.getReadPointer(0);
    for (int n : {1, 4, 7, 8, 9, 12, 15, 16, 20, 63, 64, 65, 512, 1000})
    {
        // Sample i goes into sum i % 4. The square is formed in float and only then widened to
        // double; squaring in double would round differently and break the exact comparison.
        double sums[4] = {};
        int i = 0;
        for (; i + 4 <= n; i += 4)
            for (int j = 0; j < 4; ++j)
                sums[j] += (double) (x[i + j] * x[i + j]);
        // Floating-point addition is not associative, so this pairing, 0 with 2 and 1 with 3, is
        // part of the result. The leftover samples join afterwards, one at a time: for n = 7 one
        // step covers samples 0 to 3, and 4, 5 and 6 are added here.
        double sum = (sums[0] + sums[2]) + (sums[1] + sums[3]);
        for (; i < n; ++i)
            sum += (double) (x[i] * x[i]);
        EXPECT_EQ(PadStrip::rmsOf(x, n), (float) std::sqrt(sum / n)) << n;
    }
}

// Both meters read in one pass give, to the bit, what each buffer's own
// reading gives: stereo, mono and cleared buffers, lengths around the
// four-sample steps.
TEST(PadStripMeters, OnePassReadsWhatEachBufferReads)
{
    const auto stereo = TQ::Test::noise(2, 100, 5);
    const auto mono = TQ::Test::noise(1, 100, 6);
    juce::AudioBuffer<float> cleared(2, 100);
    cleared.clear();
    const juce::AudioBuffer<float>* buffers[] = {&stereo, &mono, &cleared};
    // Every buffer takes both roles, so mono against stereo and cleared against filled are met in
    // both directions: 9 pairs at 7 lengths. Length 67 is sixteen steps of four and 3 samples
    // over.
    for (const auto* post : buffers)
        for (const auto* pre : buffers)
            for (int n : {1, 3, 4, 5, 64, 67, 100})
            {
                PadStrip::Meters meters;
                PadStrip::readMeters(*post, *pre, n, meters);
                const auto p = PadStrip::rms(*post, n), q = PadStrip::rms(*pre, n);
                EXPECT_TRUE(meters.updated);
                EXPECT_EQ(meters.post.left, p.left) << n;
                EXPECT_EQ(meters.post.right, p.right) << n;
                EXPECT_EQ(meters.pre.left, q.left) << n;
                EXPECT_EQ(meters.pre.right, q.right) << n;
            }
}

namespace
{
// Strips run in two steps with their compressors together give, to the bit,
// what each strip's process gives: compressing, bypassed and gliding amounts;
// with the owner passing the owed copies on (the compressors then read the
// pad buffers, and quiet pads leave their copy to finish) and without.
TEST(PadStripTogether, EqualsEachStripAlone)
{
    constexpr int strips = 4, block = 300, blocks = 4;
    // Everything that one way of rendering needs for the four strips. The strips of a set share
    // its buses, as pads of one mixer do, but nothing is shared between sets.
    struct Set
    {
        std::array<PadStrip, strips> strip;
        std::array<juce::AudioBuffer<float>, strips> working;
        std::array<bool, strips> restart{};
        std::array<juce::AudioBuffer<float>, PadStrip::numSends> aux;
        PadStrip::AuxBuffers auxOf{};
        std::array<PadStrip::Meters, strips> meters;
    };
    std::array<Set, 3> sets; // alone, together, together with owed copies
    for (auto& set : sets)
    {
        for (int s = 0; s < PadStrip::numSends; ++s)
        {
            set.aux[(size_t) s].setSize(2, block);
            set.auxOf[(size_t) s] = &set.aux[(size_t) s];
        }
        for (int k = 0; k < strips; ++k)
        {
            set.strip[(size_t) k].prepare(48000.0, block, 2);
            set.working[(size_t) k].setSize(2, block);
            set.restart[(size_t) k] = true;
        }
    }
    std::array<juce::AudioBuffer<float>, strips> pads;
    for (int b = 0; b < blocks; ++b)
    {
        // The buses collect the sends of all four strips within a block, so they are cleared once
        // per block and not between strips.
        for (auto& set : sets)
            for (auto& bus : set.aux)
                bus.clear();
        std::array<PadStrip::Values, strips> values;
        for (int k = 0; k < strips; ++k)
        {
            // The last pad quiet: its compressor never takes the gain curve.
            pads[(size_t) k] = TQ::Test::noise(2, block, 60u + (unsigned) (b * strips + k), k == 3 ? 0.01f : 1.2f);
            values[(size_t) k].volume = 1.0f;
            values[(size_t) k].pan = 0.2f + 0.2f * (float) k;
            values[(size_t) k].sends = {0.5f, 0.25f, 0.0f, 0.0f};
        }
        // Strip 0 compresses hard, strip 1 is bypassed and strip 2 changes its amount from 0.3 to
        // 0.8 at block 2. The shared run therefore has to cope with compressors in different
        // states side by side.
        values[0].compressor = 0.9f;
        values[1].compressor = 0.0f;
        values[2].compressor = b < 2 ? 0.3f : 0.8f; // glides in the third block
        values[3].compressor = 0.6f;

        for (int k = 0; k < strips; ++k)
        {
            auto& set = sets[0];
            PadStrip::Pad pad{pads[(size_t) k], true, set.restart[(size_t) k], values[(size_t) k]};
            set.working[(size_t) k].clear();
            ASSERT_TRUE(set.strip[(size_t) k].process(set.working[(size_t) k], pad, set.auxOf, set.meters[(size_t) k]));
        }
        for (int owing = 0; owing < 2; ++owing)
        {
            auto& set = sets[(size_t) (1 + owing)];
            TQ::Audio::DrumSampler::Compressor* compressors[strips];
            juce::AudioBuffer<float>* buffers[strips];
            const TQ::Audio::DrumSampler::Compressor::Owed* owed[strips];
            // Counts the compressors handed back, which are packed without gaps. If strip 1 gives
            // none, strips 0, 2 and 3 fill slots 0, 1 and 2, so a slot number is not a strip
            // number.
            int together = 0;
            for (int k = 0; k < strips; ++k)
            {
                PadStrip::Pad pad{pads[(size_t) k], true, set.restart[(size_t) k], values[(size_t) k]};
                set.working[(size_t) k].clear();
                TQ::Audio::DrumSampler::Compressor* compressor = nullptr;
                // Stays null when begin is called without it. The compressors then work from the
                // copy begin has made in working; with it, they are told of a copy still to be
                // made.
                const TQ::Audio::DrumSampler::Compressor::Owed* owes = nullptr;
                ASSERT_TRUE(owing ? set.strip[(size_t) k].begin(set.working[(size_t) k], pad, compressor, owes)
                                  : set.strip[(size_t) k].begin(set.working[(size_t) k], pad, compressor));
                if (compressor != nullptr)
                {
                    // The three arrays run in parallel: slot for slot, a compressor, its owed copy
                    // and its buffer belong together. The buffer pointers lead into set.working,
                    // which may not be resized before processTogether has run.
                    compressors[together] = compressor;
                    owed[together] = owes;
                    buffers[together++] = &set.working[(size_t) k];
                }
            }
            TQ::Audio::DrumSampler::Compressor::processTogether(compressors, buffers, together, block, owed);
            // finish adds to the shared buses in the same strip order as the first set's process
            // calls. Another order could round the float sums differently and fail the bitwise
            // comparison.
            for (int k = 0; k < strips; ++k)
                set.strip[(size_t) k].finish(set.working[(size_t) k], set.auxOf, set.meters[(size_t) k]);
        }

        for (int n = 1; n < 3; ++n)
        {
            for (int k = 0; k < strips; ++k)
            {
                // A reading from each end of the strip, post and pre, for both two-step sets
                // against the set that ran alone.
                EXPECT_EQ(sets[0].meters[(size_t) k].post.left, sets[(size_t) n].meters[(size_t) k].post.left);
                EXPECT_EQ(sets[0].meters[(size_t) k].pre.right, sets[(size_t) n].meters[(size_t) k].pre.right);
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < block; ++i)
                        ASSERT_EQ(sets[0].working[(size_t) k].getSample(c, i),
                                  sets[(size_t) n].working[(size_t) k].getSample(c, i))
                            << "set " << n << " block " << b << " strip " << k << " " << c << " " << i;
            }
            for (int s = 0; s < PadStrip::numSends; ++s)
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < block; ++i)
                        ASSERT_EQ(sets[0].aux[(size_t) s].getSample(c, i), sets[(size_t) n].aux[(size_t) s].getSample(c, i));
        }
    }
}
} // namespace

namespace
{
// Strips whose values change from block to block (volume to 0 and back, pan,
// compressor on, off and gliding, sends from 0), with pads silent, cleared,
// quiet or loud, buses cleared or holding other pads, at block lengths around
// the eight-wide steps: begin with owed copies, the compressors together and
// finish into the output give, to the bit, what process and the owner's add
// give, block after block.
TEST(PadStripTogether, FollowsEveryChangeAsEachStripAlone)
{
    using TQ::Audio::DrumSampler::Compressor;
    // Strips and buffers are prepared for 512 samples, while the blocks played vary from 1 up to
    // that length.
    constexpr int strips = 5, longest = 512;
    struct Set
    {
        std::array<PadStrip, strips> strip;
        std::array<juce::AudioBuffer<float>, strips> scratch;
        std::array<bool, strips> restart{};
        std::array<juce::AudioBuffer<float>, PadStrip::numSends> aux;
        PadStrip::AuxBuffers auxOf{};
        juce::AudioBuffer<float> out{2, longest};
    };
    std::array<Set, 2> sets; // alone, together with owed copies
    for (auto& set : sets)
    {
        for (int s = 0; s < PadStrip::numSends; ++s)
        {
            set.aux[(size_t) s].setSize(2, longest);
            set.auxOf[(size_t) s] = &set.aux[(size_t) s];
        }
        for (int k = 0; k < strips; ++k)
        {
            set.strip[(size_t) k].prepare(48000.0, longest, 2);
            set.scratch[(size_t) k].setSize(2, longest);
            set.restart[(size_t) k] = true;
        }
    }
    // One fixed-seed generator makes every choice, so a failing block number can be reproduced.
    // Inserting or removing a draw anywhere shifts all draws after it and gives a different run.
    std::mt19937 rng(11);
    // Returns the chosen value as a copy, because the list's storage lasts only for the call.
    const auto pick = [&](std::initializer_list<float> from) { return *(from.begin() + rng() % from.size()); };
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const auto fill = [&](juce::AudioBuffer<float>& b, float level) {
        for (int c = 0; c < b.getNumChannels(); ++c)
            for (int i = 0; i < b.getNumSamples(); ++i)
                b.setSample(c, i, level * unit(rng));
    };
    // Compares bits, not values: 0.0 and -0.0 count as different, which == would let pass. Only
    // the n samples played are looked at, since the rest of a longer buffer is not part of the
    // block.
    const auto same = [](const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int n) {
        for (int c = 0; c < 2; ++c)
            if (std::memcmp(a.getReadPointer(c), b.getReadPointer(c), sizeof(float) * (size_t) n) != 0)
                return false;
        return true;
    };
    // Lengths on either side of 8, 64 and 512, plus 1 and 31. Their mean is 1208 / 9, about 134
    // samples, so 40 blocks pass some 5400, more than the 4800 of the volume ramp.
    const int lengths[] = {1, 7, 8, 9, 31, 64, 65, 511, 512};
    // Kept outside the block loop: a value holds until a draw changes it, which is what lets ramps
    // both glide and settle.
    std::array<PadStrip::Values, strips> values{};
    std::array<juce::AudioBuffer<float>, strips> pads;
    for (auto& pad : pads)
        pad.setSize(2, longest);
    for (int b = 0; b < 1500; ++b)
    {
        const int n = lengths[rng() % std::size(lengths)];
        std::array<bool, strips> sounded{};
        for (int k = 0; k < strips; ++k)
        {
            auto& v = values[(size_t) k];
            // Changes seldom enough that the ramps also settle.
            if (rng() % 40 == 0)
                v.volume = pick({0.0f, 0.5f, 1.0f / PadStrip::volumeScale});
            if (rng() % 40 == 0)
                v.pan = pick({0.0f, 0.3f, 1.0f});
            if (rng() % 30 == 0)
                v.compressor = pick({0.0f, 0.3f, 0.95f});
            for (auto& send : v.sends)
                if (rng() % 40 == 0)
                    send = pick({0.0f, 0.25f, 1.0f});
            // About one block in 40 goes unsounded, often for that block only, so fades are begun
            // and then turned round by the pad sounding again.
            sounded[(size_t) k] = rng() % 40 != 0;
            // One draw decides for both sets. Drawing inside the loop would restart one set
            // without the other.
            if (rng() % 50 == 0)
                for (auto& set : sets)
                    set.restart[(size_t) k] = true;
            // Of ten outcomes one clears the pad, three give quiet noise at 0.02 and six give loud
            // noise at 2.0. fill writes through setSample, so a pad cleared in an earlier block
            // loses its cleared mark as well.
            if (const auto kind = rng() % 10; kind == 0)
                pads[(size_t) k].clear();
            else
                fill(pads[(size_t) k], kind < 4 ? 0.02f : 2.0f);
        }
        // What other pads have already put into the buses. Channels 0 and 1 are for out, and bus s
        // takes 2 + 2 * s and the one after it: with four sends, bus 3 uses channels 8 and 9 of
        // 10.
        juce::AudioBuffer<float> others(2 + PadStrip::numSends * 2, longest);
        fill(others, 1.0f);
        // A single draw, made before the loop over the sets, so both clear the same buses.
        // Shifting it by s, or by 8 for out, yields a separate choice for each.
        const auto clears = rng();
        for (auto& set : sets)
        {
            for (int s = 0; s < PadStrip::numSends; ++s)
            {
                auto& bus = set.aux[(size_t) s];
                for (int c = 0; c < 2; ++c)
                    bus.copyFrom(c, 0, others, 2 + 2 * s + c, 0, longest);
                if ((clears >> s) % 3 == 0)
                    bus.clear();
            }
            for (int c = 0; c < 2; ++c)
                set.out.copyFrom(c, 0, others, c, 0, longest);
            if ((clears >> 8) % 4 == 0)
                set.out.clear();
        }
        std::array<std::array<PadStrip::Meters, strips>, 2> meters{};
        std::array<std::array<juce::AudioBuffer<float>, strips>, 2> working;
        std::array<bool, strips> added{};
        for (int m = 0; m < 2; ++m)
        {
            auto& set = sets[(size_t) m];
            // Has to be read before the next line: getArrayOfWritePointers drops the mark on
            // set.out, and a buffer built over raw pointers does not inherit it.
            const bool outCleared = set.out.hasBeenCleared();
            juce::AudioBuffer<float> out(set.out.getArrayOfWritePointers(), 2, n);
            if (outCleared)
                out.clear(); // marked clear, as the owner's bus may be
            Compressor* compressors[strips];
            juce::AudioBuffer<float>* buffers[strips];
            const Compressor::Owed* owed[strips];
            std::array<bool, strips> goesOn{};
            int together = 0;
            for (int k = 0; k < strips; ++k)
            {
                auto& w = working[(size_t) m][(size_t) k];
                // A view of n samples over the set's scratch memory, not a copy. It lets the strip
                // see a working buffer of exactly the block's length without allocating sample
                // storage for each block.
                w = juce::AudioBuffer<float>(set.scratch[(size_t) k].getArrayOfWritePointers(), 2, n);
                w.clear();
                PadStrip::Pad pad{pads[(size_t) k], sounded[(size_t) k], set.restart[(size_t) k], values[(size_t) k]};
                if (m == 0)
                {
                    // The reference route: the strip renders into working, and the owner adds it
                    // to out only when process returns true.
                    if (set.strip[(size_t) k].process(w, pad, set.auxOf, meters[0][(size_t) k]))
                        for (int c = 0; c < 2; ++c)
                            out.addFrom(c, 0, w, c, 0, n);
                    continue;
                }
                Compressor* compressor = nullptr;
                const Compressor::Owed* owes = nullptr;
                goesOn[(size_t) k] = set.strip[(size_t) k].begin(w, pad, compressor, owes);
                if (compressor != nullptr)
                {
                    compressors[together] = compressor;
                    owed[together] = owes;
                    buffers[together++] = &w;
                }
            }
            if (m == 0)
                continue;
            Compressor::processTogether(compressors, buffers, together, n, owed);
            for (int k = 0; k < strips; ++k)
            {
                // begin returned false, so the strip has nothing to finish. Its meters stay as
                // they were and added stays false.
                if (! goesOn[(size_t) k])
                    continue;
                added[(size_t) k] =
                    set.strip[(size_t) k].finish(working[1][(size_t) k], set.auxOf, meters[1][(size_t) k], &out);
                // finish reports whether it added into out itself. If not, the finished samples
                // are in working and the caller adds them; adding in both cases would count the
                // pad twice. Doing it inside the loop keeps the strip order of the reference sum.
                if (! added[(size_t) k])
                    for (int c = 0; c < 2; ++c)
                        out.addFrom(c, 0, working[1][(size_t) k], c, 0, n);
            }
        }
        for (int k = 0; k < strips; ++k)
        {
            // A strip that added into out itself need not leave its samples
            // in working; out and the buses below hold them.
            if (! added[(size_t) k])
            {
                ASSERT_TRUE(same(working[0][(size_t) k], working[1][(size_t) k], n)) << "block " << b << " strip " << k;
            }
            const auto& a = meters[0][(size_t) k];
            const auto& t = meters[1][(size_t) k];
            // updated must agree too: a strip that returned early in one route must have done so
            // in the other. The readings are compared as bits, like the samples.
            ASSERT_EQ(a.updated, t.updated) << "block " << b << " strip " << k;
            ASSERT_EQ(std::memcmp(&a.pre, &t.pre, sizeof(a.pre)), 0) << "block " << b << " strip " << k;
            ASSERT_EQ(std::memcmp(&a.post, &t.post, sizeof(a.post)), 0) << "block " << b << " strip " << k;
        }
        for (int s = 0; s < PadStrip::numSends; ++s)
            ASSERT_TRUE(same(sets[0].aux[(size_t) s], sets[1].aux[(size_t) s], n)) << "block " << b << " send " << s;
        ASSERT_TRUE(same(sets[0].out, sets[1].out, n)) << "block " << b;
    }
}
} // namespace

namespace
{
// With every ramp settled the strip runs copy and pan, and make-up and
// volume, as single passes: to the bit what the steps give one by one.
// Compressor on, and off (the copy, volume and meters then go in one pass);
// an odd block, and one the wide steps cover whole; a volume, and the one
// whose gain is 1; no send, one, three and four (one at gain 1), and in the
// last block a send that starts to glide beside the settled ones.
struct PadStripSettled : testing::TestWithParam<std::tuple<float, int, float, std::array<float, PadStrip::numSends>>>
{
};

TEST_P(PadStripSettled, EqualsTheStepsOneByOne)
{
    const int block = std::get<1>(GetParam());
    PadStrip strip;
    strip.prepare(48000.0, block, 2);
    // The expectation is built from separate parts: a compressor stage of its own, one ramp per
    // send, and plain JUCE calls for pan and gain. They keep their state over the three blocks
    // just as the strip does.
    TQ::Audio::DrumSampler::CompressorStage reference;
    reference.prepare(48000.0, block, 2);
    PadStrip::Values v;
    v.volume = std::get<2>(GetParam());
    v.pan = 0.3f;
    v.compressor = std::get<0>(GetParam());
    v.sends = std::get<3>(GetParam());
    bool restart = true;
    std::array<TQ::Audio::LinearRamp, PadStrip::numSends> sendRamps;
    for (int s = 0; s < PadStrip::numSends; ++s)
    {
        // The length of 0.1 s becomes 4800 steps at 48 kHz. jumpTo then settles the ramp on the
        // first send level, matching what the raised restart flag does in the strip.
        sendRamps[(size_t) s] = TQ::Audio::LinearRamp(0.1);
        sendRamps[(size_t) s].setSampleRate(48000.0);
        sendRamps[(size_t) s].jumpTo(v.sends[(size_t) s]);
    }
    reference.restart(v.compressor);
    std::array<juce::AudioBuffer<float>, PadStrip::numSends> buses;
    PadStrip::AuxBuffers aux{};
    for (int s = 0; s < PadStrip::numSends; ++s)
        aux[(size_t) s] = &buses[(size_t) s];
    for (int b = 0; b < 3; ++b)
    {
        // In each row of the table send 1 starts at 0 or 0.3, so 0.6 is a real change. Its ramp
        // needs 4800 samples and is still moving when this last block of 203 or 256 ends.
        if (b == 2)
            v.sends[1] = 0.6f;
        // Buses that already hold other pads' sends.
        std::array<juce::AudioBuffer<float>, PadStrip::numSends> expectedBuses;
        for (int s = 0; s < PadStrip::numSends; ++s)
        {
            buses[(size_t) s] = TQ::Test::noise(2, block, 90u + (unsigned) (4 * b + s));
            expectedBuses[(size_t) s] = buses[(size_t) s];
        }
        const auto padBuffer = TQ::Test::noise(2, block, 80u + (unsigned) b, 1.3f);
        juce::AudioBuffer<float> working(2, block), expected(2, block);
        working.clear();
        PadStrip::Pad pad{padBuffer, true, restart, v};
        PadStrip::Meters meters;
        // In two steps, working then added into a bus that holds other pads.
        const auto bus = TQ::Test::noise(2, block, 70u + (unsigned) b);
        auto out = bus;
        TQ::Audio::DrumSampler::Compressor* compressor = nullptr;
        // Without the owed argument begin completes the copy into working itself, so the
        // compressor can run on working alone.
        ASSERT_TRUE(strip.begin(working, pad, compressor));
        if (compressor != nullptr)
            compressor->process(working, 0, block);
        const bool added = strip.finish(working, aux, meters, &out);
        if (! added)
            for (int c = 0; c < 2; ++c)
                out.addFrom(c, 0, working, c, 0, block);

        const float halfPi = juce::MathConstants<float>::halfPi;
        for (int c = 0; c < 2; ++c)
        {
            // Pan comes first. For pan 0.3 the gains are cos(0.471) = 0.891 on the left and
            // sin(0.471) = 0.454 on the right, applied before the compressor reads the samples.
            expected.copyFrom(c, 0, padBuffer, c, 0, block);
            juce::FloatVectorOperations::multiply(expected.getWritePointer(c),
                                                  c == 0 ? std::cos(v.pan * halfPi) : std::sin(v.pan * halfPi), block);
        }
        reference.process(expected, block, v.compressor);
        // Volume and scale are multiplied into one gain first, 0.8 * 0.3 = 0.24. Applying them one
        // after the other would round twice and could miss the strip's result by a bit.
        expected.applyGain(v.volume * PadStrip::volumeScale);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < block; ++i)
            {
                // After adding into out, finish need not leave the finished samples in working, so
                // only the sum below is checked then.
                if (! added)
                {
                    ASSERT_EQ(working.getSample(c, i), expected.getSample(c, i)) << "block " << b << " " << c << " " << i;
                }
                // The finished sample is added to the bus in one float addition. The expectation
                // does the same, which is why exact equality can be asked for.
                ASSERT_EQ(out.getSample(c, i), bus.getSample(c, i) + expected.getSample(c, i))
                    << "block " << b << " " << c << " " << i;
            }
        const auto post = PadStrip::rms(expected, block), pre = PadStrip::rms(padBuffer, block);
        ASSERT_TRUE(meters.updated);
        EXPECT_EQ(meters.post.left, post.left);
        EXPECT_EQ(meters.post.right, post.right);
        EXPECT_EQ(meters.pre.left, pre.left);
        EXPECT_EQ(meters.pre.right, pre.right);
        for (int s = 0; s < PadStrip::numSends; ++s)
        {
            auto& ramp = sendRamps[(size_t) s];
            auto& into = expectedBuses[(size_t) s];
            // Setting an unchanged target leaves the ramp at rest, so settled sends take the
            // constant-gain branch below.
            ramp.setTarget(v.sends[(size_t) s]);
            if (ramp.isMoving())
                for (int i = 0; i < block; ++i)
                {
                    // next is called once per sample, outside the channel loop, so both channels
                    // share a factor and the ramp does not run at double speed. The step is taken
                    // even where the gain is still 0 and nothing is added.
                    const float g = ramp.next();
                    if (g > 0.0f)
                        for (int c = 0; c < 2; ++c)
                            into.getWritePointer(c)[i] += expected.getSample(c, i) * g;
                }
            else
                for (int c = 0; c < 2; ++c)
                    into.addFrom(c, 0, expected, c, 0, block, ramp.current());
        }
        for (int s = 0; s < PadStrip::numSends; ++s)
            for (int c = 0; c < 2; ++c)
            {
                for (int i = 0; i < block; ++i)
                    ASSERT_EQ(buses[(size_t) s].getSample(c, i), expectedBuses[(size_t) s].getSample(c, i))
                        << "block " << b << " send " << s << " " << c << " " << i;
            }
    }
}

// Combines to 2 * 2 * 2 * 4 = 32 cases. A block of 203 is 25 steps of eight with 3 samples over,
// while 256 is exactly 32 steps.
INSTANTIATE_TEST_SUITE_P(Table, PadStripSettled,
                         testing::Combine(testing::Values(0.7f, 0.0f), testing::Values(203, 256),
                                          testing::Values(0.8f, 1.0f / PadStrip::volumeScale),
                                          testing::Values(std::array<float, PadStrip::numSends>{0.5f, 0.0f, 1.0f, 0.25f},
                                                          std::array<float, PadStrip::numSends>{},
                                                          std::array<float, PadStrip::numSends>{0.0f, 0.0f, 0.4f, 0.0f},
                                                          std::array<float, PadStrip::numSends>{0.7f, 0.3f, 0.2f, 0.9f})));
} // namespace
