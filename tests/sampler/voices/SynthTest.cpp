/*
 * Plays MIDI into a polyphonic synth whose voices write known constants, so a test can read from
 * the samples and from per-voice counters which voice took a note and when. The fixture prepares
 * the synth, turns each batch of messages into one block, and finds voices again by channel and
 * note. Later blocks build on the voices and held notes left by earlier ones, so the order of the
 * play calls sets the ages that stealing goes by. A second voice type, with its own level per
 * start, checks how voices are summed into an output that already holds something.
 */
#include "support/TestSupport.h"
#include "sampler/voices/DefaultVoiceStealer.h"
#include "sampler/voices/MPESynth.h"


#include <gtest/gtest.h>

#include <utility>
#include <vector>

using TQ::Audio::DefaultVoiceStealer;
using TQ::Audio::MPESynth;
using TQ::Audio::MPESynthVoice;

namespace
{
// Sounds 1.0 on the first sample after its start and 0.1 after that; a
// release with tail keeps it sounding, a hard stop frees it.
class ClickVoice : public MPESynthVoice
{
public:
    void noteStarted() override
    {
        // Armed here and used up by the next render, so the 1.0 marks the first sample of the
        // first view after the start.
        fresh = true;
        ++starts;
    }
    void noteStopped(bool allowTailOff) override
    {
        // With tail the note stays set, so the voice is still active and voiceOf() can still find
        // it.
        if (allowTailOff)
            ++releases;
        else
        {
            ++hardStops;
            clearNote();
        }
    }
    void render(juce::AudioBuffer<float>& view) override
    {
        for (int c = 0; c < view.getNumChannels(); ++c)
            for (int i = 0; i < view.getNumSamples(); ++i)
                view.setSample(c, i, fresh && i == 0 ? 1.0f : 0.1f);
        // Reset only after both loops, so that every channel of the first view gets its click.
        fresh = false;
        // The exchange disarms the flag, so one request ends one note. The view is already filled
        // by then: the ending block still sounds in full.
        if (std::exchange(endInRender, false))
            clearNote();
    }
    void prepare(int, double, int blockSize) override { preparedBlock = blockSize; }

    bool fresh = false;
    bool endInRender = false; // the next render ends the note
    int starts = 0, releases = 0, hardStops = 0, preparedBlock = 0;
};

using Synth = MPESynth<ClickVoice, DefaultVoiceStealer>;

juce::MidiMessage on(int channel, int note, int velocity = 100)
{
    // The cast picks the overload that takes 0 to 127; a plain int would be ambiguous between it
    // and the one taking a float.
    return juce::MidiMessage::noteOn(channel, note, (juce::uint8) velocity);
}

juce::MidiMessage off(int channel, int note)
{
    return juce::MidiMessage::noteOff(channel, note, (juce::uint8) 0);
}

struct Fixture
{
    explicit Fixture(int voices, int block = 64) : synth(voices), buffer(2, block)
    {
        synth.prepare(2, 48000.0, block);
    }

    // All messages share one sample position and keep their order in the list. Separate calls make
    // separate blocks.
    void play(std::initializer_list<juce::MidiMessage> messages, int position = 0)
    {
        juce::MidiBuffer midi;
        for (const auto& m : messages)
            midi.addEvent(m, position);
        // Leaves only this block's sound in the buffer, so two fixtures can be compared sample by
        // sample.
        buffer.clear();
        synth.process(buffer, midi);
    }

    // Returns the first match in array order, released voices with a tail included, or null when
    // no active voice has that note.
    ClickVoice* voiceOf(int channel, int note)
    {
        for (int i = 0; i < synth.getNumVoices(); ++i)
        {
            auto& v = synth.getVoice(i);
            if (v.isActive() && v.note().midiChannel == channel && v.note().initialNote == note)
                return &v;
        }
        return nullptr;
    }

    Synth synth;
    juce::AudioBuffer<float> buffer;
};

// Each scenario fills four voices, oldest first, then plays one more note.
struct StealCase
{
    const char* name;
    std::vector<juce::MidiMessage> setup; // in start order
    juce::MidiMessage newNote;
    int expectedNote;     // the note of the voice that must be taken
    int expectedChannel;
};

// gtest finds this through the argument's type, so it must stay in StealCase's namespace; without
// it a failing case is printed as raw bytes.
void PrintTo(const StealCase& c, std::ostream* os)
{
    *os << c.name;
}

class Stealing : public testing::TestWithParam<StealCase>
{
};

TEST_P(Stealing, TakesTheVoiceThePolicyNames)
{
    const auto& c = GetParam();
    Fixture f(4);
    for (const auto& m : c.setup)
        f.play({m});
    // Looked up before the steal: afterwards the voice carries the new note and can't be found by
    // the old one.
    auto* expected = f.voiceOf(c.expectedChannel, c.expectedNote);
    ASSERT_NE(expected, nullptr);
    // Compared as a difference, so that only the stop made by the steal counts.
    const int stopsBefore = expected->hardStops;

    f.play({c.newNote});

    EXPECT_EQ(expected->note().initialNote, c.newNote.getNoteNumber());
    EXPECT_EQ(expected->note().midiChannel, c.newNote.getChannel());
    EXPECT_EQ(expected->hardStops, stopsBefore + 1) << "a stolen voice is stopped without tail first";
}

// Controller 64 is the sustain pedal. In its case it goes down before the key of note 62 comes up,
// which leaves that note sustained instead of released.
const auto sustainOn = juce::MidiMessage::controllerEvent(3, 64, 127);

// In the first case 66 is both the newest and the highest note, yet it goes because the new note
// has its number. In the last case the start order is 60, 66, 64, 62: 60 is the lowest and 66 the
// highest of the sounding notes, so of 64 and 62 the older, 64, goes. The new 70 does not count as
// the highest.
INSTANTIATE_TEST_SUITE_P(
    Table, Stealing,
    testing::Values(
        StealCase{"SameNoteNumberOnAnyChannel", {on(1, 60), on(1, 62), on(1, 64), on(1, 66)}, on(2, 66), 66, 1},
        StealCase{"OldestReleasedBeforeHeld",
                  {on(1, 60), on(1, 62), on(1, 64), on(1, 66), off(1, 62)},
                  on(1, 70),
                  62,
                  1},
        StealCase{"SustainedBeforeHeld",
                  {on(1, 60), sustainOn, on(3, 62), off(3, 62), on(1, 64), on(1, 66)},
                  on(1, 70),
                  62,
                  3},
        StealCase{"OldestUnprotectedWhenAllHeld", {on(1, 60), on(1, 62), on(1, 64), on(1, 66)}, on(1, 70), 62, 1},
        StealCase{"LowestAndHighestLast",
                  {on(1, 60), on(1, 66), on(1, 64), on(1, 62)},
                  on(1, 70),
                  64,
                  1}));

// With two voices, each sounding note is the lowest or the highest, so age no longer decides: 70
// takes 66 although 60 is older.
TEST(Stealing, TakesTheHighestBeforeTheLowest)
{
    Fixture f(2);
    f.play({on(1, 60)});
    f.play({on(1, 66)});
    f.play({on(1, 70)});
    EXPECT_NE(f.voiceOf(1, 60), nullptr);
    EXPECT_EQ(f.voiceOf(1, 66), nullptr);
    f.play({on(1, 40)});
    // 60 and 70 are now the lowest and the highest: 70 goes.
    EXPECT_NE(f.voiceOf(1, 60), nullptr);
    EXPECT_EQ(f.voiceOf(1, 70), nullptr);
}

// The only note is the lowest and the highest at once, and must still give way.
TEST(Stealing, AOneVoiceSynthStealsItsOnlyVoice)
{
    Fixture f(1);
    f.play({on(1, 60)});
    f.play({on(1, 61)});
    EXPECT_NE(f.voiceOf(1, 61), nullptr);
}

// Ages are unsigned differences from the counter: 2 - 0xffffffff wraps to 3, while 2 - 1 is 1.
// Comparing the start numbers directly would take voice 1 for the older. Voice 0 has the greatest
// age, 4, but its key is down, so a released voice goes first.
TEST(Stealing, CountsAgesAcrossTheStartCounterWrap)
{
    std::vector<ClickVoice> voices(3);
    voices[0].startNote(juce::MPENote(1, 60, juce::MPEValue::from7BitInt(100), {}, {}, {}, juce::MPENote::keyDown),
                        0xfffffffeu);
    voices[1].startNote(juce::MPENote(1, 61, juce::MPEValue::from7BitInt(100), {}, {}, {}, juce::MPENote::off), 1u);
    voices[2].startNote(juce::MPENote(1, 62, juce::MPEValue::from7BitInt(100), {}, {}, {}, juce::MPENote::off),
                        0xffffffffu);
    const juce::MPENote newNote(1, 70, juce::MPEValue::from7BitInt(100), {}, {}, {}, juce::MPENote::keyDown);
    // Counter now 2: voice 2 started three notes ago, voice 1 one note ago.
    EXPECT_EQ(DefaultVoiceStealer::findVoiceToSteal(3, voices.data(), newNote, 2u), &voices[2]);
}

TEST(Synth, WithoutStealingAFullSynthDropsTheNote)
{
    Fixture f(2);
    f.synth.setVoiceStealingEnabled(false);
    f.play({on(1, 60), on(1, 61)});
    f.play({on(1, 62)});
    EXPECT_EQ(f.voiceOf(1, 62), nullptr);
    EXPECT_NE(f.voiceOf(1, 60), nullptr);
}

TEST(Synth, ReleasesReachEveryVoiceOfTheNoteWithTail)
{
    Fixture f(4);
    f.play({on(1, 60)});
    f.play({off(1, 60)});
    auto* v = f.voiceOf(1, 60);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->releases, 1);
    EXPECT_TRUE(v->isPlayingButReleased());
}

// A voice that ends inside a render is no longer looked at as one that may
// sound: the next note still takes the first free voice in array order, and
// note-offs still reach the voices that sound on after it.
TEST(Synth, AVoiceThatEndsInARenderIsTheFirstFreeOneAfterIt)
{
    Fixture f(3);
    f.play({on(1, 60), on(1, 61), on(1, 62)});
    // The steps below address voices by index, so they need the three notes to sit in array order.
    ASSERT_EQ(f.voiceOf(1, 61), &f.synth.getVoice(1));
    f.synth.getVoice(1).endInRender = true;
    // An empty block still renders, which is what ends voice 1.
    f.play({});
    EXPECT_FALSE(f.synth.getVoice(1).isActive());
    f.play({on(1, 63)});
    EXPECT_EQ(f.voiceOf(1, 63), &f.synth.getVoice(1));
    f.play({off(1, 62), off(1, 60)});
    EXPECT_EQ(f.synth.getVoice(2).releases, 1);
    EXPECT_EQ(f.synth.getVoice(0).releases, 1);
    EXPECT_EQ(f.synth.getVoice(1).releases, 0);
}

TEST(Synth, AlwaysStartsANoteOnItsOwnSample)
{
    for (int block : {64, 512})
    {
        // Two events a few samples apart must not be merged into one sub-block.
        for (int k = 0; k < block; ++k)
        {
            Fixture f(4, block);
            juce::MidiBuffer midi;
            midi.addEvent(on(1, 60), k);
            // Near the end the second note would fall outside the block and is left out: with 64
            // samples, from k = 61 on.
            if (k + 3 < block)
                midi.addEvent(on(1, 61), k + 3);
            f.buffer.clear();
            f.synth.process(f.buffer, midi);
            const float* left = f.buffer.getReadPointer(0);
            for (int i = 0; i < block; ++i)
            {
                // For k = 10 this gives 0 up to sample 9, 1.0 at 10, 0.1 at 11 and 12, 1.1 at 13
                // (the second click over the first voice's 0.1) and 0.2 from 14 on. Without a
                // second note, i never reaches k + 3, so the formula still holds.
                const float expected = i < k ? 0.0f : (i == k ? 1.0f : (i == k + 3 ? 1.1f : (i > k + 3 ? 0.2f : 0.1f)));
                ASSERT_FLOAT_EQ(left[i], expected) << "block " << block << " k " << k << " i " << i;
            }
        }
    }
}

TEST(Synth, RendersLongBlocksInPreparedPieces)
{
    Fixture f(4, 64);
    juce::AudioBuffer<float> big(2, 300);
    juce::MidiBuffer midi;
    midi.addEvent(on(1, 60), 0);
    // 200 is no multiple of the prepared 64, so the start does not fall on a multiple of the piece
    // length.
    midi.addEvent(on(1, 61), 200);
    big.clear();
    f.synth.process(big, midi);
    EXPECT_FLOAT_EQ(big.getSample(1, 0), 1.0f);
    EXPECT_FLOAT_EQ(big.getSample(1, 199), 0.1f);
    EXPECT_FLOAT_EQ(big.getSample(1, 200), 1.1f);
    EXPECT_FLOAT_EQ(big.getSample(1, 299), 0.2f);
    for (int i = 0; i < f.synth.getNumVoices(); ++i)
        EXPECT_LE(f.synth.getVoice(i).getLastRenderStart() + f.synth.getVoice(i).getLastRenderLength(), 64);
}

TEST(Synth, ControllersAndProgramChangesDoNotChangeTheSound)
{
    Fixture a(4), b(4);
    a.play({on(1, 60)});
    // The two extra messages come before the note at the same sample, so they are handled by the
    // time it starts.
    b.play({juce::MidiMessage::programChange(1, 5), juce::MidiMessage::controllerEvent(1, 7, 64), on(1, 60)});
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(a.buffer.getSample(0, i), b.buffer.getSample(0, i));
    EXPECT_FLOAT_EQ(b.synth.getControllerValue(7), 64.0f / 127.0f);
}

TEST(Synth, PrepareStopsVoicesAndReleasesNotesOnlyOnANewRate)
{
    Fixture f(4);
    f.play({on(1, 60)});
    // The voice stops while the tracker still counts its note: the two states are separate.
    f.synth.prepare(2, 48000.0, 64);
    EXPECT_EQ(f.voiceOf(1, 60), nullptr);
    EXPECT_EQ(f.synth.getNoteTracker().getNumNotes(), 1) << "same rate: the held note stays held";

    f.play({on(1, 61)});
    f.synth.prepare(2, 44100.0, 64);
    EXPECT_EQ(f.synth.getNoteTracker().getNumNotes(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(f.synth.getVoice(i).isActive());
}

TEST(Synth, PublishesTheActiveFlagAfterEveryRender)
{
    Fixture f(2);
    f.play({on(1, 60)});
    auto* v = f.voiceOf(1, 60);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isPublishedActive());
    // Called on the voice directly, so the note is cleared with no render after it, and the
    // published flag keeps its last value.
    v->noteStopped(false);
    EXPECT_TRUE(v->isPublishedActive()) << "published only by a render";
}

TEST(Synth, RenderingNotesNeverAllocates)
{
    Fixture f(8, 256);
    std::vector<juce::MidiBuffer> blocks(50);
    for (int round = 0; round < 50; ++round)
    {
        auto& midi = blocks[(size_t) round];
        // Each note is released 10 samples after its start, but a ClickVoice with tail stays
        // active, so twelve notes on eight voices make the synth steal in every block. The pedal
        // on channel 2 is down from 7 to 250, so the note released there at 30 is sustained until
        // then.
        for (int n = 0; n < 12; ++n)
            midi.addEvent(on(1 + n % 16, 36 + (n * 7 + round) % 60), n * 20);
        midi.addEvent(juce::MidiMessage::pitchWheel(1, 9000), 5);
        midi.addEvent(juce::MidiMessage::controllerEvent(2, 64, 127), 7);
        for (int n = 0; n < 12; ++n)
            midi.addEvent(off(1 + n % 16, 36 + (n * 7 + round) % 60), 10 + n * 20);
        midi.addEvent(juce::MidiMessage::controllerEvent(2, 64, 0), 250);
    }
    auto traffic = [&] {
        for (const auto& midi : blocks)
            f.synth.process(f.buffer, midi);
    };
    // Runs the very same blocks once, so that storage which grows on first use has its size before
    // the counting starts.
    traffic(); // warm-up
    TQ::Test::AllocationCounter counter;
    traffic();
    EXPECT_EQ(counter.count(), 0);
}

// A voice that sounds 0.25 plus its start number on every sample, either
// added straight into the output (when `adds`, as the layer voices do) or
// rendered into its view; added straight, its block comes out as if the
// output had been cleared first.
class AddingVoice : public ClickVoice
{
public:
    // Multiples of 0.25 this small add without rounding, so sums can be compared exactly, and a
    // voice missing or added twice shows up in them.
    float value() const noexcept { return 0.25f + (float) getStartNumber(); }
    void render(juce::AudioBuffer<float>& view) override
    {
        for (int c = 0; c < view.getNumChannels(); ++c)
            juce::FloatVectorOperations::fill(view.getWritePointer(c), value(), view.getNumSamples());
    }
    bool renderAdding(juce::AudioBuffer<float>& output, int startSample, int, int numSamples, int channels,
                      bool toClear)
    {
        // Returns before touching the output, so the voice can be rendered into its view instead.
        if (! adds)
            return false;
        // Must be read before getWritePointer(), which drops the buffer's cleared mark.
        const bool cleared = toClear || output.hasBeenCleared();
        for (int c = 0; c < channels; ++c)
        {
            float* o = output.getWritePointer(c, startSample);
            // With toClear the old content counts as zero: over a held 7.0, a voice at 0.25 leaves
            // 0.25, not 7.25. That also discards voices added before it in the same span, so just
            // the first one may be given toClear.
            for (int i = 0; i < numSamples; ++i)
                o[i] = c == 0 && cleared ? value() : (toClear ? 0.0f : o[i]) + value();
        }
        return true;
    }
    bool adds = false;
};

// However the voices mix themselves in (straight, through the render
// buffer, or none at all), a block starts from silence, not from what the
// output held; the lock-free block render splits the block and handles its
// events as the base's does.
TEST(Synth, EveryMixOfVoicesStartsFromSilence)
{
    using Adding = MPESynth<AddingVoice, DefaultVoiceStealer>;
    const std::vector<std::vector<bool>> mixes = {{}, {true}, {false}, {true, false}, {false, true}, {true, true, false}};
    for (const auto& mix : mixes)
        for (bool owned : {false, true})
        {
            // Six voices hold the largest mix, three, and the two later notes, so nothing is
            // stolen.
            Adding synth(6);
            synth.prepare(2, 48000.0, 64);
            juce::MidiBuffer first;
            for (size_t k = 0; k < mix.size(); ++k)
                first.addEvent(on(1, 60 + (int) k), 0);
            juce::AudioBuffer<float> out(2, 64);
            synth.renderNextBlock(out, first, 0, 64);
            // Set after the first block, when note 60 + k sits on voice k; voices started later
            // keep the default and render into their views.
            for (size_t k = 0; k < mix.size(); ++k)
                synth.getVoice((int) k).adds = mix[k];

            // Two more notes (voices that render into their views) from sample 10.
            juce::MidiBuffer midi;
            midi.addEvent(on(2, 70), 10);
            midi.addEvent(on(2, 71), 10);
            // The release splits the block at 40 but leaves the level as it is, so the expected
            // sum changes only at 10.
            midi.addEvent(off(1, 60), 40);
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::fill(out.getWritePointer(c), 7.0f, 64); // what the output held
            if (owned)
                synth.renderOwnedBlock(out, midi, 0, 64);
            else
                synth.renderNextBlock(out, midi, 0, 64);

            float before = 0.0f;
            for (size_t k = 0; k < mix.size(); ++k)
                before += 0.25f + (float) k;
            const auto m = (float) mix.size();
            // Start numbers run on from the first block, so the new notes get m and m + 1. For a
            // mix of three, before is 0.25 + 1.25 + 2.25 = 3.75 and after is 3.75 + 3.25 + 4.25 =
            // 11.25; for the empty mix they are 0 and 1.5.
            const float after = before + (0.25f + m) + (0.25f + m + 1.0f);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 64; ++i)
                    ASSERT_EQ(out.getSample(c, i), i < 10 ? before : after)
                        << "mix of " << mix.size() << (owned ? ", owned" : "") << " channel " << c << " sample " << i;
        }
}
} // namespace
