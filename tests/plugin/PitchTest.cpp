/*
 * Checks how note numbers become text and text becomes note numbers, and how the switches behind
 * this are loaded, saved and announced. getNoteText() takes its switches from the shared Manager,
 * while parseNoteName() gets the middle C choice as an argument, so a test that writes note texts
 * must set the shared object and put it back. The manager tests build their own objects and count
 * broadcasts with a listener; a change made through a parameter also reaches the settings file,
 * which the next new manager reads.
 */
#include "plugin/parameters/Kinds.h"
#include "plugin/pitch/Pitch.h"

#include "foundation/json/Json.h"

#include <gtest/gtest.h>

#include <vector>

using namespace TQ::Pitch;

namespace
{
// Puts the singleton's switches back after each test.
struct PitchSettings : ::testing::Test
{
    Manager& m = *Manager::getInstance();
    void TearDown() override
    {
        m.showNoteNames = true;
        m.useSharps = false;
        m.middleC4 = true;
    }
};
} // namespace

TEST_F(PitchSettings, NoteTextsFollowTheSwitches)
{
    EXPECT_EQ(getNoteText(60), "C4");
    EXPECT_EQ(getNoteText(61), "Db4");
    EXPECT_EQ(getNoteText(128), "");
    m.useSharps = true;
    EXPECT_EQ(getNoteText(61), "C#4");
    m.middleC4 = false;
    EXPECT_EQ(getNoteText(60), "C3");
    m.showNoteNames = false;
    EXPECT_EQ(getNoteText(61), "61");
}

TEST(ParseNoteName, TextsWithMiddleCAsC4OrC3)
{
    // No text in the table stands for the number -7, so a -7 there means that the text was
    // refused.
    const int fallback = -7;
    struct Case
    {
        const char* text;
        int c4;
        int c3;
    };
    // A missing octave counts as 0, so "A" is 9 + 12 = 21, or 33 when middle C is C3. A minus must
    // touch its digit: "C-1" gives 0, but "C - 1" is read as C1, which is 24. Plain numbers ignore
    // the middle C choice, and too large ones stop at the int maximum.
    const std::vector<Case> cases = {
        {"C4", 60, 72},    {"c4", 60, 72},  {"Db4", 61, 73},   {"C#4", 61, 73}, {"d b 4", 61, 73}, {"4db", 61, 73},
        {"B3", 59, 71},    {"Bb3", 58, 70}, {"A", 21, 33},     {"60", 60, 60},  {"", 0, 0},        {"x", -7, -7},
        {"Cx4", 60, 72},   {"Cd4", -7, -7}, {"abc", -7, -7},   {"C-1", 0, 12}, {"C - 1", 24, 36}, {"C3", 48, 60},    {"#4", -7, -7},
        {"99999999999999999999", 2147483647, 2147483647}, {"-5", -5, -5}, {" 40 ", 40, 40}, {"-", -7, -7},
        {"--5", -7, -7},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(parseNoteName(c.text, true, fallback), c.c4) << c.text;
        EXPECT_EQ(parseNoteName(c.text, false, fallback), c.c3) << c.text;
    }
}

TEST(ParseNoteName, EveryWrittenNoteTextReadsBack)
{
    auto& m = *Manager::getInstance();
    // Without the fixture nothing else restores the shared switches, so the test saves them here
    // and puts them back at its end.
    const auto saved = std::make_tuple(m.showNoteNames, m.useSharps, m.middleC4);
    m.showNoteNames = true;
    for (bool sharps : {false, true})
        for (bool c4 : {false, true})
        {
            m.useSharps = sharps;
            m.middleC4 = c4;
            for (int note = 0; note < 128; ++note)
                EXPECT_EQ(parseNoteName(getNoteText(note), c4, -7), note) << getNoteText(note).toStdString();
        }
    std::tie(m.showNoteNames, m.useSharps, m.middleC4) = saved;
}

TEST(PitchManager, LoadingAFileFillsWhatItHasAndTellsListeners)
{
    Manager fresh;
    // A new manager reads the saved settings, so a stored true could pass the check below without
    // the load having done anything.
    fresh.useSharps = false;
    int triggers = 0;
    TQ::Events::Listener l(fresh.broadcaster, [&] { ++triggers; });
    const auto document = nlohmann::json::parse(R"({"useSharps": true})");
    TQ::Json::Loader loader(TQ::ReflectorOptions::file(), &document);
    fresh.reflect(loader);
    EXPECT_TRUE(fresh.showNoteNames);
    EXPECT_TRUE(fresh.useSharps);
    EXPECT_TRUE(fresh.middleC4);
    EXPECT_EQ(triggers, 1);
}

TEST(PitchManager, SettingsParametersSaveAndBroadcast)
{
    Manager fresh;
    int triggers = 0;
    TQ::Events::Listener l(fresh.broadcaster, [&] { ++triggers; });
    auto param = fresh.createParam(TQ::Parameters::Connector(fresh.useSharps));
    param.setBool(true);
    EXPECT_TRUE(fresh.useSharps);
    EXPECT_EQ(triggers, 1);

    nlohmann::json written;
    TQ::Json::readFile(written, Manager::getFile());
    EXPECT_EQ(written, nlohmann::json::parse(R"({"middleC4":true,"showNoteNames":true,"useSharps":true})"));

    // A new manager reads what was saved.
    Manager reread;
    EXPECT_TRUE(reread.useSharps);

    auto middle = fresh.createParam(
        TQ::Parameters::Connector(new TQ::Parameters::BoolRefChoices(fresh.middleC4, "Middle C = C4", "Middle C = C3")));
    auto menu = middle.getMenuChoices();
    ASSERT_EQ(menu.children.size(), 2u);
    // The choice for false comes first in the menu, although its text is the second one passed in.
    EXPECT_EQ(menu.children[0].text, "Middle C = C3");
    menu.children[0].func();
    EXPECT_FALSE(fresh.middleC4);
    EXPECT_EQ(triggers, 2);
    fresh.middleC4 = true;
    fresh.useSharps = false;
}
