#include "support/TestSupport.h"
#include "SamplerRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace TQ::Test;

namespace
{
int firstSound(const juce::AudioBuffer<float>& b, int channel = 0)
{
    for (int i = 0; i < b.getNumSamples(); ++i)
        if (b.getSample(channel, i) != 0.0f)
            return i;
    return -1;
}

// Two rigs played alike must leave the same signal in the pad's buffer.
void expectSamePad(SamplerRig& a, SamplerRig& b, int pad, int block)
{
    for (int c = 0; c < 2; ++c)
        for (int s = 0; s < a.blockSize; ++s)
            ASSERT_EQ(a.padBuffer(pad).getSample(c, s), b.padBuffer(pad).getSample(c, s))
                << "block " << block << " channel " << c << " sample " << s;
}

class Onsets : public testing::TestWithParam<int>
{
};

TEST_P(Onsets, AnImpulseSoundsOnTheSampleItsNoteIsOn)
{
    const int block = GetParam();
    SamplerRig rig(block);
    setSample(rig.pad(0), 0, impulse(32), 48000.0);
    for (int k = 0; k < block; ++k)
    {
        ASSERT_TRUE(rig.settle());
        juce::MidiBuffer midi;
        midi.addEvent(hit(48), k);
        rig.render(midi);
        ASSERT_EQ(firstSound(rig.padBuffer(0)), k) << "pad buffer, block " << block;
        ASSERT_EQ(firstSound(rig.output, 1), k) << "output, block " << block;
    }
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, Onsets, testing::Values(64, 512));

TEST(Sampler, ANoteOfNoPadStartsNothing)
{
    SamplerRig rig;
    rig.render({hit(30)});
    EXPECT_EQ(rig.activePadVoices(), 0);
}

// A hit finds its pads by their notes as they are at the hit, however they
// came to be: set quietly, or other parameters given to the pads (which no
// write tells of).
TEST(Sampler, AHitFindsItsPadsByTheirNotesOfTheMoment)
{
    SamplerRig rig;
    setSample(rig.pad(0), 0, tone(1, 2000, 0.01), 48000.0);
    setSample(rig.pad(2), 0, tone(1, 2000, 0.01), 48000.0);
    const auto sounds = [&](int note, int pad)
    {
        EXPECT_TRUE(rig.settle());
        rig.render({hit(note)});
        return rig.pad(pad).playback->soundedThisBlock;
    };
    EXPECT_TRUE(sounds(48, 0));
    auto& note = *rig.pad(0).params->note;
    static_cast<juce::AudioProcessorParameter&>(note).setValue(note.convertTo0to1(60.0f));
    EXPECT_FALSE(sounds(48, 0));
    EXPECT_TRUE(sounds(60, 0));
    std::swap(rig.pad(0).params, rig.pad(2).params);
    EXPECT_TRUE(sounds(50, 0));
    EXPECT_TRUE(sounds(60, 2));
}

TEST(Sampler, TwoPadsOnOneNoteSoundTogether)
{
    SamplerRig rig;
    setSample(rig.pad(0), 0, tone(1, 20000, 0.01), 48000.0);
    setSample(rig.pad(5), 0, tone(1, 20000, 0.02), 48000.0);
    *rig.pad(5).params->note = 48;
    rig.render({hit(48)});
    EXPECT_EQ(rig.activePadVoices(), 2);
    EXPECT_GT(rig.padBuffer(0).getMagnitude(0, 0, 512), 0.0f);
    EXPECT_GT(rig.padBuffer(5).getMagnitude(0, 0, 512), 0.0f);
    EXPECT_EQ(rig.pads.playback->lastTriggeredPad.load(), 5);
}

TEST(Sampler, ADisabledPadIsSkippedButReportedAsTriggered)
{
    SamplerRig rig;
    setSample(rig.pad(3), 0, tone(1, 20000, 0.01), 48000.0);
    rig.pad(3).playback->enabled = false;
    rig.render({hit(51)});
    EXPECT_EQ(rig.activePadVoices(), 0);
    EXPECT_EQ(rig.pads.playback->lastTriggeredPad.load(), 3);
    EXPECT_FALSE(rig.pad(3).playback->soundedThisBlock);
}

TEST(Sampler, AMonoPadStopsItsHitBeforeTheNextAndOthersPlayOn)
{
    for (bool mono : {true, false})
    {
        SamplerRig rig;
        setSample(rig.pad(1), 0, tone(2, 48000, 0.01), 48000.0);
        *rig.pad(1).params->mono = mono;
        rig.render({hit(49)});
        rig.render({hit(49, 100, 2)});
        EXPECT_EQ(rig.activePadVoices(), mono ? 1 : 2) << (mono ? "mono" : "poly");
        EXPECT_EQ(rig.pad(1).playback->activeVoices.size(), mono ? 1u : 2u);
    }
}

TEST(Sampler, AFirstHitAfterSilenceAsksTheStripToStartAfresh)
{
    SamplerRig rig;
    setSample(rig.pad(0), 0, tone(1, 4800, 0.01), 48000.0);
    rig.pad(0).playback->restart = false;
    rig.render({hit(48)});
    EXPECT_TRUE(rig.pad(0).playback->restart);
    rig.pad(0).playback->restart = false;
    rig.render({hit(48, 90, 2)});
    EXPECT_FALSE(rig.pad(0).playback->restart) << "the pad was already sounding";
    ASSERT_TRUE(rig.settle());
    EXPECT_TRUE(rig.pad(0).playback->activeVoices.empty());
}

TEST(Sampler, ANoteOffDoesNotShortenAOneShotHit)
{
    // Short enough to sit in the published head whole: nothing waits for streaming.
    SamplerRig a, b;
    for (auto* rig : {&a, &b})
        setSample(rig->pad(0), 0, tone(1, 4096, 0.01), 48000.0);
    a.render({hit(48)});
    b.render({hit(48)});
    a.render({release(48)});
    b.render(juce::MidiBuffer{});
    for (int i = 0; i < 5; ++i)
    {
        a.render(juce::MidiBuffer{});
        b.render(juce::MidiBuffer{});
        expectSamePad(a, b, 0, i);
    }
    EXPECT_EQ(a.activePadVoices(), 1);
}

TEST(Sampler, ANoteOffReleasesAPadThatIsNotOneShot)
{
    SamplerRig rig;
    setSample(rig.pad(0), 0, tone(1, 96000, 0.01), 48000.0);
    *rig.pad(0).params->oneShot = false;
    rig.render({hit(48)});
    rig.render({release(48)});
    // The pad's release of 0.03 s, then the layers' 0.1 s fade.
    for (int i = 0; i < 20; ++i)
        rig.render(juce::MidiBuffer{});
    EXPECT_EQ(rig.activePadVoices(), 0);
    EXPECT_EQ(rig.padBuffer(0).getMagnitude(0, 0, 512), 0.0f);
}

// A note-off inside a block acts on its own sample, as one that starts a
// block does: a pad that is not one-shot begins its release there, and a
// one-shot pad plays on (taking the note-off early changes nothing). A hit
// of the same note follows.
TEST(Sampler, ANoteOffInsideABlockSoundsAsOneThatStartsABlock)
{
    constexpr int blocks = 10;
    const auto renderWith = [](bool oneShot, int at, bool splitAtNoteOff) {
        SamplerRig rig;
        setSample(rig.pad(0), 0, tone(1, 4096, 0.01), 48000.0);
        *rig.pad(0).params->oneShot = oneShot;
        const int n = rig.blockSize;
        juce::AudioBuffer<float> out(2, n * blocks);
        const auto play = [&](int from, int length, const juce::MidiBuffer& midi) {
            for (auto& p : rig.pads.pads)
                p.playback->soundedThisBlock = false;
            juce::AudioBuffer<float> part(2, length);
            part.clear();
            rig.sampler.process(part, midi);
            for (int c = 0; c < 2; ++c)
                out.copyFrom(c, from, rig.padBuffer(0), c, 0, length);
        };
        for (int b = 0; b < blocks; ++b)
        {
            juce::MidiBuffer midi;
            if (b == 0 || b == 4)
                midi.addEvent(hit(48), 0);
            if (b == 1 && splitAtNoteOff)
            {
                play(b * n, at, midi);
                midi.addEvent(release(48), 0);
                play(b * n + at, n - at, midi);
                continue;
            }
            if (b == 1)
                midi.addEvent(release(48), at);
            play(b * n, n, midi);
        }
        return out;
    };
    for (bool oneShot : {false, true})
        for (int at : {1, 300, 511})
        {
            const auto reference = renderWith(oneShot, at, true);
            const auto other = renderWith(oneShot, at, false);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < reference.getNumSamples(); ++i)
                    ASSERT_EQ(other.getSample(c, i), reference.getSample(c, i))
                        << "one-shot " << oneShot << ", note-off at " << at << ", channel " << c << " sample " << i;
        }
}

TEST(Sampler, APadWithoutAPlayableSampleEndsAfterOneRender)
{
    SamplerRig rig; // every pad holds one silent layer
    rig.render({hit(48)});
    EXPECT_EQ(rig.activePadVoices(), 0);
    EXPECT_TRUE(rig.pad(0).playback->soundedThisBlock);
    EXPECT_EQ(rig.padBuffer(0).getMagnitude(0, 512), 0.0f);
}

TEST(Sampler, EveryLayerOfAPadSounds)
{
    SamplerRig rig;
    setSample(rig.pad(2), 0, tone(1, 20000, 0.01), 48000.0);
    setSample(rig.pad(2), 1, tone(1, 20000, 0.03), 48000.0);
    rig.render({hit(50)});
    const auto& layers = rig.sampler.getVoice(0).getLayers();
    int active = 0;
    for (int l = 0; l < layers.getNumVoices(); ++l)
        active += layers.getVoice(l).isActive() ? 1 : 0;
    EXPECT_EQ(active, 2);
}

TEST(Sampler, PadAndLayerTuneCancel)
{
    SamplerRig plain, tuned;
    for (auto* rig : {&plain, &tuned})
        setSample(rig->pad(0), 0, tone(2, 4000, 0.013), 48000.0);
    *tuned.pad(0).params->pitch.tune = 12;
    *tuned.pad(0).layers[0].params->pitch.tune = -12;
    plain.render({hit(48)});
    tuned.render({hit(48)});
    for (int b = 0; b < 4; ++b)
    {
        expectSamePad(plain, tuned, 0, b);
        plain.render(juce::MidiBuffer{});
        tuned.render(juce::MidiBuffer{});
    }
}

TEST(Sampler, AStreamedHitEqualsAFullyLoadedOne)
{
    // The streaming thread's passes are made here: one per block for a, as
    // many as it takes to load everything for b.
    SamplerRig a(256), b(256);
    for (auto* rig : {&a, &b})
    {
        rig->sampler.getStreamingThread().stop();
        setSample(rig->pad(4), 0, tone(2, 40000, 0.007), 44100.0);
        *rig->pad(4).params->pitch.tune = 5;
    }
    a.render({hit(52)});
    b.render({hit(52)});
    for (int block = 0; block < 100; ++block)
    {
        a.sampler.getStreamingThread().servicePass();
        for (int pass = 0; pass < 20; ++pass)
            b.sampler.getStreamingThread().servicePass();
        a.render(juce::MidiBuffer{});
        b.render(juce::MidiBuffer{});
        expectSamePad(a, b, 4, block);
    }
    EXPECT_GT(a.padBuffer(4).getMagnitude(0, 256), 0.0f);
}

// The first hit plays its sample while the streaming thread decodes it; the
// later ones copy the untuned audio made from it. All sound alike, to the bit.
TEST(Sampler, EveryHitOfASampleSoundsAlikeWhileItDecodesAndOnceItIs)
{
    SamplerRig rig(256);
    auto& thread = rig.sampler.getStreamingThread();
    thread.stop();
    setSample(rig.pad(2), 0, tone(1, 30000, 0.011), 44100.0);
    // The pad's high-pass keeps its state from hit to hit: off, to hear the layers alone.
    *rig.pad(2).params->enable.hipass = false;
    std::vector<juce::AudioBuffer<float>> hits;
    bool copied = false;
    for (int h = 0; h < 3; ++h)
    {
        juce::AudioBuffer<float> out(2, 256 * 40);
        rig.render({hit(50)});
        for (int block = 0; block < 40; ++block)
        {
            if (block > 0)
                rig.render(juce::MidiBuffer{});
            out.copyFrom(0, block * 256, rig.padBuffer(2), 0, 0, 256);
            out.copyFrom(1, block * 256, rig.padBuffer(2), 1, 0, 256);
            for (int v = 0; v < rig.sampler.getNumVoices(); ++v)
                copied = copied || (h == 2 && rig.sampler.getVoice(v).getLayers().getVoice(0).getPlayer().playedUntuned());
            thread.servicePass();
        }
        ASSERT_TRUE(rig.settle());
        hits.push_back(out);
        for (int pass = 0; pass < 20; ++pass)
            thread.servicePass();
    }
    EXPECT_TRUE(copied) << "the last hit came from the untuned copy";
    EXPECT_GT(hits[0].getMagnitude(0, 256 * 30), 0.1f);
    for (int h = 1; h < 3; ++h)
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < hits[0].getNumSamples(); ++i)
                ASSERT_EQ(hits[(size_t) h].getSample(c, i), hits[0].getSample(c, i)) << "hit " << h << " channel " << c << " sample " << i;
}

// The pad voices' filters run side by side; each pad still gets, to the bit,
// what it gets sounding on its own, with its own cutoff and resonance, through
// notes that split the block and hits that end.
// Which of the seven pads play without their filter (and, but for pad 5,
// without their high-pass): such a pad's voice finishes its render at once
// while every voice before it did, else it waits for the filters of the
// others; either way its pad sounds as it does alone.
class PadsFilteredTogether : public testing::TestWithParam<std::vector<int>>
{
};

INSTANTIATE_TEST_SUITE_P(Sampler, PadsFilteredTogether,
                         testing::Values(std::vector<int>{5},
                                         // pads 0 and 3 take the first voices,
                                         // pad 2 a voice after a filtered one
                                         std::vector<int>{0, 2, 3},
                                         std::vector<int>{0, 1, 2, 3, 4, 5, 6}));

TEST_P(PadsFilteredTogether, SoundAsEachAlone)
{
    constexpr int pads = 7;
    const auto unfiltered = GetParam();
    SamplerRig together(128);
    std::vector<std::unique_ptr<SamplerRig>> alone;
    for (int p = 0; p < pads; ++p)
        alone.push_back(std::make_unique<SamplerRig>(128));
    auto setUp = [&unfiltered](SamplerRig& rig, int p) {
        setSample(rig.pad(p), 0, tone(p % 2 == 0 ? 2 : 1, 1000 + 300 * p, 0.01 + 0.004 * p), 48000.0);
        auto& params = *rig.pad(p).params;
        const bool filtered = std::find(unfiltered.begin(), unfiltered.end(), p) == unfiltered.end();
        *params.filter.enable = filtered;
        *params.enable.hipass = filtered || p == 5;
        params.filter.cutoff->setValueNotifyingHost(params.filter.cutoff->convertTo0to1(400.0f + 700.0f * (float) p));
        *params.filter.reso = 0.4f + 0.3f * (float) p;
        *params.enable.crush = p == 2;
        // A chain with a stage between the high-pass and the filter.
        *params.enable.drive = p == 2 || p == 3;
        params.drive.gain->setValueNotifyingHost(0.7f);
    };
    for (int p = 0; p < pads; ++p)
    {
        setUp(together, p);
        setUp(*alone[(size_t) p], p);
    }
    // A pad's hit ends before its next one (sums of several hits of a pad
    // depend on the order of its voices).
    for (int block = 0; block < 90; ++block)
    {
        juce::MidiBuffer all;
        for (int p = 0; p < pads; ++p)
        {
            juce::MidiBuffer one;
            if (block % 30 == p % 3)
            {
                one.addEvent(hit(48 + p), 9 * p);
                all.addEvent(hit(48 + p), 9 * p);
            }
            alone[(size_t) p]->render(one);
        }
        together.render(all);
        for (int p = 0; p < pads; ++p)
            expectSamePad(together, *alone[(size_t) p], p, block);
    }
}

TEST(Sampler, AllTwentyFourVoicesThenStealing)
{
    SamplerRig rig(256);
    for (int p = 0; p < 16; ++p)
        setSample(rig.pad(p), 0, tone(1, 48000, 0.01), 48000.0);
    juce::MidiBuffer midi;
    for (int n = 0; n < 24; ++n)
        midi.addEvent(hit(48 + n % 16, 100, 1 + n / 16), n);
    rig.render(midi);
    EXPECT_EQ(rig.activePadVoices(), 24);
    rig.render({hit(60, 100, 3)});
    EXPECT_EQ(rig.activePadVoices(), 24);
    int onNewNote = 0;
    for (int v = 0; v < 24; ++v)
        onNewNote += rig.sampler.getVoice(v).note().midiChannel == 3 ? 1 : 0;
    EXPECT_EQ(onNewNote, 1) << "the voice playing note 60 was taken";
}

TEST(Sampler, RenderingNeverAllocatesOnceWarm)
{
    SamplerRig rig(256);
    for (int p = 0; p < 16; ++p)
        for (int l = 0; l < 2; ++l)
            setSample(rig.pad(p), l, tone(2, 30000 + 1000 * p, 0.003 * (l + 1)), 44100.0);
    std::vector<juce::MidiBuffer> blocks(64);
    for (int b = 0; b < 64; ++b)
    {
        for (int n = 0; n < 6; ++n)
            blocks[(size_t) b].addEvent(hit(48 + (b * 5 + n) % 16, 60 + n * 10, 1 + n % 3), n * 40);
        blocks[(size_t) b].addEvent(release(48 + b % 16), 200);
        blocks[(size_t) b].addEvent(juce::MidiMessage::pitchWheel(1, 5000 + b * 10), 100);
    }
    for (int p = 0; p < 16; ++p)
    {
        *rig.pad(p).params->mono = p % 2 == 0;
        *rig.pad(p).params->pitch.tune = p - 8;
    }
    for (const auto& midi : blocks)
        rig.render(midi); // warm-up
    TQ::Test::AllocationCounter counter;
    for (int round = 0; round < 3; ++round)
        for (const auto& midi : blocks)
            rig.render(midi);
    EXPECT_EQ(counter.count(), 0);
}
} // namespace

// A sample that ends in a run of zeros: the pad's chain rings on over them
// and the hit ends where the layer's data or envelope ended, on one sample
// however the blocks fall (a block ending inside the zeros, right at the
// data's end, or one after it).
TEST(Sampler, AHitEndsOnOneSampleWhateverTheBlocks)
{
    constexpr int sounding = 1000, frames = 2000, total = 3000;
    juce::AudioBuffer<float> sample(1, frames);
    sample.clear();
    sample.copyFrom(0, 0, tone(1, sounding, 0.013), 0, 0, sounding);

    // Pad length 0: the envelope lasts as long as the sample; 0.3: it ends
    // inside the zeros.
    for (float length : {0.0f, 0.3f})
    {
        auto renderWith = [&](int block) {
            SamplerRig rig(block);
            auto& thread = rig.sampler.getStreamingThread();
            thread.stop();
            setSample(rig.pad(0), 0, sample, 48000.0);
            *rig.pad(0).params->length = length;
            *rig.pad(0).params->filter.reso = 0.9f;
            juce::AudioBuffer<float> out(2, total);
            for (int done = 0; done < total; done += block)
            {
                if (done == 0)
                    rig.render({hit(48)});
                else
                    rig.render(juce::MidiBuffer{});
                thread.servicePass();
                for (int c = 0; c < 2; ++c)
                    out.copyFrom(c, done, rig.padBuffer(0), c, 0, juce::jmin(block, total - done));
            }
            EXPECT_EQ(rig.activePadVoices(), 0);
            return out;
        };
        const auto reference = renderWith(1);
        ASSERT_GT(reference.getMagnitude(0, sounding, frames - sounding), 0.0f) << "the chain rings over the zeros";
        for (int block : {64, 1200, 1500, 1999, 2000, 2001})
        {
            const auto other = renderWith(block);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < total; ++i)
                    ASSERT_EQ(other.getSample(c, i), reference.getSample(c, i))
                        << "length " << length << ", blocks of " << block << ", channel " << c << " sample " << i;
        }
    }
}
