/*
 * Checks how the settings, preference and size files are read, brought into range and written
 * back, and what the pattern clipboard holds on to. The table tests put a file at the path the
 * class itself reports, or remove it, and then construct or query the object and compare it with
 * the expected row. Files on disk and the clipboard outlive a single test, so a test that needs a
 * known start sets its file up first.
 */
#include "instrument/state/GlobalSettings.h"
#include "instrument/state/Preferences.h"
#include "instrument/state/ScreenStates.h"
#include "sequencer/patternlist/Patterns.h"

#include "foundation/files/DevFolder.h"
#include "foundation/files/Folders.h"
#include "foundation/json/Json.h"

#include <gtest/gtest.h>

using namespace TQ;
using namespace TQ::Audio::Plugins::Tambrix;

namespace
{
// The file with that text, or no file for null.
void placeFile(const juce::File& file, const char* text)
{
    // The old file goes first, so a null row after a row with text really runs without a file.
    file.deleteFile();
    if (text == nullptr)
        return;
    // The folder may be absent on a first run or after a test has removed it, and writing the file
    // does not create it.
    file.getParentDirectory().createDirectory();
    file.replaceWithText(text);
}
} // namespace

// Without a readable "type" the mode is 1. A "type" that is present is turned into a number first
// and then limited to 0..2: "2" gives 2, "x" gives 0 rather than the default, 7 gives 2 and -4
// gives 0. The value too large for a 32-bit int also ends at 2.
TEST(GlobalSettings, TheTriggerModeIsReadFromGlobalJsonAndBroughtIntoRange)
{
    const struct
    {
        const char* file; // null: no file
        int mode;
    } cases[] = {
        {nullptr, 1},
        {"{}", 1},
        {"[]", 1},
        {"not json", 1},
        {R"({"Other": 3})", 1},
        {R"({"Trigger": {}})", 1},
        {R"({"Trigger": {"type": 0}})", 0},
        {R"({"Trigger": {"type": 2}})", 2},
        {R"({"Trigger": {"type": "2"}})", 2},
        {R"({"Trigger": {"type": "x"}})", 0},
        {R"({"Trigger": {"type": 7}})", 2},
        {R"({"Trigger": {"type": -4}})", 0},
        {R"({"Trigger": {"type": 99999999999}})", 2},
    };
    const auto file = GlobalSettings::getFile();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file != nullptr ? c.file : "(no file)");
        // The file has to be in place before the next line, because the settings are read while
        // the object is constructed.
        placeFile(file, c.file);
        GlobalSettings settings;
        EXPECT_EQ(settings.trigger.type.load(), c.mode);
    }
}

TEST(GlobalSettings, AChangedModeIsWrittenWhenTheSettingsGoAndReadAtTheNextStart)
{
    const auto file = GlobalSettings::getFile();
    file.deleteFile();
    {
        // The block ends the object's life, and that is what writes the file; the check below it
        // would find nothing earlier.
        GlobalSettings settings;
        settings.trigger.type = Trigger::onlyWhileStopped;
    }
    EXPECT_EQ(file.loadFileAsString(), "{\n    \"Trigger\": {\n        \"type\": 0\n    }\n}");
    GlobalSettings next;
    EXPECT_EQ(next.trigger.get(), Trigger::onlyWhileStopped);

    next.trigger.type = 5; // a value no control writes still plays as a valid mode
    // The range is applied by get() as well as on loading, so a bad value set at run time is
    // covered too.
    EXPECT_EQ(next.trigger.get(), Trigger::never);
    EXPECT_EQ(GlobalSettings::get(), GlobalSettings::get());
}

// A number or numeric text counts as a switch, so 1 and "1" turn dark mode on, while the word
// "yes" does not. A root that is no object, or text that does not parse, gives the default, false.
TEST(Preferences, DarkModeIsReadFromPrefsJson)
{
    const struct
    {
        const char* file;
        bool darkMode;
    } cases[] = {
        {nullptr, false},
        {"{}", false},
        {"[true]", false},
        {"garbage", false},
        {R"({"darkMode": true})", true},
        {R"({"darkMode": 1})", true},
        {R"({"darkMode": "1"})", true},
        {R"({"darkMode": "yes"})", false},
        {R"({"darkMode": false})", false},
    };
    const auto file = Prefs::getFile();
    // Pins the place on disk: with another path, preferences already saved would no longer be
    // found.
    EXPECT_EQ(file, Files::getAppDataFolder().getChildFile("Preferences").getChildFile("Prefs.json"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file != nullptr ? c.file : "(no file)");
        placeFile(file, c.file);
        Prefs::Preferences preferences;
        EXPECT_EQ(preferences.darkMode, c.darkMode);
    }
}

TEST(Preferences, TheDarkModeControlWritesAtOnceAndAsksForARebuild)
{
    Prefs::getFile().deleteFile();
    int rebuilds = 0;
    auto param = Prefs::getDarkModeParam([&] { ++rebuilds; });
    // The value is flipped rather than set to a fixed one, since the shared preferences may hold
    // either value by now and the control must see a real change.
    param.setBool(!Prefs::Preferences::get()->darkMode);
    const bool now = Prefs::Preferences::get()->darkMode;
    EXPECT_EQ(param.getBool(), now);
    EXPECT_EQ(rebuilds, 1);

    Prefs::Preferences another; // what a second instance or the next start sees
    EXPECT_EQ(another.darkMode, now);
}

// A size file fixes the tablet's size merely by being there, even when it does not parse. Each
// side is handled on its own: a missing one falls back to 960 or 540, and a given one is limited
// to 100..8192, so height -5 becomes 100 and width 100000 becomes 8192.
TEST(ScreenStates, SizeJsonSetsTheTabletSizeWithinLimits)
{
    ScreenState desktop;
    EXPECT_EQ(desktop.getDefaultSize(), (Dimensions<int>{960, 540}));
    EXPECT_FALSE(desktop.showsResizeCorner());
    EXPECT_TRUE(desktop.keepsAspectRatio());
    EXPECT_EQ(desktop.getMinimumSize(), (Dimensions<int>{960, 540}));

    const struct
    {
        const char* file; // null: no file
        Dimensions<int> size;
        bool fixed;
    } cases[] = {
        {nullptr, {960, 540}, false},
        {"{}", {960, 540}, true},
        {"not json", {960, 540}, true},
        {R"({"width": 1024, "height": 768})", {1024, 768}, true},
        {R"({"height": 700})", {960, 700}, true},
        {R"({"width": "800"})", {800, 540}, true},
        {R"({"width": 0, "height": -5})", {100, 100}, true},
        {R"({"width": 100000, "height": 2147483647})", {8192, 8192}, true},
    };
    // One object serves the whole table, so the size has to follow the file as it is at each
    // query, not as it was at construction.
    MobileScreenState mobile;
    const auto file = MobileScreenState::getSizeFile();
    EXPECT_EQ(file, DevFolder::getFolder().getChildFile("Size.json"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file != nullptr ? c.file : "(no file)");
        placeFile(file, c.file);
        EXPECT_EQ(mobile.getDefaultSize(), c.size);
        // A device's size is checked down to half of it; the desktop's floor
        // holds otherwise.
        const auto floor = c.fixed ? Dimensions<int>{c.size.width / 2, c.size.height / 2} : Dimensions<int>{960, 540};
        // For 1024 x 768 the floor is 512 x 384, and for an empty object, which opens at 960 x
        // 540, it is 480 x 270.
        EXPECT_EQ(mobile.getMinimumSize(), floor);
        EXPECT_EQ(mobile.keepsAspectRatio(), c.fixed);
        EXPECT_EQ(mobile.hasFixedSize(), c.fixed);
    }
    // A size file left behind would give later tablet screens a fixed size.
    DevFolder::getFolder().deleteRecursively();
}

TEST(PatternClipboard, HoldsOnlyTheLastCopiedPattern)
{
    // This holds only while nothing else in the process has copied a pattern before this test.
    EXPECT_TRUE(Patterns::getClipboard().is_null()); // a new process starts empty
    Patterns patterns;
    for (int i = 0; i < 3; ++i)
        patterns.insertPattern(i);
    Patterns::copyToClipboard(patterns, 2);
    EXPECT_EQ(Patterns::getClipboard().value("name", ""), "C");
    Patterns::copyToClipboard(patterns, 0);
    EXPECT_EQ(Patterns::getClipboard().value("name", ""), "A");
    // Three patterns have the indices 0 to 2, so 3 and -1 name none; such a copy leaves the
    // clipboard alone instead of emptying it.
    Patterns::copyToClipboard(patterns, 3);
    Patterns::copyToClipboard(patterns, -1);
    EXPECT_EQ(Patterns::getClipboard().value("name", ""), "A");
}
