// The small parameters the editor binds to: a pad's note mapping, the
// randomizer's slice buttons and velocity range, the help link.

#include "instrument/state/LinksManager.h"
#include "instrument/state/PadMappingParam.h"
#include "instrument/state/RandomizerParams.h"

#include "plugin/pitch/Pitch.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace TQ::Audio::Plugins::Tambrix;
using TQ::Sequencer::Modifiers::StepRandomize;

namespace
{
// The pitch manager is one instance shared by the whole process. The members copy its settings
// when the fixture is constructed, before the test body runs, and TearDown writes them back even
// after a failed assertion, so other tests see the settings they expect.
struct PitchSettings : ::testing::Test
{
    // Must stay the first member: members initialise in the order of declaration, and the three
    // below read through it.
    TQ::Pitch::Manager& pitch = *TQ::Pitch::Manager::getInstance();
    bool names = pitch.showNoteNames;
    bool sharps = pitch.useSharps;
    bool middleC4 = pitch.middleC4;

    void TearDown() override
    {
        pitch.showNoteNames = names;
        pitch.useSharps = sharps;
        pitch.middleC4 = middleC4;
    }
};
} // namespace

TEST_F(PitchSettings, PadMappingTextFollowsThePitchSettings)
{
    // The parameter works on this atomic directly, so the tests set values through the parameter
    // and read the result here.
    std::atomic<int> number{60};
    PadMappingParam param(number);

    struct Case
    {
        bool names;
        bool middleC4;
        const char* text;
    };
    // Note 60 is called C4 or C3 depending on middleC4; with names off the text is the plain
    // number. The parameter is not told of the changes, so the text has to be made from the
    // settings at the time of the call.
    for (const auto& c : {Case{true, true, "C4"}, Case{true, false, "C3"}, Case{false, true, "60"}})
    {
        pitch.showNoteNames = c.names;
        pitch.middleC4 = c.middleC4;
        EXPECT_EQ(param.getCurrentValueAsText(), c.text);
    }
}

TEST_F(PitchSettings, PadMappingEntryIsClampedToTheNoteRange)
{
    std::atomic<int> number{36};
    PadMappingParam param(number);
    // Fixes what "D4" means below: with C4 at 60 it is 62, with C3 at 60 it would be 74.
    pitch.middleC4 = true;

    param.setValueFromText("200");
    EXPECT_EQ(number.load(), 127);
    param.setValueFromText("D4");
    EXPECT_EQ(number.load(), 62);
    param.setValueFromText("nonsense");
    EXPECT_EQ(number.load(), 62) << "text that is no note keeps the value";
    param.setInt(-5);
    EXPECT_EQ(number.load(), 0);

    // The host's normalised 1.0 is the top of the range, note 127.
    param.setValueNotifyingHost(1.0f);
    EXPECT_EQ(number.load(), 127);

    // Typed numbers outside the range are clamped, below as above.
    for (const auto& [typed, expected] : std::vector<std::pair<const char*, int>>{
             {"-5", 0}, {"200", 127}, {" 64 ", 64}, {"-200", 0}, {"127", 127}, {"0", 0}})
    {
        // Starts from 50, which none of the texts should give, so text that was ignored shows up
        // as a failure.
        param.setInt(50);
        param.setValueFromText(typed);
        EXPECT_EQ(number.load(), expected) << typed;
    }
}

// What the note entry shows reads back as the same note, whichever way the
// pitch settings show it.
TEST_F(PitchSettings, PadMappingTextsReadBackAsTheSameNote)
{
    std::atomic<int> number{0};
    PadMappingParam param(number);
    for (bool names : {true, false})
        for (bool sharps : {false, true})
            for (bool c4 : {true, false})
            {
                pitch.showNoteNames = names;
                pitch.useSharps = sharps;
                pitch.middleC4 = c4;
                for (int note = 0; note < 128; ++note)
                {
                    param.setInt(note);
                    const auto text = param.getCurrentValueAsText();
                    // Moves the value off the note before reading the text back. Unreadable text
                    // keeps the old value, so without this step a text that cannot be parsed would
                    // pass. Note 64 itself moves to 65.
                    param.setInt(note == 64 ? 65 : 64);
                    param.setValueFromText(text);
                    EXPECT_EQ(number.load(), note) << text << " names " << names << " sharps " << sharps << " c4 " << c4;
                }
            }
    pitch.showNoteNames = true;
    pitch.middleC4 = true;
    param.setInt(60);
    EXPECT_EQ(param.getCurrentValueAsText(), "C4");
    pitch.middleC4 = false;
    EXPECT_EQ(param.getCurrentValueAsText(), "C3");
    // Reading follows the setting as well: with C3 at 60, C2 is an octave lower, at 48.
    param.setValueFromText("C2");
    EXPECT_EQ(number.load(), 48);
}

TEST(RandomizerParams, SliceButtonAddsOnceAndRemovesEveryCopy)
{
    StepRandomize settings;
    // Slice 3 is listed twice on purpose: the button shows on if its slice occurs at all, and
    // switching it off must remove both copies.
    settings.possibleSlices = {2, 3, 4, 3};
    Randomizer::SliceParam three(settings, 3);
    Randomizer::SliceParam five(settings, 5);

    EXPECT_EQ(three.getValue(), 1.0f);
    EXPECT_EQ(five.getValue(), 0.0f);
    EXPECT_EQ(five.getDefaultValue(), 0.0f);

    // The second call finds 5 already listed and must not append it again. New slices go to the
    // end and the existing order, duplicates included, stays.
    five.setValueNotifyingHost(1.0f);
    five.setValueNotifyingHost(1.0f);
    EXPECT_EQ(settings.possibleSlices, (std::vector<int>{2, 3, 4, 3, 5}));

    three.setValueNotifyingHost(0.0f);
    EXPECT_EQ(settings.possibleSlices, (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(three.getValue(), 0.0f);
}

TEST(RandomizerParams, VelocityEndsDragEachOther)
{
    StepRandomize settings;
    Randomizer::VelocityMinParam minimum(settings);
    Randomizer::VelocityMaxParam maximum(settings);
    EXPECT_EQ(minimum.getDefaultValue(), 0.0f);
    EXPECT_EQ(maximum.getDefaultValue(), 1.0f);

    // The range starts at 0 to 1. Lowering the end to 0.5 and then raising the start to 0.9 pushes
    // the end up to 0.9, so start never passes end.
    maximum.setValueNotifyingHost(0.5f);
    minimum.setValueNotifyingHost(0.9f);
    EXPECT_FLOAT_EQ(settings.velocityRange.getStart(), 0.9f);
    EXPECT_FLOAT_EQ(settings.velocityRange.getEnd(), 0.9f);

    // The other direction: an end of 0.2 lies below the start of 0.9 and pulls the start down with
    // it.
    maximum.setValueNotifyingHost(0.2f);
    EXPECT_FLOAT_EQ(settings.velocityRange.getStart(), 0.2f);
    EXPECT_FLOAT_EQ(settings.velocityRange.getEnd(), 0.2f);

    minimum.setValueNotifyingHost(0.1f);
    EXPECT_FLOAT_EQ(minimum.getValue(), 0.1f);
    EXPECT_FLOAT_EQ(maximum.getValue(), 0.2f) << "a lower start leaves the end";

    // Velocities are shown on a 0 to 127 scale with the fraction cut off, not rounded: 0.5 gives
    // 63.5 and shows 63, and 0.1 gives 12.7 and shows 12.
    EXPECT_EQ(maximum.getText(0.5f), "63");
    EXPECT_EQ(minimum.getText(1.0f), "127");
    EXPECT_EQ(minimum.getCurrentValueAsText(), "12");
}

TEST(LinksManager, HelpLinkIsTheManualWithoutTheTabletLayout)
{
    TQ::GUI::Plugins::Tambrix::LinksManager links;
    EXPECT_EQ(links.getHelpLink(), links.getAddresses().manual);
    EXPECT_TRUE(TQ::Links::isOpenableAddress(links.getHelpLink()));
    EXPECT_TRUE(TQ::Links::isOpenableAddress(links.getAddresses().quickGuide));

    // The flag starts off and simply follows the two callbacks.
    EXPECT_FALSE(links.showing);
    links.onShown();
    EXPECT_TRUE(links.showing);
    links.onHidden();
    EXPECT_FALSE(links.showing);
}
