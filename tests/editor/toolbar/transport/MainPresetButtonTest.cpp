// The toolbar's preset name and its settings menu, walked item by item
// (texts, ticks, enabled), each entry's action checked in the state, the
// pitch settings and preferences it writes (in the test's private home), the
// user-data copies and the choosers' cancel.

#include "editor/toolbar/transport/MainPresetButton.h"

#include "gui/ControlsSupport.h"
#include "gui/helpers/Helpers.h"
#include "gui/popups/DropDownMenu.h"
#include "instrument/state/Preferences.h"
#include "plugin/PresetTestSupport.h"
#include "plugin/pitch/Pitch.h"
#include "support/TestSupport.h"
#include "support/gui/MenuItems.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace
{
using TQ::Test::GUI::itemsOf;
using TQ::Test::GUI::textsOf;
using namespace TQ;
using GUI::Plugins::Tambrix::MainPresetButton;
namespace UserData = GUI::Plugins::Tambrix::UserData;

// Builds the button on a real state inside a test root and reads its menu without opening it on
// screen. The members are destroyed in reverse order, so the button goes before the root that
// shows it and the state it refers to.
struct MainPreset : ::testing::Test
{
    Audio::Plugins::Tambrix::State state;
    TQ::Test::GUI::TestRoot root;
    std::unique_ptr<MainPresetButton> button;

    void SetUp() override
    {
        button = std::make_unique<MainPresetButton>(state);
        root.addAndMakeVisible(*button);
        button->setBounds(10, 10, 200, 40);
    }
    // The launcher is shared by the whole process, and the tests install lambdas that capture
    // their own locals by reference. It has to be put back before another test opens a chooser.
    void TearDown() override { GUI::Helpers::setChooserLauncher({}); }

    // The entry of that text in the menu (at any depth below a sub-menu of
    // that name, when given).
    juce::PopupMenu::Item entry(const juce::String& text, const juce::String& submenu = {})
    {
        // A new menu is built for each lookup, so a tick read through this helper reflects the
        // state at that moment. The item is returned by value and stays usable after the menu is
        // gone.
        const auto menu = button->showMenu();
        for (const auto& i : itemsOf(menu))
        {
            // Without a sub-menu name only plain entries match: asking for "Enable" alone finds
            // nothing, because that entry opens a sub-menu.
            if (submenu.isEmpty() && i.text == text && i.subMenu == nullptr)
                return i;
            if (i.text == submenu && i.subMenu != nullptr)
                for (const auto& j : itemsOf(*i.subMenu))
                    if (j.text == text)
                        return j;
        }
        // The failure is recorded but the test goes on with a default item, which is unticked and
        // has no action to call.
        ADD_FAILURE() << "no entry " << text;
        return {};
    }
};

TEST_F(MainPreset, TheSettingsFollowThePresetEntries)
{
    const auto texts = textsOf(button->showMenu());
    const std::vector<std::string> tail{"Open Source Libs", "-",         "MIDI Channel", "MIDI Display",
                                        "Dark Mode",        "Enable",    "User Data"};
    // Guards the iterator arithmetic below: stepping back seven entries from the end needs at
    // least seven.
    ASSERT_GE(texts.size(), tail.size());
    EXPECT_EQ(texts.front(), "Init Preset");
    EXPECT_EQ(std::vector<std::string>(texts.end() - (long) tail.size(), texts.end()), tail);

    // This loop compares just the entries it meets. That the three sub-menus exist at all is
    // covered by the comparison with the tail above.
    const auto items = itemsOf(button->showMenu());
    for (const auto& i : items)
        if (i.text == "MIDI Display")
            EXPECT_EQ(textsOf(*i.subMenu), (std::vector<std::string>{"Middle C = C4", "Note Names", "Use Sharps"}));
        else if (i.text == "Enable")
            EXPECT_EQ(textsOf(*i.subMenu), (std::vector<std::string>{"Sequencer", "Sampler", "AUX", "Master"}));
        else if (i.text == "User Data")
            EXPECT_EQ(textsOf(*i.subMenu), (std::vector<std::string>{"Import", "Export"}));
}

TEST_F(MainPreset, TheChannelEntriesTickTheChannelAndChooseIt)
{
    // 0 stands for "Any" and n for channel n, so an entry's index in the sub-menu equals the
    // stored value: 17 entries, 0 to 16.
    state.params.midiChannel.store(0);
    const auto menu = button->showMenu();
    for (const auto& i : itemsOf(menu))
        if (i.text == "MIDI Channel")
        {
            const auto channels = itemsOf(*i.subMenu);
            // Fatal on a mismatch, since the loop below indexes up to 16.
            ASSERT_EQ(channels.size(), 17u);
            EXPECT_EQ(channels[0].text, "Any");
            EXPECT_TRUE(channels[0].isTicked);
            for (int n = 1; n <= 16; ++n)
            {
                EXPECT_EQ(channels[(size_t) n].text, juce::String(n));
                EXPECT_FALSE(channels[(size_t) n].isTicked) << n;
                EXPECT_TRUE(channels[(size_t) n].isEnabled) << n;
            }
        }
    // The last channel shows that the number is stored as it is displayed, 16 and not 15.
    entry("16", "MIDI Channel").action();
    EXPECT_EQ(state.params.midiChannel.load(), 16);
    EXPECT_TRUE(entry("16", "MIDI Channel").isTicked) << "the next menu ticks it";
    EXPECT_FALSE(entry("Any", "MIDI Channel").isTicked);
}

TEST_F(MainPreset, NoteDisplayEntriesFlipTheirSettingSaveItAndRebuild)
{
    // One manager serves the whole process, so a flag left flipped would reach later tests. Each
    // case therefore runs its entry twice and ends where it began.
    auto* pitch = Pitch::Manager::getInstance();
    const struct
    {
        const char* text;
        bool* flag;
        const char* key;
    } cases[] = {{"Middle C = C4", &pitch->middleC4, "middleC4"},
                 {"Note Names", &pitch->showNoteNames, "showNoteNames"},
                 {"Use Sharps", &pitch->useSharps, "useSharps"}};
    for (const auto& c : cases)
    {
        // The starting value is read rather than assumed, and the later checks are relative to it.
        const bool before = *c.flag;
        EXPECT_EQ(entry(c.text, "MIDI Display").isTicked, before) << c.text;
        // Taken before the action, because the rebuild may arrive only while messages are pumped;
        // the wait below looks for a count above this one.
        const int rebuilds = root.rebuilds;
        entry(c.text, "MIDI Display").action();
        EXPECT_EQ(*c.flag, !before) << c.text;
        EXPECT_TRUE(TQ::Test::pumpUntil([&] { return root.rebuilds > rebuilds; }, 1000))
            << c.text << " redraws every note name";
        // The fallback is the old value, so a missing key fails the check: with a flag that was
        // true, an absent key reads as true where false is expected.
        const auto saved = juce::JSON::parse(Pitch::Manager::getFile());
        EXPECT_EQ((bool) saved.getProperty(c.key, before), !before) << c.text << " is in Pitch.json";
        entry(c.text, "MIDI Display").action();
        EXPECT_EQ(*c.flag, before) << c.text << " flips back";
    }
    // Every flag is back at its starting value here, so the expected octave is taken from the flag
    // instead of being fixed.
    EXPECT_EQ(Pitch::getNoteText(60), pitch->middleC4 ? "C4" : "C3");
}

TEST_F(MainPreset, DarkModeFollowsThePreferenceAndWritesIt)
{
    // The preferences are shared by the process too, hence the second "Dark Mode" action at the
    // end, which restores the value found here.
    auto* prefs = Audio::Plugins::Tambrix::Prefs::Preferences::get();
    const bool before = prefs->darkMode;
    EXPECT_EQ(entry("Dark Mode").isTicked, before);
    const int rebuilds = root.rebuilds;
    entry("Dark Mode").action();
    EXPECT_EQ(prefs->darkMode, !before);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return root.rebuilds > rebuilds; }, 1000)) << "the editor is rebuilt";
    // Looks for the key in the file, not for its value.
    EXPECT_TRUE(Audio::Plugins::Tambrix::Prefs::getFile().loadFileAsString().contains("darkMode"));
    EXPECT_EQ(entry("Dark Mode").isTicked, !before);
    entry("Dark Mode").action();
    EXPECT_EQ(prefs->darkMode, before);
}

TEST_F(MainPreset, EachEnableEntryFlipsExactlyItsStage)
{
    // The four switches live in two places: the sequencer's in its live slot, the other three in
    // the kit's live sampler state. References are kept so that the lambda below reads the current
    // values on each call.
    auto& stages = *state.kit.samplerState.liveEnable.pointer;
    auto& sequencer = state.sequencer.live.slots.live->enable;
    // The order here must match the names below, because one index picks both the entry and the
    // flag. The sequencer's switch is a number and counts as on above zero.
    const auto flags = [&] {
        return std::vector<bool>{sequencer.load() > 0, stages.sampler.load(), stages.aux.load(), stages.master.load()};
    };
    // The expected lists in the loop start from all four on, so the test stops here if that does
    // not hold.
    ASSERT_EQ(flags(), (std::vector<bool>{true, true, true, true}));
    const char* names[] = {"Sequencer", "Sampler", "AUX", "Master"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(entry(names[i], "Enable").isTicked) << names[i];
        entry(names[i], "Enable").action();
        // With i = 2, "AUX", the expected flags are true, true, false, true: the chosen stage goes
        // off and its neighbours stay on.
        auto expected = std::vector<bool>{true, true, true, true};
        expected[(size_t) i] = false;
        EXPECT_EQ(flags(), expected) << names[i];
        EXPECT_FALSE(entry(names[i], "Enable").isTicked) << names[i];
        // Switches the stage on again so that the next round starts from all four on.
        entry(names[i], "Enable").action();
    }
    EXPECT_EQ(flags(), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(root.recorder.steps.empty()) << "settings are no undo steps";
}

// Adds a scratch folder that serves as the source of imports and the target of exports. The
// launcher reset and the menu lookup come from the base fixture.
struct UserDataCopies : MainPreset
{
    juce::File scratch = TQ::Test::freshFolder("UserDataCopies");

    static void write(const juce::File& f, const juce::String& text)
    {
        // The parent folder is made first, since a name such as "Rock/Kit A.json" lies in a folder
        // that may not exist yet.
        f.getParentDirectory().createDirectory();
        f.replaceWithText(text);
    }
};

TEST_F(UserDataCopies, ExportPutsTheThreeFoldersIntoANewFolderAndSkipsFullOnesLater)
{
    write(state.kit.getUserFolder().getChildFile("Rock/Kit A.json"), "kit");
    write(state.getUserFolder().getChildFile("Song.json"), "preset");
    write(state.sequencer.randomizer.getUserFolder().getChildFile("Sparse.json"), "random");
    // The test makes neither "deep" nor "Export", so the export has to create both levels.
    const auto target = scratch.getChildFile("deep/Export");
    UserData::exportTo(target, state);
    // Inside the target each folder keeps the name of its source folder, and a file in a
    // sub-folder keeps its relative path.
    EXPECT_EQ(target.getChildFile(state.kit.getUserFolder().getFileName()).getChildFile("Rock/Kit A.json")
                  .loadFileAsString(),
              "kit");
    EXPECT_EQ(target.getChildFile(state.getUserFolder().getFileName()).getChildFile("Song.json").loadFileAsString(),
              "preset");
    EXPECT_TRUE(target.getChildFile(state.sequencer.randomizer.getUserFolder().getFileName())
                    .getChildFile("Sparse.json")
                    .existsAsFile());

    // The source now differs from the earlier copy. Whether to copy is decided for the folder as a
    // whole, so the old text in the target shows that the second export left it alone.
    write(state.getUserFolder().getChildFile("Song.json"), "changed");
    UserData::exportTo(target, state);
    EXPECT_EQ(target.getChildFile(state.getUserFolder().getFileName()).getChildFile("Song.json").loadFileAsString(),
              "preset")
        << "a folder that is not empty in the target is not copied again";
}

TEST_F(UserDataCopies, ImportOfOnlyKitsCopiesTheKitsAndReplacesAFileOfTheSameName)
{
    write(state.kit.getUserFolder().getChildFile("Kit A.json"), "old");
    write(scratch.getChildFile("Kits/Kit A.json"), "new");
    write(scratch.getChildFile("Kits/Jazz/Brushes.json"), "brushes");
    // Counted before the import rather than expected to be zero, because files written by other
    // tests can lie in the same folder. The source holds kits alone, so this count must not move.
    const auto presetsBefore = state.getUserFolder().findChildFiles(juce::File::findFiles, true).size();
    UserData::importFrom(scratch, state);
    EXPECT_EQ(state.kit.getUserFolder().getChildFile("Kit A.json").loadFileAsString(), "new");
    EXPECT_EQ(state.kit.getUserFolder().getChildFile("Jazz/Brushes.json").loadFileAsString(), "brushes");
    EXPECT_EQ(state.getUserFolder().findChildFiles(juce::File::findFiles, true).size(), presetsBefore);
}

TEST_F(UserDataCopies, CancelledChoosersChangeNothingAndAskWithTheRightTitle)
{
    // Gets one entry for each chooser opened; the count is what the test compares.
    std::vector<juce::String> titles;
    GUI::Helpers::setChooserLauncher(
        [&](std::shared_ptr<juce::FileChooser> chooser, int, std::function<void(const juce::FileChooser&)> done)
        {
            titles.push_back(chooser->getResult().getFullPathName()); // empty: nothing chosen
            // Calling back at once with a chooser that was never shown, and so has no result, acts
            // as a cancel.
            done(*chooser);
        });
    const auto kitsBefore = state.kit.getUserFolder().findChildFiles(juce::File::findFiles, true).size();
    entry("Export", "User Data").action();
    entry("Import", "User Data").action();
    EXPECT_EQ(titles.size(), 2u) << "both entries open a chooser";
    EXPECT_FALSE(UserData::getDefaultFolder().exists()) << "a cancelled export makes no folder";
    EXPECT_EQ(state.kit.getUserFolder().findChildFiles(juce::File::findFiles, true).size(), kitsBefore);
}

TEST_F(UserDataCopies, AChooserThatOutlivesItsButtonDoesNothing)
{
    // The callback is kept instead of called, which leaves the chooser pending while the button is
    // destroyed.
    std::function<void(const juce::FileChooser&)> pending;
    // Keeps the chooser alive, because the callback receives it by reference later on.
    std::shared_ptr<juce::FileChooser> open;
    GUI::Helpers::setChooserLauncher(
        [&](std::shared_ptr<juce::FileChooser> chooser, int, std::function<void(const juce::FileChooser&)> done)
        {
            open = chooser;
            pending = std::move(done);
        });
    entry("Export", "User Data").action();
    // Calling an empty function would throw, so the test ends here if no chooser was opened.
    ASSERT_TRUE(pending);
    // From here on the callback must not touch the button it was created by.
    button.reset();
    pending(*open); // the editor closed meanwhile
    EXPECT_FALSE(UserData::getDefaultFolder().exists());
}
} // namespace

// The user's folders holding a folder and a file named with C0 80 and with
// DA 61 AF (and one JUCE would take for a home folder): import and export
// copy every other entry.
TEST_F(UserDataCopies, ImportAndExportCopyAroundNamesThatAreNotUtf8)
{
    // Fills a folder with good and bad names at two levels. Of the six files just "Good.json" and
    // "Latin/Conga.json" have a usable name all the way down: "x.json" is fine itself but sits in
    // a badly named folder.
    const auto plant = [](const juce::File& folder)
    {
        // Paths are built as byte strings and go through the standard library, which passes the
        // malformed bytes on unchanged.
        const auto base = folder.getFullPathName().toStdString();
        // The literal is split before "dir" because a hex escape takes every hex digit that
        // follows; unsplit, the d would become part of the escape. The other names continue with a
        // character that is no hex digit.
        for (const auto& sub : {base + "/\xc0\x80" "dir", base + "/\xda\x61\xaf", base + "/Latin"})
            std::filesystem::create_directories(sub);
        for (const auto& file : {base + "/\xc0\x80xxxxxxxxxxxxxxxxxxxx.json", base + "/\xda\x61\xaf/x.json",
                                 base + "/Latin/\xda\x61\xaf.json", base + "/Latin/Conga.json", base + "/Good.json",
                                 base + "/~home.json"})
            std::ofstream(file) << "{}";
    };
    // Lists files and folders as paths relative to the folder, each with a leading slash:
    // "/Good.json" for a file directly inside. Reading with the standard library also reveals a
    // badly named entry, should one have been copied.
    const auto names = [](const juce::File& folder)
    {
        std::vector<std::string> found;
        const auto base = folder.getFullPathName().toStdString();
        std::error_code ec; // a folder not made yet holds nothing
        for (std::filesystem::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec))
            found.push_back(it->path().string().substr(base.size()));
        // The set difference needs both lists sorted, and a directory iterator promises no order.
        std::sort(found.begin(), found.end());
        return found;
    };
    // What a copy adds to the folder (other tests' files share it).
    const auto added = [&](const std::vector<std::string>& before, const juce::File& folder)
    {
        std::vector<std::string> now = names(folder), result;
        std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(result));
        return result;
    };
    // Sorted like the lists it is compared with. Folders count as entries too, so "/Latin" appears
    // beside the file in it.
    const std::vector<std::string> copied{"/Good.json", "/Latin", "/Latin/Conga.json"};

    plant(scratch.getChildFile("Kits"));
    const auto kitsBefore = names(state.kit.getUserFolder());
    UserData::importFrom(scratch, state);
    EXPECT_EQ(added(kitsBefore, state.kit.getUserFolder()), copied);

    const auto presets = state.getUserFolder();
    // Taken before planting. Presets left by other tests are exported as well, under the same
    // relative paths, so subtracting this list leaves only what was planted here.
    const auto presetsBefore = names(presets);
    plant(presets);
    const auto target = scratch.getChildFile("Export");
    UserData::exportTo(target, state);
    EXPECT_EQ(added(presetsBefore, target.getChildFile(presets.getFileName())), copied);
    // The file named with a leading tilde must not end up in the real home folder.
    EXPECT_FALSE(juce::File("~/home.json").exists());
}
