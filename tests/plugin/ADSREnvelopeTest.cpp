/*
 * Checks an envelope generator against stage lengths worked out by hand, then checks its block
 * paths against its per-sample path. The first tests build an envelope with make, start it with
 * noteOn, step it with run and read the state in between, so an expectation depends on the exact
 * number of samples drawn before it. The last two drive several envelopes with the same parameters
 * and note events side by side; getNextSample on one is the reference that applyTo, fill and
 * fillUntilRun must match exactly.
 */
#include "plugin/audio/ADSREnvelope.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include <vector>

using TQ::Audio::ADSREnvelope;

namespace
{
// Times are in seconds and sustain is a level, so at the default rate 0.01 s is 441 samples. The
// parameters and the rate are set before recalculate, because the change per sample depends on
// both.
ADSREnvelope make(float attack, float hold, float decay, float sustain, float release, bool oneShot = false,
                  double rate = 44100.0)
{
    ADSREnvelope e;
    e.parameters = {attack, hold, decay, sustain, release, oneShot};
    e.sampleRate = rate;
    e.recalculate();
    return e;
}

// Runs n samples and returns the last value.
float run(ADSREnvelope& e, int n)
{
    float last = 0.0f;
    for (int i = 0; i < n; ++i)
        last = e.getNextSample();
    return last;
}
} // namespace

TEST(ADSREnvelope, StartingStages)
{
    struct Case
    {
        const char* name;
        float attack, decay, sustain;
        int state;
        float level;
    };
    // A time of 0 skips its stage at the note-on and starts from that stage's end level: 1 after
    // the attack, the sustain level after the decay.
    const std::vector<Case> cases = {
        {"attack", 0.01f, 1.0f, 0.5f, ADSREnvelope::attack, 0.0f},
        {"no attack: decay from 1", 0.0f, 1.0f, 0.5f, ADSREnvelope::decay, 1.0f},
        {"no attack, no decay: sustain", 0.0f, 0.0f, 0.5f, ADSREnvelope::sustain, 0.5f},
    };
    for (const auto& c : cases)
    {
        auto e = make(c.attack, 0.0f, c.decay, c.sustain, 0.1f);
        e.noteOn();
        EXPECT_EQ(e.getState(), c.state) << c.name;
        EXPECT_FLOAT_EQ(e.getLevel(), c.level) << c.name;
    }
}

TEST(ADSREnvelope, FullCycleAtTenSamplesPerStage)
{
    // 100 Hz: every 0.1 s stage takes 10 samples.
    auto e = make(0.1f, 0.0f, 0.1f, 0.5f, 0.1f, false, 100.0);
    e.noteOn();
    // The attack climbs 0.1 a sample, so five samples reach 0.5; the tenth reaches 1 and already
    // switches the state to decay.
    EXPECT_NEAR(run(e, 5), 0.5f, 1e-5f);
    EXPECT_NEAR(run(e, 5), 1.0f, 1e-5f);
    EXPECT_EQ(e.getState(), ADSREnvelope::decay);
    EXPECT_NEAR(run(e, 10), 0.5f, 1e-5f);
    EXPECT_EQ(e.getState(), ADSREnvelope::sustain);
    EXPECT_NEAR(run(e, 50), 0.5f, 1e-6f);
    e.noteOff();
    EXPECT_EQ(e.getState(), ADSREnvelope::release);
    EXPECT_NEAR(run(e, 5), 0.25f, 1e-5f);
    // Five samples remain; the sixth is a spare, so that a rounding remainder in the level can't
    // keep the state in release.
    run(e, 6);
    EXPECT_EQ(e.getState(), ADSREnvelope::idle);
    EXPECT_FLOAT_EQ(e.getNextSample(), 0.0f);
}

// With every time at 0 the note-on goes straight to sustain and the note-off straight to idle,
// with no sample drawn. Applying an idle envelope must clear the buffer, not leave the old audio
// in it.
TEST(ADSREnvelope, ReleaseZeroEndsAtOnceAndClearsTheNextBuffer)
{
    auto e = make(0.0f, 0.0f, 0.0f, 0.8f, 0.0f);
    e.noteOn();
    e.noteOff();
    EXPECT_EQ(e.getState(), ADSREnvelope::idle);
    juce::AudioBuffer<float> b(2, 16);
    juce::FloatVectorOperations::fill(b.getWritePointer(0), 1.0f, 16);
    e.applyTo(b);
    EXPECT_TRUE(b.hasBeenCleared());
    EXPECT_FLOAT_EQ(b.getSample(0, 3), 0.0f);
}

// A note-off during the attack doesn't start the release when a hold is set: the envelope goes to
// sustain at once, its level jumping from about 100/441 to 0.6, and the hold of 0.5 s, 22050
// samples, is counted there first.
TEST(ADSREnvelope, HoldKeepsTheSustainLevelBeforeReleasing)
{
    auto e = make(0.01f, 0.5f, 0.2f, 0.6f, 0.1f);
    e.noteOn();
    run(e, 100); // inside the attack
    e.noteOff();
    EXPECT_EQ(e.getState(), ADSREnvelope::sustain);
    EXPECT_NEAR(e.getNextSample(), 0.6f, 1e-6f);
    // One sample was drawn above, so these 22048 bring the count to 22049, one short of the hold.
    EXPECT_NEAR(run(e, 22048), 0.6f, 1e-6f);
    EXPECT_EQ(e.getState(), ADSREnvelope::sustain);
    run(e, 1); // the 22050th sample in sustain
    EXPECT_EQ(e.getState(), ADSREnvelope::release);
    // The release falls from the sustain level in the release time (4410 samples).
    EXPECT_NEAR(run(e, 2205), 0.3f, 1e-3f);
    run(e, 2210);
    EXPECT_EQ(e.getState(), ADSREnvelope::idle);
}

// The note-off arrives with the level still at 0, where a release from the current level would
// have nothing to fade. The hold takes the envelope to the sustain level 1 for 441 samples
// instead, and the first release steps of 1/4410 each keep it above 0.99.
TEST(ADSREnvelope, NoteOffBeforeAnySampleStillReleasesSmoothly)
{
    auto e = make(0.01f, 0.01f, 0.0f, 1.0f, 0.1f);
    e.noteOn();
    e.noteOff(); // level 0 so far
    run(e, 441);
    EXPECT_EQ(e.getState(), ADSREnvelope::release);
    EXPECT_GT(e.getNextSample(), 0.99f);
}

// At 1000 Hz the hold is 500 samples, counted from the note-on because attack and decay are 0. The
// 500th starts the release without noteOff, and 10 release samples plus a spare one end it.
TEST(ADSREnvelope, OneShotReleasesWithoutANoteOff)
{
    auto e = make(0.0f, 0.5f, 0.0f, 1.0f, 0.01f, true, 1000.0);
    e.noteOn();
    run(e, 499);
    EXPECT_EQ(e.getState(), ADSREnvelope::sustain);
    run(e, 1);
    EXPECT_EQ(e.getState(), ADSREnvelope::release);
    run(e, 11);
    EXPECT_EQ(e.getState(), ADSREnvelope::idle);
    // A note-off is ignored by a one-shot envelope.
    e.noteOn();
    e.noteOff();
    EXPECT_EQ(e.getState(), ADSREnvelope::sustain);
}

TEST(ADSREnvelope, NoteOnWhileReleasingRestartsFromZero)
{
    auto e = make(0.01f, 0.0f, 0.0f, 1.0f, 1.0f);
    e.noteOn();
    run(e, 1000);
    e.noteOff();
    run(e, 100);
    EXPECT_GT(e.getLevel(), 0.9f);
    e.noteOn();
    EXPECT_EQ(e.getState(), ADSREnvelope::attack);
    EXPECT_FLOAT_EQ(e.getLevel(), 0.0f);
}

TEST(ADSREnvelope, ApplyToMultipliesEveryChannel)
{
    auto e = make(0.1f, 0.0f, 0.0f, 1.0f, 0.1f, false, 100.0);
    e.noteOn();
    juce::AudioBuffer<float> b(2, 4);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill(b.getWritePointer(c), 2.0f, 4);
    e.applyTo(b);
    EXPECT_NEAR(b.getSample(0, 0), 0.2f, 1e-6f);
    EXPECT_NEAR(b.getSample(1, 3), 0.8f, 1e-6f);

    // A buffer without channels still takes its five samples of time: 4 + 5 steps of 0.1 give 0.9.
    juce::AudioBuffer<float> none(0, 5);
    e.applyTo(none);
    EXPECT_NEAR(e.getLevel(), 0.9f, 1e-6f);
}

// Blocks of the envelope (fill, applyTo) give exactly the numbers of
// getNextSample, through every stage change, note-off and hold count.
TEST(ADSREnvelope, BlocksGiveTheSameNumbersAsSampleBySample)
{
    struct Case
    {
        const char* name;
        ADSREnvelope::Parameters p;
        int noteOffAt; // sample of the note-off, -1 for none
    };
    const std::vector<Case> cases = {
        {"held, then released", {0.01f, 0.0f, 0.02f, 0.5f, 0.03f, false}, 2500},
        {"released during the attack", {0.05f, 0.0f, 0.02f, 0.5f, 0.03f, false}, 700},
        {"hold longer than the note", {0.001f, 0.05f, 0.001f, 0.7f, 0.01f, false}, 300},
        {"one-shot with hold", {0.001f, 0.02f, 0.004f, 0.6f, 0.01f, true}, 100},
        {"one-shot decaying to 0", {0.002f, 0.0f, 0.03f, 0.0f, 0.1f, false}, -1},
        {"no attack, no release", {0.0f, 0.0f, 0.01f, 0.3f, 0.0f, false}, 1200},
        {"sustain only", {0.0f, 0.0f, 0.0f, 0.8f, 0.02f, false}, 1000},
    };
    for (const auto& c : cases)
        for (int block : {1, 7, 64, 300, 4096})
        {
            ADSREnvelope reference, blocks;
            for (auto* e : {&reference, &blocks})
            {
                e->parameters = c.p;
                e->sampleRate = 48000.0;
                e->noteOn();
            }
            juce::AudioBuffer<float> audio(2, block);
            for (int start = 0; start < 6000; start += block)
            {
                // With blocks of 300, a note-off at 2500 falls in the block from 2400, so both
                // envelopes get it at 2400. A value of -1 never matches, since start is never
                // below 0.
                if (c.noteOffAt >= start && c.noteOffAt < start + block)
                {
                    // Note-offs come between blocks: the reference takes it at the block's start too.
                    reference.noteOff();
                    blocks.noteOff();
                }
                for (int ch = 0; ch < 2; ++ch)
                    juce::FloatVectorOperations::fill(audio.getWritePointer(ch), ch == 0 ? 1.0f : -0.5f, block);
                // Read before applyTo, which may end the envelope inside the block. If it was idle
                // from the start, silence is expected and the reference isn't stepped.
                const bool wasActive = blocks.isActive();
                blocks.applyTo(audio);
                for (int i = 0; i < block; ++i)
                {
                    const float x = wasActive ? reference.getNextSample() : 0.0f;
                    ASSERT_EQ(audio.getSample(0, i), x) << c.name << ", block " << block << ", sample " << start + i;
                    ASSERT_EQ(audio.getSample(1, i), -0.5f * x) << c.name;
                }
                ASSERT_EQ(blocks.getState(), reference.getState()) << c.name;
                ASSERT_EQ(blocks.getLevel(), reference.getLevel()) << c.name;
            }
        }
}

// The same, over many envelopes made at random (and a few chosen to be hard:
// rates that round to a tie, rates below half a step of the level, rates
// that cross many binades, with and without denormals flushed): every value
// of fill equals getNextSample's, to the bit.
TEST(ADSREnvelope, FillEqualsSampleBySampleForAnyRate)
{
    juce::Random random(2024);
    std::vector<std::pair<ADSREnvelope::Parameters, double>> envelopes;
    for (int i = 0; i < 400; ++i)
    {
        ADSREnvelope::Parameters p;
        // About one time in five is 0, which skips the stage; the rest run from 0.0001 s to about
        // 3.2 s (10^0.5), spread evenly over the powers of ten.
        const auto time = [&] { return random.nextFloat() < 0.2f ? 0.0f : std::pow(10.0f, -4.0f + 4.5f * random.nextFloat()); };
        p.attack = time();
        p.decay = time();
        p.sustain = random.nextFloat() < 0.3f ? 0.0f : random.nextFloat();
        p.release = time();
        p.hold = random.nextFloat() < 0.7f ? 0.0f : 0.01f * random.nextFloat();
        p.oneShot = random.nextFloat() < 0.2f;
        const double rates[] = {44100.0, 48000.0, 96000.0, 8000.0, 192000.0};
        envelopes.push_back({p, rates[random.nextInt(5)]});
    }
    // A decay rate of 1.5 steps of the level's grid (a tie) and of a quarter step.
    envelopes.push_back({{0.0f, 0.0f, float(1.0 / (1.5 * std::ldexp(1.0, -24) * 48000.0)), 0.0f, 0.1f, false}, 48000.0});
    // Here the time is about 1398 s. Floats just below 1 are 2^-24 apart, so subtracting a quarter
    // of that rounds back to the level it started from.
    envelopes.push_back({{0.0f, 0.0f, float(1.0 / (0.25 * std::ldexp(1.0, -24) * 48000.0)), 0.0f, 0.1f, false}, 48000.0});

    for (bool flushed : {false, true})
        for (size_t e = 0; e < envelopes.size(); ++e)
        {
            // Flushing lasts as long as this object and covers all three envelopes, whose
            // arithmetic has to run in the same mode to match to the bit.
            std::unique_ptr<juce::ScopedNoDenormals> noDenormals;
            if (flushed)
                noDenormals = std::make_unique<juce::ScopedNoDenormals>();
            ADSREnvelope reference, blocks, pieces; // pieces: fillUntilRun, its runs worked out here
            for (auto* x : {&reference, &blocks, &pieces})
            {
                x->parameters = envelopes[e].first;
                x->sampleRate = envelopes[e].second;
                x->noteOn();
            }
            const int length = 2000 + random.nextInt(60000), noteOff = random.nextInt(length);
            std::vector<float> values(4096), pieceValues(4096);
            for (int start = 0; start < length;)
            {
                const int block = 1 + random.nextInt(random.nextBool() ? 4096 : 70);
                if (noteOff >= start && noteOff < start + block)
                {
                    reference.noteOff();
                    blocks.noteOff();
                    pieces.noteOff();
                }
                blocks.fill(values.data(), block);
                // Each call writes some values itself and may leave the next run.count values to
                // the caller, who gets them from run.at. Calls repeat until both kinds together
                // fill the block.
                for (int done = 0; done < block;)
                {
                    ADSREnvelope::Run run;
                    done += pieces.fillUntilRun(pieceValues.data() + done, block - done, run);
                    ASSERT_LE(done + run.count, block);
                    ASSERT_TRUE(run.count == 0 || run.count >= 8);
                    for (int k = 0; k < run.count; ++k)
                        pieceValues[(size_t) (done++)] = run.at(k);
                }
                for (int i = 0; i < block; ++i)
                {
                    const float expected = reference.getNextSample();
                    ASSERT_EQ(values[(size_t) i], expected)
                        << "envelope " << e << (flushed ? " flushed" : "") << " sample " << start + i;
                    // Compares the bits because == takes 0 and -0 as equal.
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(pieceValues[(size_t) i]), std::bit_cast<std::uint32_t>(expected))
                        << "envelope " << e << (flushed ? " flushed" : "") << " sample " << start + i << " in pieces";
                }
                ASSERT_EQ(blocks.getState(), reference.getState());
                ASSERT_EQ(blocks.getLevel(), reference.getLevel());
                ASSERT_EQ(pieces.getState(), reference.getState());
                ASSERT_EQ(pieces.getLevel(), reference.getLevel());
                start += block;
            }
        }
}
