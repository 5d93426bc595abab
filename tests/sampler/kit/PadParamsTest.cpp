// Every pad and layer parameter: ID, display name, kind, range, default, the
// value at half travel and the skew that puts it there; the order groups
// register their entries and sub-lists in; and the kit's master list.

#include "sampler/kit/PadParams.h"
#include "sampler/kit/SamplerParams.h"

#include "foundation/json/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace TQ::Audio;
using namespace TQ::Audio::DrumSampler;

namespace
{
// The parameter classes the tables tell apart. Float also stands for whatever kindOf does not
// recognise.
enum class Kind
{
    Float,
    Int,
    Bool,
    Choice,
    Frequency,
    Volume,
    PercentVolume,
    Note
};

// The first cast that succeeds decides, so a class has to be tested before any class it derives
// from. A new special parameter type belongs above its base, or it would be reported as the base's
// kind.
Kind kindOf(juce::AudioProcessorParameter* p)
{
    if (dynamic_cast<PercentVolumeParam*>(p))
        return Kind::PercentVolume;
    if (dynamic_cast<VolumeParameter*>(p))
        return Kind::Volume;
    if (dynamic_cast<FreqParameter*>(p))
        return Kind::Frequency;
    if (dynamic_cast<NoteParameter*>(p))
        return Kind::Note;
    if (dynamic_cast<juce::AudioParameterBool*>(p))
        return Kind::Bool;
    if (dynamic_cast<juce::AudioParameterChoice*>(p))
        return Kind::Choice;
    if (dynamic_cast<juce::AudioParameterInt*>(p))
        return Kind::Int;
    // Reached when no cast fits, and also for a null pointer; check therefore asserts that the
    // pointer is set before it asks for the kind.
    return Kind::Float;
}

// One parameter found by walk, with its full path. The pointer is borrowed, so the list has to
// outlive the rows.
struct Row
{
    juce::String path;
    juce::RangedAudioParameter* parameter;
};

// Own entries first, then each sub-list under its name.
void walk(ParamList& list, const juce::String& prefix, std::vector<Row>& rows)
{
    // A parameter without a range gives a null pointer but still takes up a row, so the count
    // stays right and check can name the path that failed.
    for (auto& e : list.getEntries())
        rows.push_back({prefix + e.id, dynamic_cast<juce::RangedAudioParameter*>(e.holder->getParameter())});
    // Goes down depth first and lengthens the prefix on the way: an empty prefix, the sub-list
    // "Filter" and the entry "Cutoff" give "Filter/Cutoff".
    for (auto& s : list.getSubLists())
        walk(*s.list, prefix + s.name + "/", rows);
}

// NaN marks a row without a centre, since a real number could be a valid one. It never equals
// itself, so it has to be tested with std::isnan.
constexpr float none = std::numeric_limits<float>::quiet_NaN();

// One expected row. Range, default and centre are in the parameter's own units, not in 0 to 1.
// Rows that stop after the default expect a skew of 1 and skip the centre check.
struct Expect
{
    const char* path;
    const char* name;
    Kind kind;
    float start, end, defaultValue;
    float centre = none; // the value at half travel, for skewed kinds
    float skew = 1.0f;
};

// The groups that pads and layers share.
const std::vector<Expect> adsr = {
    {"ADSR/Attack", "Attack", Kind::Float, 0, 1, 0},
    {"ADSR/Decay", "Decay", Kind::Float, 0, 1, 1},
    {"ADSR/Sustain", "Sustain", Kind::Float, 0, 1, 1},
    {"ADSR/Release", "Release", Kind::Float, 0, 1, 0.03f},
};
const std::vector<Expect> pitch = {
    {"Pitch/Tune", "Tune", Kind::Int, -12, 12, 0},
    {"Pitch/Fine", "Fine", Kind::Float, -100, 100, 0},
    {"Pitch/AllowPitch", "Allow Pitch", Kind::Bool, 0, 1, 0},
    {"Pitch/Root", "Root", Kind::Int, 0, 127, 36},
};
// The gain runs from 1 to 15.85, which is 0 to 24 dB, with 12 dB at half travel. The skew follows
// from the centre: ln 0.5 / ln((3.981 - 1) / (15.849 - 1)) is about 0.4317.
const std::vector<Expect> drive = {
    {"Drive/Gain", "Gain", Kind::Volume, 1, 15.848932f, 1, 3.9810717f, 0.4317f},
    {"Drive/Enable", "Enable", Kind::Bool, 0, 1, 0},
};
// The same formula for the cutoff: (2000 - 10) / (20000 - 10) is about 0.0996, and ln 0.5 / ln
// 0.0996 gives 0.3004.
const std::vector<Expect> filter = {
    {"Filter/Cutoff", "Cutoff", Kind::Frequency, 10, 20000, 20000, 2000, 0.3004f},
    {"Filter/Reso", "Reso", Kind::Float, 0.1f, 2.5f, 0.8f},
    {"Filter/Enable", "Enable", Kind::Bool, 0, 1, 1},
};
// Half travel is a gain of 0.2512, or -12 dB, although the values are shown as percentages.
const std::vector<Expect> aux = {
    {"Aux/Aux1", "Aux 1", Kind::PercentVolume, 0, 1, 0, 0.25118864f, 0.5017f},
    {"Aux/Aux2", "Aux 2", Kind::PercentVolume, 0, 1, 0, 0.25118864f, 0.5017f},
    {"Aux/Aux3", "Aux 3", Kind::PercentVolume, 0, 1, 0, 0.25118864f, 0.5017f},
    {"Aux/Aux4", "Aux 4", Kind::PercentVolume, 0, 1, 0, 0.25118864f, 0.5017f},
};

// Appends the tables in the order given. That order is part of what is tested, because check
// compares row by row.
std::vector<Expect> join(std::initializer_list<std::vector<Expect>> parts)
{
    std::vector<Expect> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

void check(ParamList& list, const std::vector<Expect>& expected)
{
    std::vector<Row> rows;
    walk(list, {}, rows);
    // Has to stop here on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& e = expected[i];
        auto* p = rows[i].parameter;
        SCOPED_TRACE(e.path);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(rows[i].path, e.path);
        // 100 is the longest name asked for, well above any in the tables, so nothing is cut off.
        EXPECT_EQ(p->getName(100), e.name);
        EXPECT_EQ(int(kindOf(p)), int(e.kind));
        const auto& range = p->getNormalisableRange();
        // The tolerance grows with the value but never falls below 1e-5: an end of 20000 may be
        // off by 0.2, an end of 1 by 0.00001.
        EXPECT_NEAR(range.start, e.start, 1e-5 * std::max(1.0f, std::abs(e.start)));
        EXPECT_NEAR(range.end, e.end, 1e-5 * std::max(1.0f, std::abs(e.end)));
        EXPECT_NEAR(range.skew, e.skew, 5e-5);
        // JUCE reports the default as 0 to 1, so it is converted through the range, skew included,
        // before it is compared.
        EXPECT_NEAR(range.convertFrom0to1(p->getDefaultValue()), e.defaultValue, 1e-5 * std::max(1.0f, e.end));
        if (!std::isnan(e.centre))
        {
            // Checks the curve itself, where the skew above is only the number behind it.
            EXPECT_NEAR(range.convertFrom0to1(0.5f), e.centre, 1e-4 * e.centre);
        }
    }
}
} // namespace

TEST(PadParams, EveryParameterOfAPad)
{
    PadParams pad;
    // The pad's own entries come first and the groups follow in the order they were registered.
    // Volume reaches 1.995, or +6 dB, with -12 dB at half travel.
    check(pad, join({{
                         {"Volume", "Volume", Kind::Volume, 0, 1.9952623f, 1, 0.25118864f, 0.3345f},
                         {"Note", "Note", Kind::Note, 0, 127, 0},
                         {"OneShot", "One Shot", Kind::Bool, 0, 1, 1},
                         {"BitCrush", "BitCrush", Kind::Float, 0, 1, 0},
                         {"Compressor", "Compressor", Kind::Float, 0, 1, 0},
                         {"LayerMix", "LayerMix", Kind::Float, 0, 1, 0.5f},
                         {"Length", "Length", Kind::Float, 0, 1, 0},
                         {"Pan", "Pan", Kind::Float, 0, 1, 0.5f},
                         {"Hipass", "Hipass", Kind::Frequency, 1, 3000, 1, 400, 0.3436f},
                         {"Mono", "Mono", Kind::Bool, 0, 1, 0},
                     },
                     adsr,
                     pitch,
                     drive,
                     filter,
                     aux,
                     {
                         {"Enable/HipassEnable", "Hipass Enable", Kind::Bool, 0, 1, 1},
                         {"Enable/DriveEnable", "Drive Enable", Kind::Bool, 0, 1, 1},
                         {"Enable/CrushEnable", "Crush Enable", Kind::Bool, 0, 1, 1},
                     }}));
}

TEST(PadParams, EveryParameterOfALayer)
{
    LayerParams layer;
    // Not the pad's order: here Aux comes before Drive and ADSR is last. Volume has the pad's
    // range but 0 dB at half travel, which makes it nearly linear, with a skew of 1.0034.
    check(layer, join({{
                           {"Volume", "Volume", Kind::Volume, 0, 1.9952623f, 1, 1.0f, 1.0034f},
                           {"Sample/Type", "Type", Kind::Choice, 0, 1, 1},
                           {"Sample/OneShot", "One Shot", Kind::Bool, 0, 1, 1},
                           {"Synth/OSC", "OSC", Kind::Choice, 0, 1, 0},
                       },
                       pitch,
                       filter,
                       aux,
                       drive,
                       adsr}));
    // The order of the choices matters, because the defaults in the table are indices: OSC 0 is
    // "Sine" and Type 1 is "Sample".
    EXPECT_EQ(layer.synth.osc->choices, (juce::StringArray{"Sine", "Square"}));
    EXPECT_EQ(layer.sample.type->choices, (juce::StringArray{"Synth", "Sample"}));
}

TEST(PadParams, ANewPadHasNoNote)
{
    PadParams pad;
    // -1 lies below the 0 to 127 range and means that no note is set; the reported default still
    // has to be a valid position, so it is 0.
    EXPECT_EQ(pad.note->get(), -1);
    EXPECT_EQ(pad.note->getDefaultValue(), 0.0f);
    pad.note->defaultNote = 40;
    // The default follows defaultNote when it is asked for: 40 of 127 is about 0.315.
    EXPECT_FLOAT_EQ(pad.note->getDefaultValue(), 40.0f / 127.0f);
}

TEST(PadParams, GroupsSaveUnderTheirNames)
{
    PadParams pad;
    const auto json = TQ::Json::save(pad, TQ::ReflectorOptions::file());
    for (auto* group : {"ADSR", "Pitch", "Drive", "Filter", "Aux", "Enable"})
        EXPECT_TRUE(json.contains(group)) << group;
    // Values are saved as display text with their unit, so a change to a parameter's formatting
    // also changes the saved document.
    EXPECT_EQ(json["Filter"]["Cutoff"], "20.00 kHz");
    EXPECT_EQ(json["Hipass"], "1 Hz");
    EXPECT_EQ(json["Volume"], "0.00 dB");
    EXPECT_EQ(json["Aux"]["Aux1"], "0%");

    // Load into a pad whose values moved: saved values come back.
    PadParams other;
    // Moved away from the defaults first; a pad still at its defaults would pass the checks below
    // without loading anything.
    other.filter.cutoff->setValueNotifyingHost(0.1f);
    other.aux.send(2)->setValueNotifyingHost(0.7f);
    TQ::Json::load(other, json, TQ::ReflectorOptions::file());
    EXPECT_FLOAT_EQ(other.filter.cutoff->get(), 20000.0f);
    EXPECT_FLOAT_EQ(other.aux.send(2)->get(), 0.0f);
}

TEST(SamplerParams, MasterListOrderAndTheUnsavedHighCut)
{
    SamplerParams master;
    std::vector<Row> rows;
    walk(master, {}, rows);
    juce::StringArray paths;
    for (const auto& r : rows)
        paths.add(r.path);
    // One joined string checks names, order and count together. The filter group is a sub-list and
    // so comes after the master's own entries.
    EXPECT_EQ(paths.joinIntoString(","), "Reverb,Delay,Room,Master,MasterCrush,MasterComp,MultiOut,DistDrive,"
                                         "Filter/Cutoff,Filter/Reso,Filter/Enable");
    const auto json = TQ::Json::save(master, TQ::ReflectorOptions::file());
    EXPECT_FALSE(json.contains("DistHighCut"));
    EXPECT_EQ(json["Reverb"], "100%");
    EXPECT_EQ(json["Master"], "0.00 dB");
    // Half travel of the reverb is -18 dB, a gain of about 0.126.
    EXPECT_NEAR(master.reverb->getNormalisableRange().convertFrom0to1(0.5f), gainFromDecibels(-18.0f), 1e-5);
}
