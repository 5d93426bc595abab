/*
 * Feeds MIDI to a TestSynth and measures what it renders: pitch from zero crossings, level from
 * block magnitudes, bend settings from getters. Notes go through one helper, which prepares the
 * synth and renders a single block, so every expected number follows from the 44100 Hz rate. The
 * synth keeps its note between blocks, which lets the envelope test release in a second block what
 * the first one started.
 */
#include "standalone/synth/TestSynth.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace TQ::Audio;

namespace
{
constexpr double rate = 44100.0;

// Renders one held note for a while and returns the block.
juce::AudioBuffer<float> play(TestSynth& synth, int note, int velocity, int numSamples, juce::MidiBuffer midi = {})
{
    synth.prepare(2, rate, 512);
    // Added behind events the caller already put at sample 0, so controllers set there act before
    // the note starts.
    midi.addEvent(juce::MidiMessage::noteOn(1, note, (juce::uint8) velocity), 0);
    juce::AudioBuffer<float> buffer(2, numSamples);
    buffer.clear();
    synth.process(buffer, midi);
    return buffer;
}

// Rising zero crossings of channel 0 after the envelope's rise, per second.
double frequencyOf(const juce::AudioBuffer<float>& b)
{
    const float* x = b.getReadPointer(0);
    int first = -1, last = -1, count = 0;
    for (int i = 1000; i < b.getNumSamples(); ++i)
        if (x[i - 1] <= 0.0f && x[i] > 0.0f)
        {
            if (first < 0)
                first = i;
            last = i;
            ++count;
        }
    // N crossings span N - 1 periods. At 440 Hz a period is about 100.2 samples, so 210 crossings
    // lie about 20950 samples apart and 209 * 44100 / 20950 gives 440. Fewer than two crossings
    // give 0, which also avoids dividing by zero.
    return count > 1 ? (count - 1) * rate / (last - first) : 0.0;
}
} // namespace

TEST(TestSynth, PlaysTheNotesPitchAsASquareOnEveryChannel)
{
    for (auto [note, hz] : {std::pair{69, 440.0}, std::pair{81, 880.0}})
    {
        TestSynth synth;
        const auto b = play(synth, note, 127, 22050);
        EXPECT_NEAR(frequencyOf(b), hz, hz * 0.01) << note;
        for (int i = 0; i < b.getNumSamples(); i += 97)
            ASSERT_EQ(b.getSample(1, i), b.getSample(0, i));
    }
}

TEST(TestSynth, VelocityScalesTheSquaresLevelFromAThirdOfItToItsFullGain)
{
    struct Case
    {
        int velocity;
        float level;
    };
    // The level is 0.1 * (0.3 + 0.7 * velocity / 127): 0.1 at 127, about 0.065 at 64 and 0.031 at
    // 1. Velocity 0 is left out because MIDI reads such a note-on as a note-off.
    for (const auto& c : {Case{127, 0.1f}, Case{64, 0.1f * (0.3f + 0.7f * 64.0f / 127.0f)}, Case{1, 0.1f * (0.3f + 0.7f / 127.0f)}})
    {
        TestSynth synth;
        const auto b = play(synth, 69, c.velocity, 4410);
        // Past the 10 ms rise the envelope holds at 1.
        EXPECT_NEAR(b.getMagnitude(0, 1000, 3000), c.level, 0.002f) << c.velocity;
    }
}

TEST(TestSynth, TheNoteRisesInTenMillisecondsAndFallsInATenthOfASecond)
{
    TestSynth synth;
    // 441 samples are exactly the 10 ms rise, so the block ends as the level reaches 0.1.
    auto b = play(synth, 69, 127, 441);
    EXPECT_LT(b.getMagnitude(0, 0, 100), 0.03f);
    EXPECT_NEAR(b.getMagnitude(0, 400, 41), 0.1f, 0.005f);

    juce::MidiBuffer off;
    off.addEvent(juce::MidiMessage::noteOff(1, 69), 0);
    juce::AudioBuffer<float> tail(2, 8820);
    tail.clear();
    synth.process(tail, off);
    // Sample 2205 is halfway through the 4410-sample fall, hence half of 0.1; from 4500 on the
    // note must be exactly silent.
    EXPECT_NEAR(tail.getMagnitude(0, 2205, 100), 0.05f, 0.01f);
    EXPECT_EQ(tail.getMagnitude(0, 4500, 4000), 0.0f);
}

TEST(TestSynth, TheRegisteredParameterControllersSetThePitchBendRange)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> controllers;
        int range, dataEntryLsb;
    };
    const std::vector<Case> cases{
        {"100 selects, 6 enters", {{100, 0}, {6, 7}}, 7, 0},
        // 38 after 101 alone leaves the range at its start value.
        {"38 after 101", {{101, 0}, {38, 5}}, 2, 5},
        // 127 deselects: the following 6 changes nothing.
        {"127 deselects", {{100, 127}, {6, 9}}, 2, 0},
    };
    for (const auto& c : cases)
    {
        TestSynth synth;
        juce::MidiBuffer m;
        for (auto [number, value] : c.controllers)
            m.addEvent(juce::MidiMessage::controllerEvent(1, number, value), 0);
        juce::AudioBuffer<float> b(2, 64);
        synth.process(b, m);
        EXPECT_EQ(synth.getPitchBendRange(), c.range) << c.name;
        EXPECT_EQ(synth.getDataEntryLsb(), c.dataEntryLsb) << c.name;
    }
}

TEST(TestSynth, AFullPitchBendMovesTheNoteByTheChosenRange)
{
    TestSynth synth;
    juce::MidiBuffer m;
    m.addEvent(juce::MidiMessage::controllerEvent(1, 100, 0), 0);
    m.addEvent(juce::MidiMessage::controllerEvent(1, 6, 12), 0);
    m.addEvent(juce::MidiMessage::pitchWheel(1, 16383), 1); // after the note-on
    // Note 57 is 220 Hz; a range of 12 semitones with the wheel at its 14-bit maximum takes it up
    // an octave to 440 Hz.
    const auto b = play(synth, 57, 127, 22050, m);
    EXPECT_NEAR(frequencyOf(b), 440.0, 440.0 * 0.02);
}
