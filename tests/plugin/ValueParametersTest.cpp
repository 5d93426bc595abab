/*
 * Checks the conversions between a parameter's text, its normalised position from 0 to 1 and its
 * real value, then the levels a meter reports. The parameter tests call the same text functions a
 * host would, and turn positions into gain, hertz or notes through the parameter's own range.
 * Parsing is expected to give a usable value for bad input as well: out-of-range numbers are
 * clamped and texts without a number have a fixed fallback. The meter tests feed whole buffers and
 * read back one level per channel.
 */
#include "plugin/params/LevelMeterSource.h"
#include "plugin/params/ValueParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace TQ::Audio;

namespace
{
// The 1 is JUCE's version hint for the parameter, not part of its name.
juce::ParameterID id(const char* name)
{
    return {name, 1};
}

// Host-side views of a parameter: normalised value for a text, and back.
float valueFor(const juce::AudioProcessorParameter& p, const juce::String& text)
{
    return p.getValueForText(text);
}

juce::String textAt(const juce::AudioProcessorParameter& p, float normalised)
{
    // The limit of 100 characters is far above the length of these texts, so none is cut short.
    return p.getText(normalised, 100);
}
} // namespace

TEST(VolumeParameter, RangeSkewAndTexts)
{
    // The four numbers are minimum, maximum, middle and default in dB, while the range itself
    // holds gains: 0 dB is 1.0 and 24 dB is 10^(24/20) = 15.85.
    VolumeParameter p(id("drive"), "Drive", 0.0f, 24.0f, 12.0f, 0.0f);
    const auto& range = p.getNormalisableRange();
    EXPECT_FLOAT_EQ(range.start, 1.0f);
    EXPECT_NEAR(range.end, 15.848932f, 1e-5f);
    // The skew puts the 12 dB gain at position 0.5: log(0.5) / log((3.981 - 1) / (15.849 - 1)) =
    // 0.4317.
    EXPECT_NEAR(range.skew, 0.43169f, 1e-4f);
    EXPECT_NEAR(range.convertFrom0to1(0.5f), 3.981072f, 1e-4f);
    EXPECT_FLOAT_EQ(p.get(), 1.0f);

    EXPECT_EQ(textAt(p, 0.0f), "0.00 dB");
    EXPECT_EQ(textAt(p, 1.0f), "24.00 dB");
    EXPECT_EQ(VolumeParameter::textForGain(0.0f), "-100.00 dB");
    // A gain of 1e-9 would be -180 dB; the text stops at the floor of -100 dB, the same as for a
    // gain of 0.
    EXPECT_EQ(VolumeParameter::textForGain(1e-9f), "-100.00 dB");
}

TEST(VolumeParameter, DecibelTextsToGain)
{
    VolumeParameter p(id("volume"), "Volume", -100.0f, 0.0f, -12.0f, 0.0f);
    const auto& range = p.getNormalisableRange();
    struct Case
    {
        const char* text;
        float gain;
    };
    // At the floor the gain is exactly 0, not the 0.00001 that -100 dB works out to, and the
    // tolerance of 1e-6 is tight enough to tell them apart. Lower entries are clamped to it, and
    // "junk" gives the gain of 0 dB.
    const std::vector<Case> cases = {{"-120", 0.0f}, {"-100", 0.0f}, {"-6", 0.5011872f}, {"0 dB", 1.0f}, {"junk", 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(range.convertFrom0to1(valueFor(p, c.text)), c.gain, 1e-6f) << c.text;
    EXPECT_FLOAT_EQ(gainFromDecibels(-6.0f), std::pow(10.0f, -0.3f));
}

TEST(PercentVolumeParam, PercentTextsAndDecibelEntry)
{
    PercentVolumeParam p(id("send"), "Send", -100.0f, 0.0f, -12.0f, -100.0f);
    // The default of -100 dB is the floor, so it becomes a gain of 0.
    EXPECT_FLOAT_EQ(p.get(), 0.0f);
    EXPECT_EQ(textAt(p, 0.5f), "50%");
    // The percentage is that of the position, not of the gain, and is rounded: 12.5 becomes 13.
    EXPECT_EQ(textAt(p, 0.125f), "13%");
    EXPECT_EQ(textAt(p, 1.0f), "100%");

    struct Case
    {
        const char* text;
        float normalised;
    };
    // Numbers without dB are percentages, clamped to 0 to 100; an empty text reads as 0.
    const std::vector<Case> cases = {{"150", 1.0f}, {"-5", 0.0f}, {"25%", 0.25f}, {"", 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(valueFor(p, c.text), c.normalised) << c.text;

    // A level in dB is placed on the range: the result is a position, whose
    // gain is the level typed.
    for (const char* text : {"-12 db", "-12 dB", "-12DB"})
    {
        // -12 dB is a gain of 0.2512, and -12 is also the range's middle, so the position is 0.5.
        // Read as a percentage, the same number would be clamped to 0.
        const float position = valueFor(p, text);
        EXPECT_NEAR(position, 0.5f, 1e-5f) << text;
        EXPECT_NEAR(p.getNormalisableRange().convertFrom0to1(position), 0.25118864f, 1e-5f) << text;
    }
}

TEST(FreqParameter, HertzAndKilohertzTexts)
{
    FreqParameter p(id("cutoff"), "Cutoff", 10.0f, 20000.0f, 2000.0f, 20000.0f);
    const auto& range = p.getNormalisableRange();
    EXPECT_NEAR(range.convertFrom0to1(0.5f), 2000.0f, 0.5f);
    EXPECT_FLOAT_EQ(p.get(), 20000.0f);

    // Below 1000 Hz the decimals are cut off, not rounded: 999.9 shows as 999 Hz and never as 1000
    // Hz. From 1000 on the text changes to kHz with two decimals.
    const std::vector<std::pair<float, const char*>> shown = {
        {999.9f, "999 Hz"}, {10.0f, "10 Hz"}, {1000.0f, "1.00 kHz"}, {2500.0f, "2.50 kHz"}, {20000.0f, "20.00 kHz"}};
    for (const auto& [hz, text] : shown)
        EXPECT_EQ(textAt(p, range.convertTo0to1(hz)), text) << hz;

    // The unit is matched in either case. Without one the number is in hertz, so "2.5" lies below
    // the range and is raised to 10 Hz.
    const std::vector<std::pair<const char*, float>> typed = {
        {"2.5 kHz", 2500.0f}, {"2.5 KHZ", 2500.0f}, {"2.5", 10.0f}, {"440 Hz", 440.0f}};
    for (const auto& [text, hz] : typed)
        EXPECT_NEAR(range.convertFrom0to1(valueFor(p, text)), std::max(hz, 10.0f), 0.01f) << text;
}

TEST(NoteParameter, NamesAndTypedNotes)
{
    NoteParameter p(id("note"), "Note", 0, 127, -1);
    // The default of -1 lies outside 0 to 127 and is clamped to note 0.
    EXPECT_FLOAT_EQ(p.getDefaultValue(), 0.0f);
    EXPECT_EQ(textAt(p, 60.0f / 127.0f), "C4");
    EXPECT_EQ(textAt(p, 61.0f / 127.0f), "Db4");
    EXPECT_EQ(textAt(p, 0.0f), "C-1");

    // Sets the value that the "?" case falls back on: a text that is no note keeps the current
    // one.
    p = 50;
    struct Case
    {
        const char* text;
        int note;
    };
    // With C4 as 60, C#3 is 48 + 1 = 49 and G9 is 120 + 7 = 127. Sharps are accepted although the
    // texts shown use flats.
    const std::vector<Case> cases = {{"C#3", 49}, {"60", 60}, {"?", 50}, {"999", 127}, {"G9", 127}};
    for (const auto& c : cases)
        EXPECT_NEAR(valueFor(p, c.text) * 127.0f, float(c.note), 1e-3f) << c.text;
}

TEST(NoteParameter, SavedTextsReadBackAsTheSameNote)
{
    // Notes are saved as their texts, so every note must survive the trip.
    NoteParameter p(id("note"), "Note", 0, 127, -1);
    for (int note = 0; note < 128; ++note)
    {
        const auto text = textAt(p, float(note) / 127.0f);
        EXPECT_NEAR(valueFor(p, text) * 127.0f, float(note), 1e-3f) << text;
    }
}

TEST(ValueParameters, NumberWordsReadAsNoNumber)
{
    // JUCE reads "nan" and "inf" as numbers; the parameters' own parsers take
    // them as texts without a number, as they take "abc".
    VolumeParameter volume(id("v"), "Volume", -100.0f, 0.0f, -12.0f, 0.0f);
    PercentVolumeParam send(id("s"), "Send", -100.0f, 0.0f, -12.0f, -100.0f);
    FreqParameter cutoff(id("c"), "Cutoff", 10.0f, 20000.0f, 2000.0f, 20000.0f);
    // The second text keeps the unit of the first, because a unit such as dB or kHz can change how
    // the parser reads the text.
    const std::vector<std::pair<juce::String, juce::String>> texts = {
        {"nan", "abc"}, {"NaN dB", "dB"}, {"inf", "abc"}, {"-inf kHz", "kHz"}, {"infinity %", "%"}};
    // Exact comparison also catches a NaN result, since NaN is not equal to itself.
    for (const auto& [text, withoutNumber] : texts)
        for (const juce::AudioProcessorParameter* p :
             std::initializer_list<const juce::AudioProcessorParameter*>{&volume, &send, &cutoff})
            EXPECT_EQ(valueFor(*p, text), valueFor(*p, withoutNumber)) << text << " " << p->getName(20);
}

TEST(LevelMeterSource, RootMeanSquarePerChannel)
{
    LevelMeterSource meter;
    juce::AudioBuffer<float> mono(1, 64);
    mono.clear();
    juce::FloatVectorOperations::fill(mono.getWritePointer(0), 0.5f, 64);
    meter.update(mono);
    EXPECT_FLOAT_EQ(meter.getLevel(0), 0.5f);
    // A mono buffer is reported on both channels.
    EXPECT_FLOAT_EQ(meter.getLevel(1), 0.5f);

    juce::AudioBuffer<float> stereo(2, 4);
    const float left[] = {1.0f, -1.0f, 1.0f, -1.0f};
    // Mean square is 4 / 4 = 1, so the level is 1, where a peak reading would give 2.
    const float right[] = {0.0f, 0.0f, 0.0f, 2.0f};
    stereo.copyFrom(0, 0, left, 4);
    stereo.copyFrom(1, 0, right, 4);
    meter.update(stereo);
    EXPECT_FLOAT_EQ(meter.getLevel(0), 1.0f);
    EXPECT_FLOAT_EQ(meter.getLevel(1), 1.0f);

    stereo.clear();
    meter.update(stereo);
    EXPECT_FLOAT_EQ(meter.getLevel(0), 0.0f);
    EXPECT_FLOAT_EQ(meter.getLevel(1), 0.0f);

    juce::AudioBuffer<float> empty(2, 0);
    // Loads a level of 0.5 first, so that the 0 below has to come from the empty buffer, which has
    // no frames to divide by.
    meter.update(mono);
    meter.update(empty);
    EXPECT_FLOAT_EQ(meter.getLevel(0), 0.0f);
}

// Each channel's reading is the one running sum of its squares, in sample
// order, to the bit, whether a buffer is stereo or mono.
TEST(LevelMeterSource, EachChannelIsItsOwnRunningSum)
{
    juce::Random random(3);
    for (int channels : {1, 2})
        for (int n : {1, 7, 64, 513})
        {
            juce::AudioBuffer<float> b(channels, n);
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < n; ++i)
                    b.setSample(c, i, random.nextFloat() * 2.0f - 1.0f);
            LevelMeterSource meter;
            meter.update(b);
            for (int c = 0; c < 2; ++c)
            {
                // For mono, the second level is compared with channel 0 again.
                const float* x = b.getReadPointer(std::min(c, channels - 1));
                float sum = 0.0f;
                for (int i = 0; i < n; ++i)
                    sum += x[i] * x[i];
                // Float sums depend on the order of addition, so summing in parallel lanes would
                // fail this exact comparison.
                EXPECT_EQ(meter.getLevel(c), std::sqrt(sum / float(n))) << channels << " " << n << " " << c;
            }
        }
}
