// A sample decoded once for every voice, and its untuned copy: a voice that
// plays it must hear, to the bit, what a voice interpolating its own stream
// hears, whatever the block size, the state of the copy and the pitch.

#include "sampler/samples/DataSources.h"
#include "sampler/samples/StreamingThread.h"
#include "sampler/samples/ThreadedBuffer.h"
#include "sampler/voices/LayerPlayer.h"

#include "sampler/streams/FakeSamples.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace
{
namespace Sampler = TQ::Audio::Sampler;
using TQ::Audio::DrumSampler::LayerPlayer;
using TQ::Audio::DrumSampler::PlaybackPosition;
using TQ::Test::FakeBuffer;
using TQ::Test::FakeSource;

constexpr double hostRate = 48000.0;

juce::AudioBuffer<float> texture(int channels, int frames)
{
    juce::AudioBuffer<float> a(channels, frames);
    juce::Random random(7);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            a.setSample(c, i, (float) (0.6 * std::sin(i * 0.031 + c) * std::exp(-i * 1e-4)) + 0.2f * (random.nextFloat() - 0.5f));
    return a;
}

struct Voice
{
    explicit Voice(int block) : blockSize(block) { player.prepare(2, hostRate, block); }

    void start(const Sampler::Stream::Origin& o, int length, double rate)
    {
        origin = o;
        LayerPlayer::Note note;
        note.valid = true;
        note.lengthFrames = length;
        note.sourceRate = rate;
        note.origin = &origin;
        note.envelope = LayerPlayer::envelopeFor(0.0f, 0.0f, 1.0f, false, 0.0f, 0.0);
        player.start(note);
    }

    // One block into out at `at`; false once the hit is over.
    bool render(juce::AudioBuffer<float>& out, int at, double ratio)
    {
        juce::AudioBuffer<float> view(out.getArrayOfWritePointers(), 2, at, juce::jmin(blockSize, out.getNumSamples() - at));
        view.clear();
        return player.render(view, ratio, 0.8f);
    }

    Sampler::StreamingThread thread; // not running: nothing is loaded behind the test's back
    Sampler::Stream stream{thread};
    LayerPlayer player{&stream};
    Sampler::Stream::Origin origin;
    int blockSize;
};

// How far the untuned copy is made before the note, and when the rest follows.
enum class Copy
{
    complete,    // before the note
    partly,      // 3000 outputs before, the rest two blocks after the voice ran out of them
    afterStart,  // none before, all of it after 5 blocks
    retuned      // complete, but the pitch leaves 1 for a while
};

struct Case
{
    int channels;
    double sourceRate;
    int blockSize;
    Copy copy;
};

std::string nameOf(const testing::TestParamInfo<Case>& info)
{
    const char* copies[] = {"Complete", "Partly", "AfterStart", "Retuned"};
    return std::to_string(info.param.channels) + "ch" + std::to_string((int) info.param.sourceRate) + "Block"
           + std::to_string(info.param.blockSize) + copies[(int) info.param.copy];
}

class Untuned : public testing::TestWithParam<Case>
{
};

struct Played
{
    int blocks = 0, untunedBlocks = 0;
    bool ended = false;
};

// Plays one hit of a `length`-frame sample through its decoded copy and
// through a stream of its own, comparing every block; fatal on a difference.
void playBoth(const Case& c, int length, Played& played)
{
    const auto audio = texture(c.channels, length);

    auto store = std::make_shared<Sampler::Source::StoredBuffer>(audio, c.sourceRate);
    Sampler::ThreadedBuffer buffer(store);
    buffer.update(c.blockSize, hostRate);
    auto* decoded = buffer.getDecoded();
    ASSERT_NE(decoded, nullptr);
    juce::AudioBuffer<float> scratch;
    while (decoded->fill(4096, scratch))
    {
    }
    ASSERT_TRUE(decoded->isComplete());
    const auto copyAll = [&] {
        while (decoded->renderUntuned(hostRate, 8192))
        {
        }
    };
    const auto* copy = decoded->untunedFor(hostRate);
    if (c.copy == Copy::complete || c.copy == Copy::retuned)
        copyAll();
    if (c.copy == Copy::partly)
        decoded->renderUntuned(hostRate, 3000);

    // The voice as it was: its own stream, the whole sample loaded at start.
    FakeBuffer plain(std::make_shared<FakeSource>(audio, c.sourceRate), length);

    // a renders its blocks, m adds them into a mix where it can, as the
    // layer synthesiser does.
    Voice a(c.blockSize), b(c.blockSize), m(c.blockSize);
    Sampler::Stream::Origin origin;
    ASSERT_TRUE(Sampler::Stream::originOf(buffer, origin));
    a.start(origin, length, c.sourceRate);
    b.start(plain.origin(), length, c.sourceRate);
    m.start(origin, length, c.sourceRate);
    ASSERT_EQ(a.stream.getDecoded(), decoded);
    ASSERT_EQ(b.stream.getDecoded(), nullptr);

    const double tuned = PlaybackPosition::ratioFor(1, 0.45f);
    const int total = juce::jmax(2 * length, 12 * c.blockSize);
    juce::AudioBuffer<float> x(2, total), y(2, total), mix(2, c.blockSize), view(2, c.blockSize);
    bool going = true;
    for (int at = 0; going && at < total; at += c.blockSize, ++played.blocks)
    {
        if (copy != nullptr && c.copy == Copy::partly && at >= 3000 + 2 * c.blockSize && copy->getEndIndex() < 0)
            copyAll();
        if (c.copy == Copy::afterStart && played.blocks == 5)
            copyAll();
        const double ratio = c.copy == Copy::retuned && played.blocks >= 4 && played.blocks < 9 ? tuned : 1.0;
        going = a.render(x, at, ratio);
        ASSERT_EQ(b.render(y, at, ratio), going) << "the hits end in the same block";
        played.untunedBlocks += a.player.playedUntuned() ? 1 : 0;
        const int n = juce::jmin(c.blockSize, total - at);
        mix.clear();
        bool added = false;
        if (m.player.canAddUntuned(n, ratio))
        {
            added = m.player.addUntuned(mix.getArrayOfWritePointers(), 2,
                                         mix.hasBeenCleared() ? LayerPlayer::Into::cleared : LayerPlayer::Into::adding, n,
                                         ratio, 0.8f);
        }
        else
        {
            juce::AudioBuffer<float> part(view.getArrayOfWritePointers(), 2, n);
            part.clear();
            added = m.player.render(part, ratio, 0.8f);
            for (int ch = 0; ch < 2; ++ch)
                mix.addFrom(ch, 0, part, ch, 0, n);
        }
        ASSERT_EQ(added, going) << "added into the mix, the hit ends in the same block";
        for (int ch = 0; ch < 2; ++ch)
            for (int i = at; i < at + n; ++i)
            {
                ASSERT_EQ(x.getSample(ch, i), y.getSample(ch, i))
                    << "block " << played.blocks << " channel " << ch << " sample " << i;
                ASSERT_EQ(mix.getSample(ch, i - at), y.getSample(ch, i))
                    << "added: block " << played.blocks << " channel " << ch << " sample " << i;
            }
    }
    played.ended = ! going;
}

TEST_P(Untuned, PlaysExactlyWhatTheInterpolatingVoiceHears)
{
    const auto c = GetParam();
    Played played;
    playBoth(c, 9000 + 37 * c.blockSize, played);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(played.ended) << "the hit ended";
    EXPECT_GT(played.untunedBlocks, 0) << "some blocks came from the copy";
    if (c.copy == Copy::complete)
    {
        EXPECT_EQ(played.untunedBlocks, played.blocks) << "all of them";
    }
    if (c.copy == Copy::retuned)
    {
        EXPECT_EQ(played.untunedBlocks, 4) << "only those before the pitch moved";
    }
    if (c.copy == Copy::partly)
    {
        EXPECT_LT(played.untunedBlocks, played.blocks);
    }
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (int channels : {1, 2})
        for (double rate : {44100.0, 48000.0})
            for (int block : {64, 100, 512})
                for (Copy copy : {Copy::complete, Copy::partly, Copy::afterStart, Copy::retuned})
                    all.push_back({channels, rate, block, copy});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Table, Untuned, testing::ValuesIn(cases()), nameOf);

// After the host changed its rate, a voice plays the copy made for its own
// rate only: one made for the rate before never sounds, even while the new
// one is not made yet.
TEST(UntunedRates, AVoiceOnlyPlaysTheCopyOfItsOwnRate)
{
    const int length = 20000;
    const auto audio = texture(2, length);
    auto store = std::make_shared<Sampler::Source::StoredBuffer>(audio, 44100.0);
    Sampler::ThreadedBuffer buffer(store);
    buffer.update(256, 44100.0);
    buffer.update(256, hostRate);
    auto* decoded = buffer.getDecoded();
    juce::AudioBuffer<float> scratch;
    while (decoded->fill(4096, scratch) || decoded->renderUntuned(44100.0, 8192))
    {
    }
    ASSERT_NE(decoded->untunedFor(44100.0), nullptr);
    ASSERT_GE(decoded->untunedFor(44100.0)->getEndIndex(), 0);
    ASSERT_EQ(decoded->untunedFor(hostRate)->getReadyFrames(), 0);

    FakeBuffer plain(std::make_shared<FakeSource>(audio, 44100.0), length);
    for (bool madeForThisRate : {false, true})
    {
        if (madeForThisRate)
            while (decoded->renderUntuned(hostRate, 8192))
            {
            }
        Voice a(256), b(256);
        Sampler::Stream::Origin origin;
        ASSERT_TRUE(Sampler::Stream::originOf(buffer, origin));
        a.start(origin, length, 44100.0);
        b.start(plain.origin(), length, 44100.0);
        juce::AudioBuffer<float> x(2, 2 * length), y(2, 2 * length);
        int untunedBlocks = 0;
        bool going = true;
        for (int at = 0; going && at + 256 <= x.getNumSamples(); at += 256)
        {
            going = a.render(x, at, 1.0);
            ASSERT_EQ(b.render(y, at, 1.0), going);
            untunedBlocks += a.player.playedUntuned() ? 1 : 0;
            for (int ch = 0; ch < 2; ++ch)
                for (int i = at; i < at + 256; ++i)
                    ASSERT_EQ(x.getSample(ch, i), y.getSample(ch, i)) << madeForThisRate << " " << ch << " " << i;
        }
        EXPECT_FALSE(going);
        EXPECT_EQ(untunedBlocks > 0, madeForThisRate);
    }
}

// The ends of a sample: shorter than a block or the head, a few frames, one
// frame either side of a chunk, and the longest samples kept decoded.
TEST(UntunedEnds, ShortAndLongestSamplesPlayExactlyAsTheirStreams)
{
    const int lengths[] = {1, 2, 3, 4, 5, 63, 64, 65, 100, 4095, 4096, 4097, 8193};
    for (int channels : {1, 2})
        for (double rate : {44100.0, 48000.0})
            for (int block : {64, 100})
                for (Copy copy : {Copy::complete, Copy::afterStart})
                    for (int length : lengths)
                    {
                        SCOPED_TRACE(testing::Message() << channels << " channels, " << rate << " Hz, block " << block
                                                        << ", copy " << (int) copy << ", " << length << " frames");
                        Played played;
                        playBoth({channels, rate, block, copy}, length, played);
                        if (HasFatalFailure())
                            return;
                        EXPECT_TRUE(played.ended);
                        if (copy == Copy::complete && length > 1)
                        {
                            EXPECT_EQ(played.untunedBlocks, played.blocks) << "every block came from the copy";
                        }
                    }

    for (int channels : {1, 2})
    {
        SCOPED_TRACE(channels);
        Played played;
        playBoth({channels, 44100.0, 512, Copy::complete}, (int) (Sampler::DecodedSample::maxSamples / channels), played);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(played.ended);
        EXPECT_EQ(played.untunedBlocks, played.blocks);
    }
}
} // namespace

namespace
{
// A block added straight into the mix equals a block rendered into a cleared
// view and added as the layer synthesiser adds it: through a gliding gain, a
// decaying envelope or one held at its sustain, the sample's end and a mix
// that starts cleared or not, from a mono and a stereo sample.
TEST(Untuned, AddingIntoTheMixEqualsRenderingThenAdding)
{
    for (bool held : {false, true})
        for (int sampleChannels : {1, 2})
            for (int block : {64, 300, 1100}) // 1100: pieces of 512 and a rest
                for (auto into : {LayerPlayer::Into::cleared, LayerPlayer::Into::adding, LayerPlayer::Into::overwriting})
                {
                    // Overwriting: the mix holds anything, and is to come out as if cleared first.
                    const bool cleared = into != LayerPlayer::Into::adding;
                    const int length = 12000;
                    const auto audio = texture(sampleChannels, length);
                    auto store = std::make_shared<Sampler::Source::StoredBuffer>(audio, 44100.0);
                    Sampler::ThreadedBuffer buffer(store);
                    buffer.update(block, hostRate);
                    auto* decoded = buffer.getDecoded();
                    juce::AudioBuffer<float> scratch;
                    while (decoded->fill(4096, scratch) || decoded->renderUntuned(hostRate, 8192))
                    {
                    }

                    Voice a(block), b(block);
                    Sampler::Stream::Origin origin;
                    ASSERT_TRUE(Sampler::Stream::originOf(buffer, origin));
                    const auto shape = held ? LayerPlayer::envelopeFor(0.001f, 0.01f, 0.7f, false, 0.0f, 0.0)
                                            : LayerPlayer::envelopeFor(0.002f, 0.0f, 1.0f, true, 0.3f, 0.2);
                    for (auto* v : {&a, &b})
                    {
                        v->origin = origin;
                        LayerPlayer::Note note;
                        note.valid = true;
                        note.lengthFrames = length;
                        note.sourceRate = 44100.0;
                        note.origin = &v->origin;
                        note.envelope = shape;
                        note.volume = 0.3f;
                        v->player.start(note);
                    }

                    juce::Random random(5);
                    juce::AudioBuffer<float> mixA(2, block), mixB(2, block), view(2, block);
                    bool goesOn = true;
                    int added = 0;
                    for (int n = 0; goesOn && n < 400; ++n)
                    {
                        const float volume = n % 7 < 3 ? 0.3f : 0.9f; // the gain glides now and then
                        for (int c = 0; c < 2; ++c)
                            for (int i = 0; i < block; ++i)
                                mixA.setSample(c, i, cleared ? 0.0f : random.nextFloat() - 0.5f);
                        mixB.makeCopyOf(mixA);
                        if (cleared)
                        {
                            if (into == LayerPlayer::Into::overwriting)
                                for (int c = 0; c < 2; ++c)
                                    for (int i = 0; i < block; ++i)
                                        mixA.setSample(c, i, random.nextFloat() - 0.5f);
                            else
                                mixA.clear();
                            mixB.clear();
                        }
                        ASSERT_TRUE(a.player.canAddUntuned(block, 1.0));
                        goesOn = a.player.addUntuned(mixA.getArrayOfWritePointers(), 2, into, block, 1.0, volume);
                        view.clear();
                        ASSERT_EQ(b.player.render(view, 1.0, volume), goesOn) << "block " << n;
                        for (int c = 0; c < 2; ++c)
                            mixB.addFrom(c, 0, view, c, 0, block);
                        ++added;
                        for (int c = 0; c < 2; ++c)
                            for (int i = 0; i < block; ++i)
                                ASSERT_EQ(std::bit_cast<std::uint32_t>(mixA.getSample(c, i)),
                                          std::bit_cast<std::uint32_t>(mixB.getSample(c, i)))
                                    << "block " << n << " channel " << c << " sample " << i;
                    }
                    EXPECT_FALSE(goesOn);
                    EXPECT_GT(added, block > 512 ? 5 : 20);
                }
}
} // namespace

namespace
{
// A stopped voice keeps nothing of the sample's copy: the sample may be freed
// once its stream stops, and a later render of the voice stays silent.
TEST(UntunedStop, AStoppedVoiceLetsGoOfTheCopy)
{
    const int length = 20000;
    const auto audio = texture(2, length);
    Voice a(256);
    {
        auto store = std::make_shared<Sampler::Source::StoredBuffer>(audio, 44100.0);
        auto buffer = std::make_unique<Sampler::ThreadedBuffer>(store);
        buffer->update(256, hostRate);
        auto* decoded = buffer->getDecoded();
        juce::AudioBuffer<float> scratch;
        while (decoded->fill(4096, scratch) || decoded->renderUntuned(hostRate, 8192))
        {
        }
        Sampler::Stream::Origin origin;
        ASSERT_TRUE(Sampler::Stream::originOf(*buffer, origin));
        a.start(origin, length, 44100.0);
        juce::AudioBuffer<float> out(2, 256);
        ASSERT_TRUE(a.render(out, 0, 1.0));
        ASSERT_TRUE(a.player.playedUntuned());
        a.player.stop();
    }
    juce::AudioBuffer<float> out(2, 256);
    EXPECT_FALSE(a.render(out, 0, 1.0));
    EXPECT_EQ(out.getMagnitude(0, 256), 0.0f);
}
} // namespace

namespace
{
// A voice that copies its blocks from an untuned copy still being made (the
// copy follows the decoding) keeps telling its stream how far it has come:
// an offline render waits for the frames an interpolating block would need
// when the copy falls short, instead of trusting a reading from the voice's
// first, interpolated block.
TEST(UntunedWhileDecoding, CopiedBlocksKeepTheStreamsWantedFramesCurrent)
{
    constexpr int length = 60000, block = 512;
    const auto audio = texture(2, length);
    auto store = std::make_shared<Sampler::Source::StoredBuffer>(audio, 44100.0);
    Sampler::ThreadedBuffer buffer(store);
    buffer.update(block, hostRate);
    auto* decoded = buffer.getDecoded();
    ASSERT_NE(decoded, nullptr);
    const auto* copy = decoded->untunedFor(hostRate);
    ASSERT_NE(copy, nullptr);

    Voice v(block);
    Sampler::Stream::Origin origin;
    ASSERT_TRUE(Sampler::Stream::originOf(buffer, origin));
    v.start(origin, length, 44100.0);
    juce::AudioBuffer<float> out(2, block);
    // The first block interpolates the head (the copy holds nothing yet).
    ASSERT_TRUE(v.render(out, 0, 1.0));

    // Decoding and the copy run far ahead, then the voice copies its blocks.
    juce::AudioBuffer<float> scratch;
    while (decoded->getLoadedFrames() < 20000 && decoded->fill(4096, scratch))
        decoded->renderUntuned(hostRate, 8192);
    ASSERT_FALSE(decoded->isComplete());
    const int copiedBlocks = copy->getReadyFrames() / block - 2;
    for (int b = 0; b < copiedBlocks; ++b)
        ASSERT_TRUE(v.render(out, 0, 1.0));
    // The decoded frames now reach only a little past where the voice is:
    // less than the eight blocks ahead an offline render keeps.
    EXPECT_TRUE(v.stream.lacksFramesFor(block)) << "the stream still goes by the voice's first block";
}
} // namespace
