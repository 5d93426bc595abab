// The editor's decisions without drawing: files per layout, drum colours, the
// new lane's pattern, the bottom panel, the master's dimming, the add-on menus,
// the popup look, the update banner and the save popup's handling of what the
// user typed.

#include "editor/AddonMenuRules.h"
#include "editor/EditorLooks.h"
#include "editor/EditorRules.h"
#include "editor/SavePresetRules.h"
#include "editor/UpdateBannerRules.h"

#include "foundation/update/UpdateCheck.h"
#include "instrument/state/State.h"
#include "sequencer/playback/LiveSlots.h"
#include "support/TestSupport.h"

#include "foundation/files/FolderListing.h"
#include "foundation/resources/Binaries.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>

using namespace TQ::GUI::Plugins::Tambrix;

// The skin is decided first: with the first flag set both layouts share one file, and the second
// flag picks between two files only when the first is false.
TEST(EditorRules, ColourFilePerSkinAndLayout)
{
    EXPECT_STREQ(getColourFile(true, true), "DarkModeColors.json");
    EXPECT_STREQ(getColourFile(true, false), "DarkModeColors.json");
    EXPECT_STREQ(getColourFile(false, true), "MobileColors.json");
    EXPECT_STREQ(getColourFile(false, false), "Colors.json");
}

TEST(EditorRules, LayoutFilesPerLayout)
{
    const std::vector<juce::String> desktop{"Main.json",    "KitModule.json",  "RightSideMenu.json", "MasterModule.json",
                                            "Pattern.json", "TopToolbar.json", "SoundModule.json",   "Popups.json"};
    // The screen flag does not matter on the desktop.
    EXPECT_EQ(getLayoutFiles(false, true), desktop);
    EXPECT_EQ(getLayoutFiles(false, false), desktop);

    // The first flag asks for the tablet lists, the second for the pattern screen. Positions are
    // checked because order is part of the result: ten shared entries, then the screen's overlays
    // at 10 and its kit module at 11.
    const auto pattern = getLayoutFiles(true, true);
    const auto sounds = getLayoutFiles(true, false);
    // ASSERT rather than EXPECT, because the reads up to index 11 below would run past the end of
    // a shorter list.
    ASSERT_EQ(pattern.size(), 12u);
    ASSERT_EQ(sounds.size(), 12u);
    EXPECT_EQ(pattern.front(), "Main.json");
    EXPECT_EQ(pattern[9], "ToolBoxBar.json");
    EXPECT_EQ(pattern[10], "PatternScreenOverlays.json");
    EXPECT_EQ(pattern[11], "MobileKitModule.json");
    EXPECT_EQ(sounds[10], "SoundsScreenOverlays.json");
    EXPECT_EQ(sounds[11], "MobileSoundsKitModule.json");
    // Only the last two differ.
    EXPECT_TRUE(std::equal(pattern.begin(), pattern.begin() + 10, sounds.begin()));
}

// A file named here but not shipped loads nothing, silently: every screen's
// entries would fall back to blank ones.
TEST(EditorRules, EveryNamedFileIsShippedAsAJsonObject)
{
    // Gathers the names from the same functions the tests above pin, so a name added there is
    // checked here without further work. The four flag pairs give 8 + 8 + 12 + 12 layout names and
    // the two colour loops 4 more, 44 in all; repeated names are simply checked again.
    std::vector<juce::String> files;
    for (const bool tablet : {false, true})
        for (const bool patternScreen : {false, true})
            for (const auto& file : getLayoutFiles(tablet, patternScreen))
                files.push_back(file);
    for (const bool dark : {false, true})
        for (const bool tablet : {false, true})
            files.push_back(getColourFile(dark, tablet));
    for (const auto& file : files)
    {
        SCOPED_TRACE(file);
        const auto info = TQ::Binaries::getBinaryInfo(file, "BinaryData");
        // Must stop the test here: the parse below does pointer arithmetic on this data and reads
        // through it.
        ASSERT_NE(info.data, nullptr);
        // The last argument turns parse exceptions off. Malformed text then yields a discarded
        // value, which is not an object, so it shows up as a failed expectation under the traced
        // file name.
        const auto document = nlohmann::json::parse(info.data, info.data + info.size, nullptr, false);
        EXPECT_TRUE(document.is_object());
    }
}

TEST(EditorRules, DrumPointerNamesAndColours)
{
    EXPECT_EQ(getDrumPointerName(0), "DrumPointer 0");
    EXPECT_EQ(getDrumPointerName(15), "DrumPointer 15");
    EXPECT_STREQ(getDrumColourId(0), "KickColor");
    EXPECT_STREQ(getDrumColourId(12), "ShakerColor");
    EXPECT_STREQ(getDrumColourId(13), "TriangleColor");
    EXPECT_STREQ(getDrumColourId(15), "FX2Color");
    // Indices just outside 0 to 15 give an empty string, not a null pointer; EXPECT_STREQ tells
    // the two apart.
    EXPECT_STREQ(getDrumColourId(16), "");
    EXPECT_STREQ(getDrumColourId(-1), "");
}

TEST(EditorRules, EditedPatternIsTheRequestedOneKeptInTheList)
{
    TQ::Sequencer::LiveSlots live;
    struct Case
    {
        int requested, current, count, expected;
    };
    // A request of -1 means none, so the current index counts; otherwise the request wins, as in
    // {2, 0, 3} giving 2. The result is then kept in 0 to count - 1: a request of 7 among 3
    // patterns gives 2, and a current of -1 gives 0. With no patterns the result is 0 rather than
    // -1, so a caller must still check the count before indexing.
    for (const auto c : {Case{-1, 1, 3, 1}, Case{2, 0, 3, 2}, Case{7, 0, 3, 2}, Case{-1, 5, 3, 2}, Case{-1, 0, 0, 0}, Case{-1, -1, 3, 0}})
    {
        live.requested = c.requested;
        live.current = c.current;
        EXPECT_EQ(getEditedPatternIndex(live, c.count), c.expected) << c.requested << " " << c.current;
    }
    // The last case left current at -1, which alone would give 0. Getting 1 therefore shows that
    // multiSeqCurrent is used once multiSeq is on.
    live.requested = -1;
    live.multiSeq = true;
    live.multiSeqCurrent = 1;
    EXPECT_EQ(getEditedPatternIndex(live, 3), 1);
}

TEST(EditorRules, BottomPanelAndMasterDimming)
{
    // Walks ten brush values so that a second brush opening the randomizer, or 8 ceasing to, is
    // noticed; the value is streamed to name the brush that failed.
    for (int brush = 0; brush <= 9; ++brush)
        EXPECT_EQ(getBottomPanel(brush), brush == 8 ? BottomPanel::randomizer : BottomPanel::sounds) << brush;

    // (sampler, master) -> dimmed
    EXPECT_TRUE(isMasterDimmed(true, false));
    // Dimming needs the first flag set and the second clear; with the first clear, the second
    // makes no difference.
    EXPECT_FALSE(isMasterDimmed(true, true));
    EXPECT_FALSE(isMasterDimmed(false, false));
    EXPECT_FALSE(isMasterDimmed(false, true));
}

TEST(AddonMenuRules, StepsForEachChange)
{
    using namespace AddonMenuRules;
    // One decision: the value just set, the panel held at that moment, and whether that panel is
    // already on its way out. The step depends on all three, so the same value can lead to
    // different steps.
    struct Case
    {
        int value;
        Panel hosted;
        bool hiding;
        Step expected;
    };
    // Value 1 shows how the state matters: with nothing hosted it slides in a new panel, with the
    // menu hosted and hiding it brings the same one back, and with the menu hosted and still it
    // does nothing. Values outside 0 to 2 leave the hosted panel alone.
    const Case cases[] = {
        {1, Panel::none, false, Step::slideInNew},            // 2 -> 1 slides in
        {2, Panel::patternMenu, false, Step::hide},           // 1 -> 2 slides out
        {0, Panel::patternMenu, false, Step::swapAtOnce},     // 1 -> 0 swaps at once
        {1, Panel::patternMenu, true, Step::slideInAgain},    // 1 -> 2 -> 1 keeps the panel
        {1, Panel::patternMenu, false, Step::nothing},        // already in
        {2, Panel::none, false, Step::nothing},               // nothing to hide
        {7, Panel::patternMenu, false, Step::nothing},        // unknown value
        {-1, Panel::none, false, Step::nothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decide(c.value, c.hosted, c.hiding), c.expected) << c.value;

    EXPECT_STREQ(getEntry(1), "RightSideMenu");
    EXPECT_STREQ(getEntry(0), "RandomizerModule");
    // Values without a panel give a null pointer here, unlike getDrumColourId, which gives an
    // empty string, so the result must be checked before it is used as text.
    EXPECT_EQ(getEntry(2), nullptr);
    EXPECT_EQ(getEntry(7), nullptr);
}

TEST(EditorLooks, PopupMenu)
{
    EXPECT_EQ(getPopupColours(true).background, juce::Colour(0xff191919));
    EXPECT_EQ(getPopupColours(true).highlightedText, juce::Colour(0xff232323));
    EXPECT_EQ(getPopupColours(false).background, juce::Colour(0xff282858));
    EXPECT_EQ(getPopupColours(false).highlightedText, juce::Colour(0xff141428));
    // The highlight is the item's area drawn in by 2 pixels on each side: x 10 + 2 = 12, y 20 + 2
    // = 22, width 100 - 4 = 96, height 30 - 4 = 26.
    EXPECT_EQ(getPopupHighlightArea({10, 20, 100, 30}), juce::Rectangle<int>(12, 22, 96, 26));
    // An item smaller than the two margins gives an empty area: 3 - 4 and 1 - 4 would be negative,
    // so both sizes stop at 0 while the corner still moves to (2, 2).
    EXPECT_EQ(getPopupHighlightArea({0, 0, 3, 1}), juce::Rectangle<int>(2, 2, 0, 0));
    EXPECT_EQ(getPopupFontHeight(true), 24.0f);
    EXPECT_EQ(getPopupFontHeight(false), 18.0f);
}

TEST(UpdateBannerRules, ShowsOnlyForANewerUndismissedVersion)
{
    // One record serves all the cases, so each case must set all three fields that the rule is
    // tested on; otherwise a value from the row before would leak in.
    TQ::Versions::Server record("BannerTest");
    struct Case
    {
        TQ::Version latest, dismissed;
        bool enable, expected;
    };
    // The banner needs enable, a latest version above 1.6.2 and one above the dismissed version.
    // Dismissal goes by order, not equality: after dismissing 2.0.0, version 1.7.0 stays hidden,
    // while 1.7.1 shows again after 1.7.0 was dismissed. The rows sit right around 1.6.2, so they
    // have to move along when the version counted as current does.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, true, false}, // no answer yet
        {{1, 6, 2}, {0, 0, 0}, true, false}, // this version
        {{1, 6, 3}, {0, 0, 0}, true, true},  {{1, 7, 0}, {1, 7, 0}, true, false},
        {{1, 7, 1}, {1, 7, 0}, true, true},  {{1, 7, 0}, {2, 0, 0}, true, false},
        {{1, 6, 3}, {0, 0, 0}, false, false},
    };
    for (const auto& c : cases)
    {
        record.latest = c.latest;
        record.dismissed = c.dismissed;
        record.enable = c.enable;
        EXPECT_EQ(UpdateBannerRules::shouldShow(record), c.expected) << c.latest.toString();
    }
    EXPECT_EQ(UpdateBannerRules::getVersionText({1, 6, 3}), "The Latest Version is 1.6.3");
}

// GoogleTest builds a new fixture for each test, so each one starts with its own home and state,
// and no preset saved by one test is seen by another.
class SavePresetRulesTest : public ::testing::Test
{
protected:
    // Order matters: members are built from top to bottom and destroyed in reverse. The home has
    // to be in place before the state is made and outlive it, and users is read from the finished
    // state.
    TQ::Test::TemporaryHome home;
    TQ::Audio::Plugins::Tambrix::State state;
    juce::File users = state.getUserFolder();
};

TEST_F(SavePresetRulesTest, SavesUnderTheCategoryAndReplaces)
{
    using namespace SavePresetRules;
    // The outcome carries everything the popup needs: what happened, whether to close, the file
    // written and a message to show.
    auto outcome = save(state, "User", "Groove 1");
    EXPECT_EQ(outcome.kind, Outcome::saved);
    EXPECT_TRUE(outcome.closesPopup());
    const auto file = users.getChildFile("User").getChildFile("Groove 1.json");
    EXPECT_TRUE(file.existsAsFile());
    EXPECT_EQ(state.name, "Groove 1");
    // The same name again replaces the file without a question.
    EXPECT_EQ(save(state, "User", "Groove 1").kind, Outcome::saved);
    // Counting the files rules out a second, renamed copy next to the first, which the outcome
    // alone would not reveal.
    EXPECT_EQ(users.getChildFile("User").findChildFiles(juce::File::findFiles, false).size(), 1);
    // A missing category folder is made by the write.
    EXPECT_EQ(save(state, "Fills", "F").kind, Outcome::saved);
    EXPECT_TRUE(users.getChildFile("Fills").getChildFile("F.json").existsAsFile());

    // White space typed around a name or a category is not kept.
    const auto typed = save(state, " Fills\t", "  Sad Kit ");
    // The trimmed category leads into the Fills folder made above instead of a new one beside it,
    // and the state takes the trimmed name too.
    EXPECT_EQ(typed.kind, Outcome::saved);
    EXPECT_EQ(typed.file, users.getChildFile("Fills").getChildFile("Sad Kit.json"));
    EXPECT_TRUE(typed.file.existsAsFile());
    EXPECT_EQ(state.name, "Sad Kit");
}

TEST_F(SavePresetRulesTest, EmptyNameClosesAndRefusedNamesStayOpen)
{
    using namespace SavePresetRules;
    // Names are trimmed before they are tested for emptiness, so spaces and tabs alone count as no
    // name. That closes the popup without a save and is not treated as a refusal.
    for (const char* blank : {"", "   ", "\t "})
    {
        const auto empty = save(state, "User", blank);
        EXPECT_EQ(empty.kind, Outcome::closedEmpty) << "[" << blank << "]";
        EXPECT_TRUE(empty.closesPopup());
    }

    // Both parts obey the same rules and give the same message. " .. " shows that trimming comes
    // before the check, for the padding does not hide the dots; a tab inside a name is refused,
    // although one at its end is merely trimmed.
    for (const auto& [category, name] : std::vector<std::pair<juce::String, juce::String>>{
             {"User", "../Escape"}, {"User", "a/b"}, {"User", "a\\b"}, {"User", ".."}, {"User", " .. "},
             {"User", juce::String("tab\there")}, {"..", "Fine"}, {"x/y", "Fine"}})
    {
        const auto outcome = save(state, category, name);
        EXPECT_EQ(outcome.kind, Outcome::refused) << category << " " << name;
        EXPECT_FALSE(outcome.closesPopup());
        EXPECT_EQ(outcome.message, refusedMessage);
    }
    // Nothing was written anywhere near the documents.
    EXPECT_EQ(users.getParentDirectory().findChildFiles(juce::File::findFiles, true, "*.json").size(), 0);
}

TEST_F(SavePresetRulesTest, FailedWriteKeepsThePopupOpen)
{
    using namespace SavePresetRules;
    // A folder where the file would go cannot be replaced by a preset.
    users.getChildFile("User").getChildFile("Taken.json").createDirectory();
    // The name itself is acceptable, so this is a failure of the write and not a refusal. The two
    // kinds carry different messages, but both leave the popup open.
    const auto outcome = save(state, "User", "Taken");
    EXPECT_EQ(outcome.kind, Outcome::failed);
    EXPECT_FALSE(outcome.closesPopup());
    EXPECT_EQ(outcome.message, failedMessage);

    // A category that is a file cannot hold presets either.
    users.createDirectory();
    // With Plain being a file, Plain/Groove.json has no folder to go into and none can be made.
    users.getChildFile("Plain").replaceWithText("x");
    EXPECT_EQ(save(state, "Plain", "Groove").kind, Outcome::failed);
}

TEST_F(SavePresetRulesTest, CategoriesAreMadeAndListed)
{
    using namespace SavePresetRules;
    // User is offered before this test has made any category.
    EXPECT_EQ(listCategories(state), juce::StringArray{"User"});

    const auto fills = createCategory(state, "Fills");
    EXPECT_TRUE(fills.accepted);
    EXPECT_EQ(fills.category, "Fills");
    EXPECT_TRUE(users.getChildFile("Fills").isDirectory());

    // An empty category is accepted and falls back to User, whereas an empty name in save ends the
    // popup without saving.
    const auto none = createCategory(state, "");
    EXPECT_TRUE(none.accepted);
    EXPECT_EQ(none.category, "User");
    const auto spaced = createCategory(state, " Loops ");
    EXPECT_EQ(spaced.category, "Loops");
    EXPECT_TRUE(users.getChildFile("Loops").isDirectory());

    const auto refused = createCategory(state, "../Out");
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.message, refusedMessage);
    // "../Out" taken literally would have landed beside the user folder, so that is where to look.
    EXPECT_FALSE(users.getParentDirectory().getChildFile("Out").exists());

    // The order of the list is not part of what is tested; it is sorted in place, with case
    // counting, only so that it can be compared.
    auto listed = listCategories(state);
    listed.sort(false);
    EXPECT_EQ(listed, (juce::StringArray{"Fills", "Loops", "User"}));
}

namespace
{
// Every file below the folder, by its bytes (JUCE's listing breaks on names
// that are not UTF-8).
std::vector<std::string> filesBelow(const std::string& folder)
{
    // The error_code forms end the walk instead of throwing when the folder is absent or cannot be
    // read, and the files found so far are returned. Only regular files are collected, so new
    // empty folders do not show in a comparison of two results.
    std::vector<std::string> found;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file())
            found.push_back(it->path().string());
    // Directory iteration has no fixed order; two results can be compared only once sorted.
    std::sort(found.begin(), found.end());
    return found;
}

// Hands the bytes to JUCE marked as UTF-8 without checking them, so that malformed input reaches
// the rules under test. It reads up to the first zero byte, so the bytes given must not contain
// one in the middle.
juce::String rawString(const std::string& bytes)
{
    return juce::String(juce::CharPointer_UTF8(bytes.c_str()));
}
} // namespace

// Names and categories typed (or pasted) into the popup: each saves inside
// the user folder or is refused with its reason; nothing lands in the home
// or the temporary folder.
TEST_F(SavePresetRulesTest, TypedNamesNeverLeaveThePresetsFolder)
{
    using namespace SavePresetRules;
    const std::string longName(300, 'n');
    // Mostly rows with one bad part, so a refusal can be traced to the category or to the name. A
    // tilde is refused only at the start: "~root" is, "a~b" is saved. The length limit counts the
    // extension: 250 + 5 = 255 bytes is saved, 251 + 5 = 256 is too long.
    const struct
    {
        std::string category, name;
        juce::String message; // empty: saved
    } cases[] = {
        {"~", "home", refusedMessage},
        {"~root", "home", refusedMessage},
        {"~/x", "home", refusedMessage},
        {"/tmp/x", "home", refusedMessage},
        {"..", "home", refusedMessage},
        {"a/../b", "home", refusedMessage},
        {"\xc0\x80", "home", refusedMessage},
        {longName, "home", tooLongMessage},
        {"User", "~", refusedMessage},
        {"User", "~root", refusedMessage},
        {"User", "~/x", refusedMessage},
        {"User", "/tmp/x", refusedMessage},
        {"User", "..", refusedMessage},
        {"User", "a/../b", refusedMessage},
        {"User", "\xc0\x80", refusedMessage},
        {"User", "cut\xf4\x80", refusedMessage},
        {"User", longName, tooLongMessage},
        {"User", std::string(250, 'n'), {}},
        {"User", std::string(251, 'n'), tooLongMessage}, // with ".json", one byte too many
        {"User", "a~b", {}},
    };
    const auto tempFolder = juce::File::getSpecialLocation(juce::File::tempDirectory);
    // Taken after the state is built, so files its construction may have left are not counted as
    // new.
    const auto homeBefore = filesBelow(home.path());
    // The temporary folder is shared: only what these names could reach counts.
    std::vector<std::pair<juce::String, bool>> tempBefore;
    // Records whether each path existed beforehand, because a leftover from another program must
    // not fail the test; what is checked later is that nothing changed.
    for (const auto* escaped : {"home.json", "x", "x.json", "x/home.json", "b", "b/home.json"})
        tempBefore.emplace_back(escaped, tempFolder.getChildFile(escaped).exists());
    std::vector<std::string> saved;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(TQ::Files::describeBytes(c.category.data(), c.category.size()) + " / " +
                     TQ::Files::describeBytes(c.name.data(), c.name.size()));
        const auto outcome = save(state, rawString(c.category), rawString(c.name));
        // Checked for saved rows as well: a successful save must carry an empty message.
        EXPECT_EQ(outcome.message, c.message);
        if (c.message.isEmpty())
        {
            EXPECT_EQ(outcome.kind, Outcome::saved);
            EXPECT_TRUE(outcome.file.isAChildOf(users));
            saved.push_back(outcome.file.getFullPathName().toStdString());
        }
        else
            EXPECT_EQ(outcome.kind, Outcome::refused);

        const auto made = createCategory(state, rawString(c.category));
        // User is the one category in the table that is acceptable. It comes up again after a save
        // has made its folder, so an existing category must be accepted too.
        EXPECT_EQ(made.accepted, c.category == "User");
    }
    for (const auto& [escaped, existed] : tempBefore)
        EXPECT_EQ(tempFolder.getChildFile(escaped).exists(), existed) << escaped;
    EXPECT_FALSE(users.getParentDirectory().getChildFile("b").exists());

    // Only the saved presets (and the folder the user folder made) are new.
    auto expected = homeBefore;
    // The saved paths come from the outcomes, two in this table. Comparing the whole sorted lists
    // catches a file too many as well as a reported file that is not there.
    expected.insert(expected.end(), saved.begin(), saved.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesBelow(home.path()), expected);
}

// A presets folder holding folders named by bytes that are not UTF-8 (and one
// that JUCE would take for a home folder): the menu lists the others.
TEST_F(SavePresetRulesTest, TheCategoryMenuSkipsNamesThatAreNotUtf8)
{
    using namespace SavePresetRules;
    // The folders are made through std::filesystem from raw bytes, since the names must reach the
    // disk unchanged. This also makes the user folder itself when it is absent.
    for (const auto* name : {"Fills", "\xc0\x80xxxxxxxxxxxxxxxxxxxx", "\xda\x61\xaf", "~home"})
        std::filesystem::create_directories(users.getFullPathName().toStdString() + "/" + name);
    auto listed = listCategories(state);
    listed.sort(false);
    EXPECT_EQ(listed, (juce::StringArray{"Fills", "User"}));
    // The odd folders stay on disk, and saving into a listed category beside them must still work.
    EXPECT_EQ(save(state, "Fills", "Groove").kind, Outcome::saved);
}
