// The pattern actions and the selection that follows them, the bar-click
// dispatch, both menus, the clipboards two editors share, and the MIDI export
// read back from its file.

#include "ActionsFixture.h"

#include "foundation/files/Folders.h"
#include "gui/helpers/Helpers.h"

namespace
{
using namespace ActionsTest;

// Each test gets its own editor. Actions go through the helpers, while set-up writes straight into
// the state and then calls record(), so the step under test is counted from a known history.
class PatternActions : public ::testing::Test
{
protected:
    // The clipboard outlives a single test, so a pattern copied earlier would otherwise still be
    // there for the test that pastes with nothing copied.
    void SetUp() override { Patterns::getClipboard() = nullptr; }

    // n patterns in all, pattern i marked by its first lane's first note
    // (50 + i), and the history's step before the action.
    void makePatterns(int n)
    {
        // New patterns are appended directly on the list, not through PatternHelpers, so the
        // single step made by record() covers the whole set-up.
        while (e.patterns().size() < n)
            e.patterns().insertPattern(e.patterns().size());
        for (int i = 0; i < n; ++i)
            e.container(i).lanes[0]->pulses[0]->steps[0].event.noteNum = 50 + i;
        record();
    }
    // Puts one step into the history. Call it after direct edits and before expectStep, whose undo
    // has to land on the edited state.
    void record()
    {
        e.undo.beginTransaction();
        e.undo.markChanged();
        e.undo.endTransaction("Set up");
    }
    // Tells which pattern now sits at index i. After an insert at index 1, for example, mark(2) ==
    // 51 means that the former pattern 1 has moved up by one.
    int mark(int i) { return e.container(i).lanes[0]->pulses[0]->steps[0].event.noteNum; }
    TQ::Sequencer::LiveSlots& live() { return *e.patterns().live; }

    // Runs the action, lets it run, and checks its step and its undo.
    void expectStep(const char* name, const std::function<void()>& act, const std::function<void()>& check)
    {
        // Both are taken before the action: the text is what undo has to restore, and the count
        // shows that exactly one step was added.
        const auto before = e.json();
        const int steps = e.steps();
        act();
        // The message loop has to run before the check, because the action's effects need not be
        // complete when act() returns.
        settle();
        check();
        // A fatal check, so that the undo below is not run when the expected step is missing; it
        // would then take back the set-up instead.
        ASSERT_EQ(e.steps(), steps + 1);
        EXPECT_EQ(e.lastStep(), name);
        EXPECT_GT(e.root.updates, 0) << "the editor is told after the step";
        e.undo.undo();
        EXPECT_TRUE(sameJson(e.json(), before));
    }
    // Compares the step count as well as the state, so it catches both a step that changes nothing
    // and a change that leaves no step.
    void expectNoStep(const std::function<void()>& act)
    {
        const auto before = e.json();
        const int steps = e.steps();
        act();
        settle();
        EXPECT_EQ(e.steps(), steps);
        EXPECT_TRUE(sameJson(e.json(), before));
    }

    Editor e;
};

TEST_F(PatternActions, InsertPutsANewPatternAfterTheIndex)
{
    makePatterns(2);
    // With A and B in the list, the new pattern lands at index 1 and is named C. The old pattern
    // 1, marked 51, moves to index 2.
    expectStep("Insert Pattern", [&] { PatternHelpers::insert(e.patterns(), 0, e.view.get()); },
               [&] {
                   ASSERT_EQ(e.patterns().size(), 3);
                   EXPECT_EQ(e.patterns().patterns[1]->name, "C");
                   EXPECT_EQ(e.container(1).lanes.size(), 3u);
                   EXPECT_EQ(mark(2), 51);
               });
}

TEST_F(PatternActions, TheTwentyEighthPatternIsRefusedInsideItsStep)
{
    // The list is full at 27. Insert and duplicate both leave the size alone but still record
    // their step, so expectStep is the right check here rather than expectNoStep.
    makePatterns(27);
    expectStep("Insert Pattern", [&] { PatternHelpers::insert(e.patterns(), 3, e.view.get()); },
               [&] { EXPECT_EQ(e.patterns().size(), 27); });
    expectStep("Duplicate Pattern", [&] { PatternHelpers::duplicate(e.patterns(), 3, e.view.get()); },
               [&] { EXPECT_EQ(e.patterns().size(), 27); });
}

TEST_F(PatternActions, DuplicatingPatternZeroWhileThreeIsSelectedKeepsThatPatternSelected)
{
    makePatterns(5);
    e.patterns().patterns[0]->name = "Verse";
    record();
    // The selection is set directly on the live slot, as if pattern 3 were the current one. No
    // request is pending at this point.
    live().current.exchange(3);
    expectStep("Duplicate Pattern", [&] { PatternHelpers::duplicate(e.patterns(), 0, e.view.get()); },
               [&] {
                   ASSERT_EQ(e.patterns().size(), 6);
                   EXPECT_EQ(e.patterns().patterns[1]->name, "Verse");
                   EXPECT_EQ(mark(1), 50);
                   EXPECT_EQ(mark(4), 53);
                   // The copy of pattern 0 goes in at index 1 and pushes the selected pattern,
                   // marked 53, from 3 to 4. The selection follows by requesting index 4.
                   EXPECT_EQ(live().requested.load(), 4);
               });
}

TEST_F(PatternActions, DuplicateAfterTheSelectionLeavesIt)
{
    makePatterns(3);
    live().current.exchange(0);
    PatternHelpers::duplicate(e.patterns(), 1, e.view.get());
    settle();
    // The copy lands at index 2, behind the selected pattern 0, so no index needs correcting and
    // the request stays at -1, which means none.
    EXPECT_EQ(live().requested.load(), -1);
    EXPECT_EQ(mark(2), 51);
}

TEST_F(PatternActions, PasteReplacesNameAndContent)
{
    makePatterns(2);
    e.patterns().patterns[1]->name = "Fill";
    // The 3/4 bar gives pattern 1 a content that differs from pattern 0 in more than its marker,
    // so a paste that carried over only the name or the notes would show.
    e.container(1).time.bars = {Bar{3, 4}};
    record();
    PatternHelpers::copy(e.patterns(), 1);
    expectStep("Paste Pattern", [&] { PatternHelpers::paste(e.patterns(), 0, e.view.get()); },
               [&] {
                   EXPECT_EQ(e.patterns().patterns[0]->name, "Fill");
                   EXPECT_EQ(mark(0), 51);
                   EXPECT_EQ(e.container(0).time.bars, (Bars{Bar{3, 4}}));
               });
}

TEST_F(PatternActions, PasteWithAnEmptyClipboardRecordsNothing)
{
    makePatterns(2);
    // SetUp has emptied the clipboard. Unlike an insert into a full list, this paste has to stop
    // before it opens a step.
    expectNoStep([&] { PatternHelpers::paste(e.patterns(), 0, e.view.get()); });
}

TEST_F(PatternActions, DeletingTheSelectedPatternSelectsTheOneBefore)
{
    makePatterns(3);
    live().current.exchange(2);
    expectStep("Delete Pattern", [&] { PatternHelpers::deletePattern(e.patterns(), 2, e.view.get()); },
               [&] {
                   ASSERT_EQ(e.patterns().size(), 2);
                   // Index 2 no longer exists after the delete, so the selection moves to 2 - 1 =
                   // 1.
                   EXPECT_EQ(live().requested.load(), 1);
               });
}

TEST_F(PatternActions, DeletingPatternZeroWhileSelectedKeepsIndexZero)
{
    makePatterns(3);
    live().current.exchange(0);
    PatternHelpers::deletePattern(e.patterns(), 0, e.view.get());
    settle();
    // No pattern comes before index 0, so the next one, marked 51, slides into its place. The
    // current index is already right and nothing is requested.
    EXPECT_EQ(mark(0), 51);
    EXPECT_EQ(live().requested.load(), -1);
    EXPECT_EQ(live().current.load(), 0);
}

TEST_F(PatternActions, DeletingBeforeTheSelectionFollowsIt)
{
    makePatterns(4);
    live().current.exchange(3);
    live().requested.exchange(2); // a pending request counts
    PatternHelpers::deletePattern(e.patterns(), 0, e.view.get());
    settle();
    // The pending request for 2 takes precedence over the current index 3. Removing pattern 0
    // shifts it to 2 - 1 = 1; counting from the current index would give 2.
    EXPECT_EQ(live().requested.load(), 1);
}

TEST_F(PatternActions, TheOnlyPatternIsNotDeletedButTheStepIsRecorded)
{
    makePatterns(1);
    // The list keeps at least one pattern. The refusal happens inside the step, so the history
    // still grows by one.
    expectStep("Delete Pattern", [&] { PatternHelpers::deletePattern(e.patterns(), 0, e.view.get()); },
               [&] { EXPECT_EQ(e.patterns().size(), 1); });
}

// The bar header's mouse-down: right button, Shift, then the brush.
TEST_F(PatternActions, BarClickDispatch)
{
    // Bar 0 is 3/4, while the clipboard is preset to 2/4 in the loop, so a copy can be told from a
    // clipboard that was left alone.
    shape(e.container(), Bars{Bar{3, 4}, Bar{}});
    record();
    // One click and its expected outcome: whether a menu opens, which step is recorded, and
    // whether bar 0 ends up on the clipboard.
    struct Row
    {
        juce::ModifierKeys mods;
        int brush;
        bool menu;
        const char* step; // null: none
        bool copies;
    };
    const auto right = juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier);
    const auto shift = juce::ModifierKeys(juce::ModifierKeys::shiftModifier);
    const auto shiftRight =
        juce::ModifierKeys(juce::ModifierKeys::shiftModifier | juce::ModifierKeys::rightButtonModifier);
    // The rows fix the precedence. The right button opens the menu even with Shift held and brush
    // 4; Shift clears whatever the brush is; only then does the brush count, with 3 copying, 4
    // pasting, and 0 and 9 doing nothing.
    const std::vector<Row> rows{
        {right, 0, true, nullptr, false},       {shiftRight, 4, true, nullptr, false},
        {shift, 0, false, "Clear Bar", false},  {shift, 3, false, "Clear Bar", false},
        {{}, 4, false, "Paste Bar", false},     {{}, 3, false, nullptr, true},
        {{}, 0, false, nullptr, false},         {{}, 9, false, nullptr, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "mods " << row.mods.getRawFlags() << " brush " << row.brush);
        auto* clipboard = BarClipboard::getInstance();
        // Preset again for each row, because the clipboard is one shared instance and the copy row
        // changes it.
        clipboard->bar = {{"num", 2}, {"denum", 4}};
        clipboard->lanes.clear();
        const int steps = e.steps();
        int shown = 0;
        // The shower stands in for showing a real menu. It counts the call and answers 0 at once,
        // which is JUCE's result for a menu dismissed without a choice.
        TQ::GUI::DropDownMenu::Helpers::setShower(
            [&](juce::PopupMenu, juce::PopupMenu::Options, std::function<void(int)> done) {
                ++shown;
                done(0);
            });
        // A new holder for each row, since a holder remembers whether its menu is open and that
        // changes what a right click does.
        TQ::GUI::DropDownMenu::Holder holder(*e.view);
        BarHelpers::handleBarClick(row.mods, e.ref(), 0, row.brush, e.view.get(), holder);
        // The shower captures the local `shown` by reference, so it has to be removed before the
        // variable goes out of scope.
        TQ::GUI::DropDownMenu::Helpers::setShower({});
        settle();
        EXPECT_EQ(shown, row.menu ? 1 : 0);
        EXPECT_EQ(e.steps(), steps + (row.step ? 1 : 0));
        if (row.step)
            EXPECT_EQ(e.lastStep(), row.step);
        EXPECT_EQ(clipboard->bar == nlohmann::json({{"num", 3}, {"denum", 4}}), row.copies);
        // Takes back the row's step, after which the bars are set again, so that each row starts
        // from the same 3/4 bar and default bar.
        if (row.step)
            e.undo.undo();
        shape(e.container(), Bars{Bar{3, 4}, Bar{}});
    }
}

TEST_F(PatternActions, ASecondRightClickWhileTheMenuIsOpenClosesIt)
{
    int shown = 0;
    // Keeps the menu's answer without giving it, so the holder goes on treating the menu as open
    // between the two clicks.
    std::function<void(int)> pending;
    TQ::GUI::DropDownMenu::Helpers::setShower([&](juce::PopupMenu, juce::PopupMenu::Options, std::function<void(int)> done) {
        ++shown;
        pending = std::move(done);
    });
    TQ::GUI::DropDownMenu::Holder holder(*e.view);
    const auto right = juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier);
    BarHelpers::handleBarClick(right, e.ref(), 0, 0, e.view.get(), holder);
    EXPECT_TRUE(holder.isShowing);
    // The second click acts as a toggle: it closes the open menu and shows no new one, so the
    // count stays at 1.
    BarHelpers::handleBarClick(right, e.ref(), 0, 0, e.view.get(), holder);
    EXPECT_FALSE(holder.isShowing);
    EXPECT_EQ(shown, 1);
    TQ::GUI::DropDownMenu::Helpers::setShower({});
}

// The export dialog: where it starts, its flags, and a cancel that writes
// nothing.
TEST_F(PatternActions, ExportOpensASaveDialogInTheCreatedMidiFolder)
{
    std::vector<int> flags;
    std::vector<std::function<void(const juce::FileChooser&)>> pending;
    // Holds on to the choosers so that the one passed to the callback below is still alive after
    // the action has returned.
    std::vector<std::shared_ptr<juce::FileChooser>> choosers;
    // The launcher records the request instead of opening a native dialog, which would block the
    // test run.
    TQ::GUI::Helpers::setChooserLauncher(
        [&](std::shared_ptr<juce::FileChooser> chooser, int f, std::function<void(const juce::FileChooser&)> done) {
            choosers.push_back(chooser);
            flags.push_back(f);
            pending.push_back(std::move(done));
        });
    const auto menu = PatternHelpers::getPopup(e.patterns(), 0, e.view.get(), {});
    juce::PopupMenu::MenuItemIterator it(menu);
    // The export is the first item in the menu. Its action is called directly, as a choice in the
    // shown menu would do.
    ASSERT_TRUE(it.next());
    it.getItem().action();
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(flags[0], juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                            | juce::FileBrowserComponent::useTreeView
                            | juce::FileBrowserComponent::warnAboutOverwriting);
    // The folder has to exist once the dialog is asked for, before a file has been chosen.
    EXPECT_TRUE(PatternHelpers::getMidiFolder().isDirectory());
    // This chooser was never launched, so it holds no result, and the callback sees the same thing
    // as after a cancel.
    pending[0](*choosers[0]); // cancelled: no result
    EXPECT_EQ(PatternHelpers::getMidiFolder().getNumberOfChildFiles(juce::File::findFiles), 0);
    TQ::GUI::Helpers::setChooserLauncher({});
}

struct Item
{
    juce::String text, hint;
};

// Lists the texts and shortcut hints in menu order. It also checks on the way that each entry is
// enabled and unticked, so both menu tests cover that.
std::vector<Item> itemsOf(const juce::PopupMenu& menu)
{
    std::vector<Item> items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        EXPECT_TRUE(item.isEnabled) << item.text;
        EXPECT_FALSE(item.isTicked) << item.text;
        items.push_back({item.text, item.shortcutKeyDescription});
    }
    return items;
}

// Finds the first item with this exact text, or null if there is none. The pointer leads into
// `menu`, so the menu has to outlive its use.
const juce::PopupMenu::Item* find(const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (it.getItem().text == text)
            return &it.getItem();
    return nullptr;
}

TEST_F(PatternActions, BarMenuItemsRunTheirActions)
{
    shape(e.container(), Bars{Bar{3, 4}, Bar{}});
    record();
    // The menu is built once, and its actions are then run one after another while the bars change
    // beneath it. They all refer to bar 0, which exists throughout.
    const auto menu = BarHelpers::getBarPopup(e.ref(), 0, e.view.get());
    const auto items = itemsOf(menu);
    const std::vector<std::pair<const char*, const char*>> expected{
        {"Copy", "C"}, {"Paste", "V"},        {"Clear", "Shift"}, {"Duplicate", ""},
        {"Delete", ""}, {"Insert Here", ""}, {"Append", ""}};
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ(items[i].text, expected[i].first);
        EXPECT_EQ(items[i].hint, expected[i].second);
    }
    // The number of bars goes from 2 to 3 with Duplicate, back to 2 with Delete, then to 3 and 4
    // with the two inserts. Clear leaves it at 4.
    const std::vector<std::pair<const char*, const char*>> runs{
        {"Duplicate", "Duplicate Bar"}, {"Delete", "Delete Bar"}, {"Insert Here", "Insert Bar"},
        {"Append", "Add Bar"},          {"Clear", "Clear Bar"}};
    for (const auto& [text, step] : runs)
    {
        find(menu, text)->action();
        settle();
        EXPECT_EQ(e.lastStep(), step);
    }
    const int steps = e.steps();
    find(menu, "Copy")->action();
    find(menu, "Paste")->action();
    settle();
    // Copy and Paste together add a single step, since copying changes no pattern and records
    // nothing.
    EXPECT_EQ(e.steps(), steps + 1);
    EXPECT_EQ(e.lastStep(), "Paste Bar");
}

TEST_F(PatternActions, PatternMenuItemsRunTheirActions)
{
    makePatterns(2);
    int renamed = 0;
    // Renaming is left to the caller: the menu item only runs the callback it was given, here a
    // counter.
    const auto menu = PatternHelpers::getPopup(e.patterns(), 1, e.view.get(), [&] { ++renamed; });
    const auto items = itemsOf(menu);
    const std::vector<std::pair<const char*, const char*>> expected{
        {"Export MIDI", "Shift + DRAG"}, {"", ""},        {"Rename", ""}, {"Copy", "C"},
        {"Paste", "V"},                  {"Insert", ""}, {"Delete", ""}, {"Duplicate", ""}};
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ(items[i].text, expected[i].first);
        EXPECT_EQ(items[i].hint, expected[i].second);
    }
    find(menu, "Rename")->action();
    EXPECT_EQ(renamed, 1);
    find(menu, "Copy")->action();
    EXPECT_EQ(Patterns::getClipboard()["name"], "B");
    // Delete comes last. Paste keeps the two patterns, Insert and Duplicate make four, so there
    // are patterns to spare when it runs.
    for (const auto& [text, step] : std::vector<std::pair<const char*, const char*>>{
             {"Paste", "Paste Pattern"}, {"Insert", "Insert Pattern"}, {"Duplicate", "Duplicate Pattern"},
             {"Delete", "Delete Pattern"}})
    {
        find(menu, text)->action();
        settle();
        EXPECT_EQ(e.lastStep(), step);
    }
}

// The clipboards belong to the process: a bar or pattern copied in one editor
// pastes into another.
TEST(Clipboards, AreSharedByTwoEditors)
{
    Editor a;
    Editor b;
    shape(a.container(), Bars{Bar{7, 8}});
    a.patterns().patterns[0]->name = "Source";
    TQ::GUI::DropDownMenu::Holder holder(*a.view);
    // Without modifiers, brush 3 copies the bar, so this fills the shared bar clipboard the way a
    // click in the first editor does.
    BarHelpers::handleBarClick({}, a.ref(), 0, 3, a.view.get(), holder);
    PatternHelpers::copy(a.patterns(), 0);

    BarHelpers::pasteBar(b.ref(), 0, b.view.get());
    settle();
    EXPECT_EQ(b.container().time.bars, (Bars{Bar{7, 8}}));
    EXPECT_EQ(marks(*b.container().lanes[2])[6], 96);
    // The second editor gets another pattern to paste over, so its first one, which has just
    // received the bar, is left alone.
    b.patterns().insertPattern(1);
    PatternHelpers::paste(b.patterns(), 1, b.view.get());
    settle();
    EXPECT_EQ(b.patterns().patterns[1]->name, "Source");
    EXPECT_EQ(b.lastStep(), "Paste Pattern");
}

// Gives each test its own folder path. The folder is not created here: tests that export straight
// into it rely on writeMidiFile to make it.
class MidiExportFile : public PatternActions
{
protected:
    // The random suffix keeps test runs at the same time on one machine out of each other's files.
    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getChildFile("midi-export-" + juce::String(juce::Random::getSystemRandom().nextInt()));
    void TearDown() override { folder.deleteRecursively(); }

    juce::MemoryBlock exportTo(const juce::File& file)
    {
        // A non-fatal check, because a fatal one cannot be used in a function that returns a
        // value. If the write fails and there is no file, the block comes back empty.
        EXPECT_TRUE(PatternHelpers::writeMidiFile(e.ref(), file));
        juce::MemoryBlock bytes;
        file.loadFileAsData(bytes);
        return bytes;
    }
};

TEST_F(MidiExportFile, ReadsBackAsFormatOneWith960TicksAndTheTrackName)
{
    e.patterns().patterns[0]->name = "Groove";
    auto& steps = e.container().lanes[0]->pulses[0]->steps;
    // One enabled step is what the count of one note-on at the end relies on.
    steps[0].enabled = true;
    const auto bytes = exportTo(folder.getChildFile("a.mid"));
    // A MIDI header chunk takes 14 bytes: a four byte tag, a four byte length and six bytes of
    // data. This check also makes the reads at 8 and 9 valid.
    ASSERT_GT(bytes.getSize(), 14u);
    const auto* b = static_cast<const juce::uint8*>(bytes.getData());
    EXPECT_EQ(juce::String::fromUTF8(reinterpret_cast<const char*>(b), 4), "MThd");
    // MIDI stores numbers with the high byte first, so bytes 0 and 1 give 0 * 256 + 1 = 1.
    EXPECT_EQ(b[8] * 256 + b[9], 1); // format 1

    juce::MidiFile midi;
    // With false the stream reads from `bytes` without copying, so the block has to stay alive
    // while the file is parsed.
    juce::MemoryInputStream in(bytes, false);
    ASSERT_TRUE(midi.readFrom(in));
    // A positive time format is the number of ticks per quarter note.
    EXPECT_EQ(midi.getTimeFormat(), 960);
    bool named = false;
    int notes = 0;
    // The name and the notes are searched for over all tracks, so the test does not depend on
    // which track carries them.
    for (int t = 0; t < midi.getNumTracks(); ++t)
        for (const auto* event : *midi.getTrack(t))
        {
            named |= event->message.isTrackNameEvent() && event->message.getTextFromTextMetaEvent() == "Groove";
            notes += event->message.isNoteOn() ? 1 : 0;
        }
    EXPECT_TRUE(named);
    EXPECT_EQ(notes, 1);
}

TEST_F(MidiExportFile, OverALongerFileLeavesOnlyTheNewData)
{
    const auto fresh = exportTo(folder.getChildFile("fresh.mid"));
    const auto file = folder.getChildFile("old.mid");
    // The old file is far longer than the export. Writing over it without cutting it off would
    // leave a tail of zeros, and the comparison with the fresh export would fail.
    juce::MemoryBlock junk(100000, true);
    ASSERT_TRUE(file.replaceWithData(junk.getData(), junk.getSize()));
    EXPECT_EQ(exportTo(file), fresh);
}

TEST_F(MidiExportFile, AFailedWriteLeavesTheOldFileWhole)
{
    const auto file = folder.getChildFile("keep.mid");
    ASSERT_TRUE(folder.createDirectory());
    ASSERT_TRUE(file.replaceWithText("old bytes"));
    // Replaces the writer with one that puts out some data and then reports failure, as a write
    // that breaks off halfway would.
    e.patterns().createMidiFile = [](int, juce::String, juce::OutputStream& out) {
        out.writeString("half");
        return false;
    };
    EXPECT_FALSE(PatternHelpers::writeMidiFile(e.ref(), file));
    EXPECT_EQ(file.loadFileAsString(), "old bytes");
    // Counted first without hidden files and then with them, because a temporary file may be
    // hidden and would slip past the first count.
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles), 1);
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1) << "no temporary left";
}

TEST_F(MidiExportFile, IntoAnUnwritableFolderFails)
{
    // A folder path below a plain file cannot be made (also for root).
    const auto blocker = folder.getChildFile("plain");
    ASSERT_TRUE(folder.createDirectory());
    ASSERT_TRUE(blocker.replaceWithText("x"));
    // Making the folder `sub` fails because its parent is a file. The failure has to come back as
    // false, with the blocking file unchanged.
    EXPECT_FALSE(PatternHelpers::writeMidiFile(e.ref(), blocker.getChildFile("sub/x.mid")));
    EXPECT_EQ(blocker.loadFileAsString(), "x");
}

TEST_F(MidiExportFile, APatternThatLeftTheListWritesNothing)
{
    makePatterns(2);
    // The reference is taken while the pattern is still in the list and used after it has been
    // erased. The export has to notice this before it creates a file.
    const PatternRef second(e.patterns(), 1);
    e.patterns().patterns.erase(e.patterns().patterns.begin() + 1);
    const auto file = folder.getChildFile("gone.mid");
    EXPECT_FALSE(PatternHelpers::writeMidiFile(second, file));
    EXPECT_FALSE(file.exists());
}

TEST(MidiExport, StartsInTheMidiFilesFolderOfTheProductsDocuments)
{
    EXPECT_EQ(PatternHelpers::getMidiFolder(), TQ::Files::getDocumentsFolder().getChildFile("Midi Files"));
}
} // namespace
