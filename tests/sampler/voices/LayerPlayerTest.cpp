/*
 * These tests render hits through a LayerPlayer into memory and compare the frames with the fake
 * source they came from. Most of them go through the Player fixture, which owns the stream, starts
 * a note and then renders block by block. Refills are called by hand between blocks, so a test
 * decides how far the stream may run ahead or starve. The envelope tables and PlaybackPosition are
 * also checked directly, without any audio.
 */
#include "support/TestSupport.h"
#include "sampler/samples/StreamingThread.h"
#include "sampler/voices/LayerPlayer.h"

#include "sampler/streams/FakeSamples.h"

#include <gtest/gtest.h>

#include <cmath>

using TQ::Audio::ADSREnvelope;
using TQ::Audio::DrumSampler::LayerPlayer;
using TQ::Audio::DrumSampler::PlaybackPosition;
using TQ::Audio::Sampler::Stream;
using TQ::Audio::Sampler::StreamingThread;
using TQ::Test::FakeBuffer;
using TQ::Test::FakeSource;

namespace
{
// Player and wiggle() share this rate, so a ratio of 1.0 moves one source frame per output frame
// and output can be compared index by index.
constexpr double rate = 48000.0;

// The channel number shifts the phase of the slow sine, so swapped channels would show up. The
// peak stays within 0.5 + 0.3 = 0.8.
std::shared_ptr<FakeSource> wiggle(int channels, int frames)
{
    juce::AudioBuffer<float> audio(channels, frames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            audio.setSample(c, i, (float) (0.5 * std::sin(i * 0.05 + c) + 0.3 * std::sin(i * 1.3)));
    return std::make_shared<FakeSource>(std::move(audio), rate);
}

// Envelope fully open from the first sample, no release.
ADSREnvelope::Parameters flat()
{
    return LayerPlayer::envelopeFor(0.0f, 0.0f, 1.0f, false, 0.0f, 0.0);
}

// Member order matters: the stream is built on the thread and the player on the stream, and they
// are destroyed in reverse.
struct Player
{
    explicit Player(int block = 512) : blockSize(block)
    {
        player.prepare(2, rate, block);
    }

    void start(const FakeBuffer& b, ADSREnvelope::Parameters envelope = flat(), float volume = 1.0f)
    {
        // The note only carries a pointer to the origin, so the copy lives in the fixture and not
        // in this call's scope.
        origin = b.origin();
        LayerPlayer::Note note;
        note.valid = true;
        note.lengthFrames = b.source->length;
        note.sourceRate = b.source->sampleRate;
        note.origin = &origin;
        note.volume = volume;
        note.envelope = envelope;
        player.start(note);
    }

    // Renders blocks until the hit ends or `samples` are done; the stream
    // gets `refills` chunks before every block.
    juce::AudioBuffer<float> render(int samples, double ratio, int refills = 0)
    {
        juce::AudioBuffer<float> out(2, samples);
        out.clear();
        // `sounding` is never set back to true, so once a hit has ended, further calls return
        // silence. `rendered` restarts with each call and excludes the block that reports the end,
        // so it is only exact to one block.
        for (int done = 0; done < samples && sounding; done += blockSize)
        {
            for (int r = 0; r < refills; ++r)
                stream.refill();
            // The view writes straight into `out`. The last one may be shorter: 3000 frames in
            // blocks of 64 leave 56.
            juce::AudioBuffer<float> view(out.getArrayOfWritePointers(), 2, done, std::min(blockSize, samples - done));
            sounding = player.render(view, ratio, 1.0f);
            if (sounding)
                rendered = done + view.getNumSamples();
        }
        return out;
    }

    StreamingThread thread;
    Stream stream{thread};
    LayerPlayer player{&stream};
    Stream::Origin origin;
    int blockSize;
    bool sounding = true;
    int rendered = 0;
};

class Reproduces : public testing::TestWithParam<double>
{
};

// The source is mono, so both output channels must match its channel 0. The last block ends
// exactly on frame 2999, so the render that plays the final frame must itself report the end.
TEST_P(Reproduces, TheSourceAtRatioOne)
{
    auto source = wiggle(1, 3000);
    FakeBuffer b(source, 3000);
    Player p(64);
    p.start(b);
    const auto out = p.render(3000, GetParam());
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 3000; ++i)
            ASSERT_NEAR(out.getSample(c, i), source->value(0, i), 1e-5) << "channel " << c << " frame " << i;
    EXPECT_FALSE(p.sounding) << "the hit ends with its last frame";
}

// The second ratio multiplies a shift up by the opposite shift down, so it must come back to one
// within rounding.
INSTANTIATE_TEST_SUITE_P(Ratios, Reproduces,
                         testing::Values(1.0, PlaybackPosition::ratioFor(12, 0.5f) * PlaybackPosition::ratioFor(-12, 0.5f)));

// Equality is exact here: where the data comes from must not change a single bit of the result.
TEST(LayerPlayer, AStreamedRenderEqualsThePreloadedOne)
{
    auto source = wiggle(2, 100000);
    FakeBuffer streamed(source, 4096), preloaded(source, 100000);
    const double ratio = PlaybackPosition::ratioFor(5, 0.3f);
    Player a, b;
    a.start(streamed);
    b.start(preloaded);
    // One chunk per block is what the streaming thread gives at least.
    const auto x = a.render(60000, ratio, 1);
    const auto y = b.render(60000, ratio, 0);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 60000; ++i)
            ASSERT_EQ(x.getSample(c, i), y.getSample(c, i)) << c << " " << i;
    // Two silent renders would be equal too, so a late frame must be audible.
    EXPECT_GT(std::abs(x.getSample(0, 59000)), 0.0f);
}

// A block that can't be read in full is silent as a whole: block 7 starts at frame 3584, yet none
// of its loaded frames sound. The hit must also keep reporting that it sounds, or the second
// render would be skipped.
TEST(LayerPlayer, AStarvedStreamIsSilentWhileThePositionMovesOn)
{
    auto source = wiggle(2, 50000);
    FakeBuffer b(source, 4096);
    Player p(512);
    p.start(b);
    const auto starved = p.render(20 * 512, 1.0);
    // Block 7 would read frame 4096 and beyond, which is not loaded.
    for (int i = 0; i < 7 * 512; ++i)
        ASSERT_NEAR(starved.getSample(0, i), source->value(0, i), 1e-5) << i;
    for (int i = 7 * 512; i < 20 * 512; ++i)
        ASSERT_EQ(starved.getSample(0, i), 0.0f) << i;
    EXPECT_EQ(p.player.getFramesPlayed(), 20 * 512);

    // Refills until a call no longer returns 1, which brings the data up to the position the
    // player has moved on to, frame 10240.
    while (p.stream.refill() == 1)
    {
    }
    const auto later = p.render(512, 1.0);
    for (int i = 0; i < 512; ++i)
        ASSERT_NEAR(later.getSample(1, i), source->value(1, 20 * 512 + i), 1e-5) << "it plays on from where it is";
}

struct OneShotCase
{
    float length;
    double longest;
    float decay;
};

class OneShotEnvelope : public testing::TestWithParam<OneShotCase>
{
};

// Neither the 0.7 nor the 0.8 passed in comes through: the decay follows from length and longest,
// and the sustain is zero.
TEST_P(OneShotEnvelope, DecaysToSilenceOverTheLength)
{
    const auto c = GetParam();
    const auto p = LayerPlayer::envelopeFor(0.002f, 0.7f, 0.8f, true, c.length, c.longest);
    EXPECT_FLOAT_EQ(p.decay, c.decay);
    EXPECT_EQ(p.sustain, 0.0f);
    EXPECT_EQ(p.attack, 0.002f);
    EXPECT_FLOAT_EQ(p.release, 0.1f);
}

// The decay runs in a straight line from the longest sample at length 0 to 0.01 s at length 1:
// halfway from 0.5 that is 0.5 + 0.5 * (0.01 - 0.5) = 0.255.
INSTANTIATE_TEST_SUITE_P(Table, OneShotEnvelope,
                         testing::Values(OneShotCase{1.0f, 0.5, 0.01f}, OneShotCase{0.0f, 0.5, 0.5f},
                                         OneShotCase{0.5f, 0.5, 0.255f}, OneShotCase{0.0f, 0.0, 0.0f}));

TEST(LayerPlayer, OneShotLengthOneEndsTenMillisecondsAfterTheAttack)
{
    FakeBuffer b(2, 48000, 48000);
    Player p(64);
    p.start(b, LayerPlayer::envelopeFor(0.0f, 1.0f, 1.0f, true, 1.0f, 2.0));
    p.render(48000, 1.0);
    // 0.01 s at 48 kHz is 480 frames; the tolerance is one block.
    EXPECT_NEAR(p.rendered, 480, 64);
}

TEST(LayerPlayer, OneShotLengthZeroLastsAsLongAsTheSample)
{
    FakeBuffer b(2, 48000, 48000);
    Player p(64);
    // This layer is 1 s, the pad's longest 2 s: the sample ends first.
    p.start(b, LayerPlayer::envelopeFor(0.0f, 1.0f, 1.0f, true, 0.0f, 2.0));
    const auto out = p.render(50000, 1.0);
    EXPECT_NEAR(p.rendered, 48000, 64);
    EXPECT_GT(std::abs(out.getSample(0, 47000)), 0.0f);
}

// The second render resets `rendered`, so it counts from the release: 0.1 s is 4800 frames. The
// one-shot ignores its release and is still inside its 48000 frames after 20640.
TEST(LayerPlayer, AReleaseFadesOverATenthOfASecondUnlessOneShot)
{
    FakeBuffer b(2, 48000, 48000);
    Player p(64), q(64);
    p.start(b);
    q.start(b);
    p.render(640, 1.0);
    q.render(640, 1.0);
    p.player.release(false);
    q.player.release(true);
    p.render(20000, 1.0);
    q.render(20000, 1.0);
    EXPECT_NEAR(p.rendered, 4800, 64);
    EXPECT_TRUE(q.sounding);
}

TEST(LayerPlayer, AnInvalidSampleEndsInItsFirstRender)
{
    Player p;
    LayerPlayer::Note note;
    p.player.start(note);
    juce::AudioBuffer<float> out(2, 512);
    out.clear();
    EXPECT_FALSE(p.player.render(out, 1.0, 1.0f));
    EXPECT_EQ(out.getMagnitude(0, 512), 0.0f);
    EXPECT_FALSE(p.stream.isCurrent());
}

TEST(LayerPlayer, TheGainGlidesToANewVolume)
{
    FakeBuffer b(2, 48000, 48000);
    Player p(512);
    p.start(b, flat(), 1.0f);
    juce::AudioBuffer<float> out(2, 512);
    out.clear();
    // The note starts at volume 1.0 and this render asks for 0.5. Dividing by the source leaves
    // the bare gain, which must still be on its way at the block's last frame.
    p.player.render(out, 1.0, 0.5f);
    EXPECT_NEAR(out.getSample(0, 0), b.source->value(0, 0), 1e-4) << "starts at the old volume";
    EXPECT_LT(std::abs(out.getSample(0, 511) / b.source->value(0, 511)), 1.0f);
    EXPECT_GT(std::abs(out.getSample(0, 511) / b.source->value(0, 511)), 0.5f);
}

TEST(LayerPlayer, RenderingNeverAllocates)
{
    auto source = wiggle(2, 100000);
    FakeBuffer b(source, 4096);
    Player p(256);
    juce::AudioBuffer<float> block(2, 256);
    // Only what the audio thread does is counted; refills are the streaming
    // thread's, which may allocate.
    long allocations = 0;
    // Player::render() would allocate its output buffer, so the player is called directly on a
    // block made beforehand. Forty blocks follow the release, and four hits in a row cover
    // restarting a used player.
    auto hit = [&] {
        {
            TQ::Test::AllocationCounter counter;
            p.start(b);
            allocations += counter.count();
        }
        for (int k = 0; k < 100; ++k)
        {
            p.stream.refill();
            TQ::Test::AllocationCounter counter;
            if (k == 60)
                p.player.release(false);
            p.player.render(block, 1.3, 0.7f);
            allocations += counter.count();
        }
        TQ::Test::AllocationCounter counter;
        p.player.stop();
        allocations += counter.count();
    };
    for (int i = 0; i < 4; ++i)
        hit();
    EXPECT_EQ(allocations, 0);
}
} // namespace

// A sample's positions, its last frame (1) among them, come out the same
// whether a block ends right after the one that reaches the end or not.
TEST(PlaybackPosition, TheLastFrameSoundsWhereverTheBlocksEnd)
{
    auto run = [](int blockSize)
    {
        PlaybackPosition p;
        p.prepare(48000.0, 64);
        p.start(10, 48000.0); // nine steps from the first frame to the last
        std::vector<double> all;
        for (int done = 0; done < 24; done += blockSize)
        {
            p.advance(blockSize);
            all.insert(all.end(), p.getPositions(), p.getPositions() + blockSize);
        }
        return all;
    };
    // Positions run from 0 to 1 in ninths, so index 9 is the last frame and index 10 is past the
    // end.
    const auto whole = run(24);
    ASSERT_EQ(whole[9], 1.0);
    EXPECT_EQ(whole[10], PlaybackPosition::pastEnd);
    // Size 9 puts the last frame first in a new block, size 10 puts it last in its block. Sizes 9
    // and 10 overshoot 24 positions, hence the resize.
    for (int size : {1, 3, 9, 10})
    {
        SCOPED_TRACE(size);
        auto parts = run(size);
        parts.resize(whole.size());
        EXPECT_EQ(parts, whole);
    }
}
