/*
 * Drives a TransportControl block by block and checks what it hands to the audio state and takes
 * back. Each syncWithPlayHead call reads the control's flags, its tempo and the host, if there is
 * one, updates the TransportState, and stores the block's end as the start of the next. The state
 * must be prepared first, because the beats per sample depend on its rate. Further tests cover the
 * parameters' texts and their way through JSON.
 */
#include "plugin/transport/TransportControl.h"

#include "foundation/json/Json.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace TQ;
using namespace TQ::Sequencer;
using PositionInfo = juce::AudioPlayHead::PositionInfo;

namespace
{
// Hands back the same object as its JUCE base class, so that setValue and getDefaultValue are
// looked up there, whatever access the derived class gives them.
juce::AudioProcessorParameter& base(juce::AudioProcessorParameter& p)
{
    return p;
}

struct FakeHost : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> info;
    juce::Optional<PositionInfo> getPosition() const override { return info; }
};

// An empty bpm makes a playing host that reports no tempo.
PositionInfo hostAt(std::int64_t sample, double ppq, juce::Optional<double> bpm)
{
    PositionInfo p;
    p.setTimeInSamples(sample);
    p.setPpqPosition(ppq);
    p.setIsPlaying(true);
    p.setBpm(bpm);
    return p;
}
} // namespace

TEST(BPMParameter, ValuesAndTexts)
{
    BPMParameter bpm;
    EXPECT_EQ(bpm.getTempo(), 100.0f);
    EXPECT_NEAR(bpm.getValue(), bpm.getDefaultValue(), 1e-6);

    // The range from 1 to 999 is skewed to put 150 in the middle: with s = ln(0.5) / ln(149 /
    // 998), about 0.3645, a tempo of 100 lies at (99 / 998)^s, about 0.4308.
    bpm.setValueNotifyingHost(0.43078282f);
    EXPECT_NEAR(bpm.getFloat(), 100.0f, 1e-3);
    bpm.setValueNotifyingHost(0.5f);
    EXPECT_NEAR(bpm.getFloat(), 150.0f, 0.01);
    bpm.setValueNotifyingHost(0.0f);
    EXPECT_EQ(bpm.getFloat(), 1.0f);
    bpm.setValueNotifyingHost(1.0f);
    EXPECT_NEAR(bpm.getFloat(), 999.0f, 1e-3);

    struct Typed
    {
        const char* text;
        float tempo;
    };
    // Numbers are clamped to the range, and text without a number ends at the lower bound instead
    // of keeping the old tempo.
    for (const auto& t : {Typed{"0", 1.0f}, Typed{"5000", 999.0f}, Typed{"120.5", 120.5f}, Typed{"abc", 1.0f}})
    {
        bpm.setValueFromText(t.text);
        EXPECT_NEAR(bpm.getFloat(), t.tempo, 1e-4) << t.text;
    }

    bpm.setTempo(120.7f);
    EXPECT_EQ(bpm.getCurrentValueAsText(), "120");
    bpm.setFloat(80.0f);
    EXPECT_EQ(bpm.getFloat(), 80.0f);
}

TEST(SwingParam, TextsAndValues)
{
    TransportControl control;
    auto& swing = *control.swing;
    // The percentage is 400 * value - 200, so -50% is 150 / 400 = 0.375. Text beyond the ends is
    // clamped, infinity included, while NaN becomes the middle, 0%.
    EXPECT_EQ(swing.getText(0.0f, 100), "-200%");
    EXPECT_EQ(swing.getText(0.5f, 100), "0%");
    EXPECT_EQ(swing.getText(1.0f, 100), "200%");
    EXPECT_EQ(swing.getText(0.50125f, 100), "1%"); // 0.5 goes up
    EXPECT_EQ(swing.getValueForText("250%"), 1.0f);
    EXPECT_EQ(swing.getValueForText("-50%"), 0.375f);
    EXPECT_EQ(swing.getValueForText("nan%"), 0.5f);
    EXPECT_EQ(swing.getValueForText("-inf"), 0.0f);
    EXPECT_EQ(base(swing).getDefaultValue(), 0.5f);

    auto& ref = *control.swingRef;
    EXPECT_EQ(ref.getParameterID(), "SwingRef");
    EXPECT_EQ(ref.getIndex(), 1);
    EXPECT_EQ(ref.getCurrentValueAsText(), "1/4");
    EXPECT_EQ(swing.getParameterID(), "Swing");
}

TEST(TransportControl, OwnClockKeysStartStopAndPause)
{
    TransportControl control;
    Audio::TransportState state;
    state.prepare(48000.0, 480);
    control.tempo.setTempo(120.0f);

    // At 120 bpm a beat is 24000 samples, so a block of 480 is 0.02 beats. After two blocks the
    // state shows the second one's start, 0.02, while the control already holds its end, 0.04.
    control.stopOrStartFromTop(); // stopped: start from beat 0
    EXPECT_TRUE(control.playing.load());
    control.syncWithPlayHead(nullptr, state, 480);
    control.syncWithPlayHead(nullptr, state, 480);
    EXPECT_DOUBLE_EQ(state.positionAt(0), 0.02);
    EXPECT_DOUBLE_EQ(control.beatPosition.load(), 0.04);
    EXPECT_EQ(control.samplePosition.load(), 960);

    control.pauseOrResume();
    control.syncWithPlayHead(nullptr, state, 480);
    EXPECT_FALSE(state.isPlaying());
    EXPECT_DOUBLE_EQ(state.positionAt(0), 0.04);
    control.pauseOrResume();
    control.syncWithPlayHead(nullptr, state, 480);
    EXPECT_FALSE(state.jumped);
    EXPECT_DOUBLE_EQ(state.positionAt(0), 0.04);

    control.stopOrStartFromTop(); // playing: stop and rewind
    EXPECT_FALSE(control.playing.load());
    control.syncWithPlayHead(nullptr, state, 480);
    EXPECT_TRUE(state.jumped);
    EXPECT_EQ(state.positionAt(0), 0.0);
}

// A rewind whose sample store was lost to the audio thread still reaches the
// next block as a jump to the new beat.
TEST(TransportControl, MovedBeatAloneIsAJump)
{
    TransportControl control;
    Audio::TransportState state;
    state.prepare(48000.0, 480);
    control.playing = true;
    control.syncWithPlayHead(nullptr, state, 480);
    control.syncWithPlayHead(nullptr, state, 480);
    EXPECT_FALSE(state.jumped);
    // Only the beat is written; samplePosition still runs on from the last block, so the sample
    // count alone would show no jump.
    control.beatPosition = 0.0;
    control.syncWithPlayHead(nullptr, state, 480);
    EXPECT_TRUE(state.jumped);
    EXPECT_EQ(state.positionAt(0), 0.0);
}

TEST(TransportControl, HostTempoTakenOver)
{
    struct Case
    {
        juce::Optional<double> hostBpm;
        float tempoAfter;
    };
    // A host without a tempo sets 100, not the control's 80. At 0.5 bpm, below the parameter's
    // minimum of 1, the control keeps 80 but the state still runs at the host's 0.5.
    const Case cases[] = {{120.7, 120.7f}, {juce::nullopt, 100.0f}, {0.5, 80.0f}};
    for (const auto& c : cases)
    {
        TransportControl control;
        control.tempo.setTempo(80.0f);
        Audio::TransportState state;
        state.prepare(48000.0, 64);
        FakeHost host;
        host.info = hostAt(0, 2.0, c.hostBpm);
        control.syncWithPlayHead(&host, state, 64);
        EXPECT_FLOAT_EQ(control.tempo.getTempo(), c.tempoAfter);
        EXPECT_TRUE(control.playing.load());
        EXPECT_DOUBLE_EQ(control.beatPosition.load(), state.blockEndBeat);
        EXPECT_EQ(control.samplePosition.load(), 64);
        const double bpm = c.hostBpm.orFallback(100.0);
        EXPECT_DOUBLE_EQ(state.beatsPerSample, 1.0 / (48000.0 * 60.0 / bpm));
    }
    TransportControl control;
    control.tempo.setTempo(120.7f);
    EXPECT_EQ(control.tempo.getCurrentValueAsText(), "120");
}

TEST(TransportControl, InternalClockIgnoresTheHost)
{
    TransportControl control;
    control.useInternalClock = true;
    control.playing = true;
    control.tempo.setTempo(60.0f);
    Audio::TransportState state;
    state.prepare(1000.0, 100);
    FakeHost host;
    host.info = hostAt(5000, 42.0, 140.0);
    // 60 bpm at 1000 Hz makes 1000 samples a beat, so this block ends at beat 0.1.
    control.syncWithPlayHead(&host, state, 100);
    EXPECT_EQ(state.positionAt(0), 0.0);
    EXPECT_DOUBLE_EQ(state.blockEndBeat, 0.1);
    EXPECT_EQ(control.tempo.getTempo(), 60.0f);
}

TEST(TransportControl, ReflectsTempoAndSwing)
{
    TransportControl control;
    control.tempo.setTempo(133.0f);
    base(*control.swing).setValue(control.swing->getValueForText("50%"));
    base(*control.swingRef).setValue(0.0f);
    auto document = Json::save(control, Reflector::Options{1, 2});
    EXPECT_EQ(document["BPM"]["value"], "133");
    EXPECT_EQ(document["Swing"]["Value"], "50%");
    EXPECT_EQ(document["SwingRef"]["Value"], "1/8");

    TransportControl loaded;
    Json::load(loaded, document, Reflector::Options{1, 2});
    EXPECT_EQ(loaded.tempo.getTempo(), 133.0f);
    EXPECT_EQ(loaded.swing->get(), 50);
    EXPECT_EQ(loaded.swingRef->getIndex(), 0);

    // A key absent from the document leaves its parameter as it was, here -20%, instead of
    // resetting it.
    document.erase("Swing");
    base(*loaded.swing).setValue(loaded.swing->getValueForText("-20%"));
    Json::load(loaded, document, Reflector::Options{1, 2});
    EXPECT_EQ(loaded.swing->get(), -20);
}
