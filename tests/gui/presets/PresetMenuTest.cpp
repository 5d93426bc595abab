/*
 * Checks the preset menu, its save and load dialogs, the arrow buttons and the button that shows
 * the preset's name, against a document kept in a real folder. Tests write JSON files there, run a
 * menu item's action or a step directly, then compare the document's number and name with the undo
 * steps recorded by the root. A menu reads the folder tree when it is built, while the stepping
 * tests call refreshPresetList after writing their files. File choosers and pop-up menus are
 * caught by replaceable functions, which the fixtures clear at the end.
 */
#include "gui/helpers/Helpers.h"
#include "gui/presets/PresetControls.h"
#include "gui/presets/PresetMenu.h"

#include "../ControlsSupport.h"
#include "plugin/PresetTestSupport.h"
#include "support/TestSupport.h"

#include "foundation/opensource/Licences.h"
#include "plugin/presets/PresetList.h"

#include "support/gui/MenuItems.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace TQ;
using TQ::Test::Log;

namespace
{
using TQ::Test::GUI::itemsOf;
using TQ::Test::GUI::textsOf;
// The order of members matters: preset is constructed from folder, so folder must come first.
struct PresetMenus : ::testing::Test
{
    TQ::Test::GUI::TestRoot root;
    Log& log = root.recorder.calls;
    TQ::Test::GUI::RecordingUndo& undo = root.recorder;
    juce::Component button;
    // Named after the running test, so tests with different names do not share files.
    juce::File folder = TQ::Test::freshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    TQ::Test::FolderDocument preset{folder};

    void SetUp() override
    {
        root.addAndMakeVisible(button);
        preset.getUserFolder().createDirectory();
    }
    // Tests install launchers that capture their own local variables, which are gone by now, so
    // the launcher must not stay installed.
    void TearDown() override { GUI::Helpers::setChooserLauncher({}); }

    juce::File user(const juce::String& name) { return preset.getUserFolder().getChildFile(name); }
};
} // namespace

TEST_F(PresetMenus, SubFoldersFirstThenTheirOwnFiles)
{
    // B is made before A, yet the menu lists A first, so the order is not that of creation. B
    // stays empty and is listed all the same.
    user("B").createDirectory();
    user("A").createDirectory();
    TQ::Test::writeDocument(user("A/inner.json"), TQ::Test::documentJson("1", 1));
    TQ::Test::writeDocument(user("x.json"), TQ::Test::documentJson("2", 2));
    // Gets no menu item, unlike the .json files, which are shown without their extension.
    user("y.txt").replaceWithText("not a preset");

    juce::PopupMenu menu;
    GUI::PresetControls::createPresetSubmenu(menu, preset, Presets::getListTree(preset, preset.getUserFolder()),
                                             &button);
    EXPECT_EQ(textsOf(menu), (std::vector<std::string>{"A", "B", "x"}));
    const auto items = itemsOf(menu);
    ASSERT_NE(items[0].subMenu, nullptr);
    EXPECT_EQ(textsOf(*items[0].subMenu), (std::vector<std::string>{"inner"}));

    // Choosing the item loads the file as one step.
    items[2].action();
    // The number comes from the file's contents and the name from its file name.
    EXPECT_EQ(preset.number, 2);
    EXPECT_EQ(preset.name, "x");
    EXPECT_EQ(undo.steps, (std::vector<std::string>{"Load Preset"}));
}

TEST_F(PresetMenus, TheLoadedDocumentAndItsFolderAreTicked)
{
    user("A").createDirectory();
    user("B").createDirectory();
    TQ::Test::writeDocument(user("A/inner.json"), TQ::Test::documentJson("1", 1));
    TQ::Test::writeDocument(user("B/other.json"), TQ::Test::documentJson("3", 3));
    TQ::Test::writeDocument(user("x.json"), TQ::Test::documentJson("2", 2));
    preset.refreshPresetList();
    // Builds a new menu on each call, because ticks are fixed when a menu is built and an older
    // menu would not show a later load.
    const auto menuNow = [&]
    {
        juce::PopupMenu menu;
        GUI::PresetControls::createPresetSubmenu(menu, preset, Presets::getListTree(preset, preset.getUserFolder()),
                                                 &button);
        return itemsOf(menu);
    };
    const auto ticks = [](const std::vector<juce::PopupMenu::Item>& items)
    {
        std::vector<bool> t;
        for (const auto& i : items)
            t.push_back(i.isTicked);
        return t;
    };

    // Nothing listed is loaded yet.
    EXPECT_EQ(ticks(menuNow()), (std::vector<bool>{false, false, false}));

    auto items = menuNow();
    ASSERT_NE(items[0].subMenu, nullptr);
    // The temporary vector lives until the end of the statement, so the action can be run from it.
    itemsOf(*items[0].subMenu)[0].action();
    items = menuNow();
    // Only inner was loaded, but the folder A that holds it is ticked too, so the way to the
    // loaded file can be seen from the top level.
    EXPECT_EQ(ticks(items), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(ticks(itemsOf(*items[0].subMenu)), (std::vector<bool>{true}));
    EXPECT_EQ(ticks(itemsOf(*items[1].subMenu)), (std::vector<bool>{false}));

    // Loading a file from the top level moves the tick there and takes it off folder A.
    items[2].action();
    EXPECT_EQ(ticks(menuNow()), (std::vector<bool>{false, false, true}));
}

TEST_F(PresetMenus, SaveToMenuOnlyWithADialogHolder)
{
    // Neither component is a dialog holder and they are not in the test root, so the search
    // upwards from lone finds none. lone is declared last and so leaves its parent before the
    // parent is destroyed.
    juce::Component bare, lone;
    bare.addAndMakeVisible(lone);
    const auto texts = textsOf(GUI::PresetControls::createPresetPopup(preset, &lone));
    // Without a holder there is no "Save To Menu" entry. Both headings stay even with no presets
    // listed under them.
    const std::vector<std::string> expected{"Init Preset", "Default Preset", "-", "Factory:", "-", "User:", "-",
                                            "Save to File", "Load from File", "Show Preset Dir",
                                            "Check For Updates", "Open Source Libs"};
    EXPECT_EQ(texts, expected);

    // The test root is the dialog holder of what lies in it.
    const auto items = itemsOf(GUI::PresetControls::createPresetPopup(preset, &button));
    auto save = std::find_if(items.begin(), items.end(), [](auto& i) { return i.text == "Save To Menu"; });
    // Stops the test before the end iterator could be dereferenced.
    ASSERT_NE(save, items.end());
    save->action();
    EXPECT_EQ(root.saveDialogs, 1);
    // The call by itself raises the count from 1 to 2, so it opens the save dialog and is more
    // than a lookup.
    GUI::PresetControls::getDialogHolder(preset, &button);
    EXPECT_EQ(root.saveDialogs, 2);
}

TEST_F(PresetMenus, OpenSourceLibsIsTickedWhileTheWindowIsOpen)
{
    // A shared instance that outlives this test, so the value left in isOpen is seen by whatever
    // runs later. The last action leaves it false.
    auto* view = OpenSource::ViewState::getInstance();
    // The order matters: the loop ends with isOpen true, which the action after it must turn to
    // false.
    for (bool open : {false, true})
    {
        view->isOpen = open;
        const auto items = itemsOf(GUI::PresetControls::createPresetPopup(preset, &button));
        EXPECT_EQ(items.back().isTicked, open);
    }
    itemsOf(GUI::PresetControls::createPresetPopup(preset, &button)).back().action();
    EXPECT_FALSE(view->isOpen);
}

TEST_F(PresetMenus, ArrowsWrapAndRecordOnlyAfterALoad)
{
    // With an empty list the step must return before it records anything.
    GUI::PresetControls::stepPreset(preset, &button, 1); // no files: nothing loads
    EXPECT_TRUE(undo.steps.empty());

    for (int i = 1; i <= 3; ++i)
        TQ::Test::writeDocument(user("p" + juce::String(i) + ".json"), TQ::Test::documentJson(juce::String(i), i));
    preset.refreshPresetList();
    // With three files and none of them loaded, going back starts at the end and gives p3. One
    // step on wraps to p1, and one back wraps to p3 again.
    GUI::PresetControls::stepPreset(preset, &button, -1); // unlisted: the last
    EXPECT_EQ(preset.number, 3);
    GUI::PresetControls::stepPreset(preset, &button, 1); // from the last: the first
    EXPECT_EQ(preset.number, 1);
    GUI::PresetControls::stepPreset(preset, &button, -1);
    EXPECT_EQ(preset.number, 3);
    // The step is named after the direction, not "Load Preset" as when a menu entry loads the
    // file.
    EXPECT_EQ(undo.steps, (std::vector<std::string>{"Prev Preset", "Next Preset", "Prev Preset"}));
}

TEST_F(PresetMenus, SavedAsMyLoadedBackAsMyDotPreset)
{
    preset.number = 42;
    // The name has two dots to show that the two directions differ: saving keeps the part before
    // the first dot, "My", while loading removes just the last extension and gives "My.Preset".
    const auto file = user("My.Preset.json");
    EXPECT_TRUE(GUI::PresetControls::saveChosen(preset, juce::URL(file)));
    EXPECT_EQ(preset.name, "My");
    ASSERT_TRUE(file.existsAsFile());

    // Cleared so that the 42 expected below can come only from the file.
    preset.number = 0;
    // The text ends with a zero byte.
    EXPECT_TRUE(GUI::PresetControls::loadChosen(preset, &button, juce::URL(file)));
    EXPECT_EQ(preset.number, 42);
    EXPECT_EQ(preset.name, "My.Preset");
    // Only the load is a step; the save before it recorded none.
    EXPECT_EQ(undo.steps, (std::vector<std::string>{"Load Preset"}));
    // An empty URL is what a cancelled chooser yields, and it counts as nothing saved.
    EXPECT_FALSE(GUI::PresetControls::saveChosen(preset, juce::URL()));
}

TEST_F(PresetMenus, ChoosersOpenInTheUserFolderAndACancelRecordsNothing)
{
    std::vector<int> flags;
    std::vector<std::function<void(const juce::FileChooser&)>> pending;
    std::vector<std::shared_ptr<juce::FileChooser>> open;
    // Keeps the shared pointer as well as the callback, because the callback later takes the
    // chooser by reference and it must still exist.
    GUI::Helpers::setChooserLauncher([&](std::shared_ptr<juce::FileChooser> chooser, int f, auto done) {
        open.push_back(chooser);
        flags.push_back(f);
        pending.push_back(std::move(done));
    });
    // Removed first, so that the folder found after the save dialog must have been made by it.
    preset.getUserFolder().deleteRecursively();
    GUI::PresetControls::savePresetDefaultDialog(preset, &button);
    EXPECT_TRUE(preset.getUserFolder().isDirectory()); // made before the chooser opens
    GUI::PresetControls::loadPresetDialog(preset, &button);
    // One value for each dialog in the order they were opened, save and then load.
    EXPECT_EQ(flags, (std::vector<int>{166, 37}));
    // These choosers were never launched and so hold no result, which the callbacks must treat as
    // a cancel.
    for (size_t i = 0; i < pending.size(); ++i)
        pending[i](*open[i]); // both cancelled
    EXPECT_TRUE(undo.steps.empty());
}

TEST_F(PresetMenus, ACancelledRejectedOrEmptyLoadRecordsNoStep)
{
    TQ::Test::writeDocument(user("other.json"), TQ::Test::documentJson("9", 9, "SomeoneElse"));
    user("empty.json").replaceWithText("{}");
    // Four ways to fail: no file chosen, a document marked SomeoneElse, JSON with nothing in it,
    // and a file that does not exist. Each must return false before a step is recorded and leave
    // the number at 0.
    for (const auto& url : {juce::URL(), juce::URL(user("other.json")), juce::URL(user("empty.json")),
                            juce::URL(user("missing.json"))})
        EXPECT_FALSE(GUI::PresetControls::loadChosen(preset, &button, url)) << url.toString(false);
    EXPECT_TRUE(undo.steps.empty());
    EXPECT_EQ(preset.number, 0);
}

TEST_F(PresetMenus, AChooserCompletionAfterTheButtonWentDoesNothing)
{
    std::function<void(const juce::FileChooser&)> completion;
    std::shared_ptr<juce::FileChooser> chooser;
    GUI::Helpers::setChooserLauncher([&](std::shared_ptr<juce::FileChooser> c, int, auto done) {
        chooser = c;
        completion = std::move(done);
    });
    {
        // Destroyed at the end of this block while the dialog is still pending, so the callback
        // must notice that its component is gone and not use it.
        juce::Component gone;
        root.addAndMakeVisible(gone);
        GUI::PresetControls::loadPresetDialog(preset, &gone);
    }
    completion(*chooser);
    EXPECT_TRUE(undo.steps.empty());
}

TEST_F(PresetMenus, ShowPresetDirReachesXdgOpenWithTheFolder)
{
    // A stand-in xdg-open first on the path writes what it was given.
    const auto bin = folder.getChildFile("bin");
    bin.createDirectory();
    const auto record = folder.getChildFile("opened.txt");
    const auto script = bin.getChildFile("xdg-open");
    // The "\n" line ending is passed explicitly because the default "\r\n" would put a carriage
    // return into the interpreter's name and the script would not start. printf adds no newline,
    // so the record holds exactly the argument.
    script.replaceWithText("#!/bin/sh\nprintf '%s' \"$1\" > '" + record.getFullPathName() + "'\n", false, false, "\n");
    // A file without the execute bit could not be run as a command.
    script.setExecutePermission(true);
    // Copied into a String at once, since setenv may invalidate the text that getenv returned.
    const juce::String oldPath = std::getenv("PATH");
    setenv("PATH", (bin.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);

    GUI::PresetControls::showPresetFolder(preset);
    // The script runs in another process, so its output is polled for. The shell creates the file
    // before printf fills it, hence the check for a size above 0.
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return record.existsAsFile() && record.getSize() > 0; }, 5000));
    EXPECT_EQ(record.loadFileAsString(), preset.getUserFolder().getFullPathName());

    // A missing folder opens nothing.
    record.deleteFile();
    preset.getUserFolder().deleteRecursively();
    GUI::PresetControls::showPresetFolder(preset);
    // Nothing signals that no command was started, so the test waits a fixed time and then looks
    // for a new record.
    TQ::Test::pumpFor(200);
    EXPECT_FALSE(record.existsAsFile());
    // The environment belongs to the whole process, so the path is put back for the tests that
    // follow.
    setenv("PATH", oldPath.toRawUTF8(), 1);
}

// The arrow widgets step on the press itself, each press one step.
TEST_F(PresetMenus, ArrowWidgetsStepOnThePress)
{
    for (int i = 1; i <= 2; ++i)
        TQ::Test::writeDocument(user("p" + juce::String(i) + ".json"), TQ::Test::documentJson(juce::String(i), i));
    preset.refreshPresetList();
    GUI::PresetControls::NextButton next(preset);
    GUI::PresetControls::PrevButton prev(preset);
    // The casts give both pointers one type, which the braced list needs. The two widgets share
    // the same bounds, but that does no harm as the events go straight to each toggle.
    for (auto* w : {static_cast<GUI::PresetControls::ArrowButtonBase*>(&next), static_cast<GUI::PresetControls::ArrowButtonBase*>(&prev)})
    {
        root.addAndMakeVisible(*w);
        w->setBounds(0, 0, 30, 30);
    }
    // Nothing is loaded yet, so going back picks the last of the two files. Next then wraps from 2
    // to 1.
    prev.toggle.mouseDown(TQ::Test::mouseAt(prev.toggle, 5, 5, TQ::Test::left()));
    EXPECT_EQ(preset.number, 2);
    // Were the release to step as well, the number would change from 2 to 1 here.
    prev.toggle.mouseUp(TQ::Test::mouseAt(prev.toggle, 5, 5, TQ::Test::left()));
    EXPECT_EQ(preset.number, 2);
    next.toggle.mouseDown(TQ::Test::mouseAt(next.toggle, 5, 5, TQ::Test::left()));
    EXPECT_EQ(preset.number, 1);
    next.toggle.mouseUp(TQ::Test::mouseAt(next.toggle, 5, 5, TQ::Test::left()));
    EXPECT_EQ(undo.steps, (std::vector<std::string>{"Prev Preset", "Next Preset"}));
}

// The arrow is 30 % of its button, but never smaller than a glyph reads
// (here a picture that is all glyph).
TEST_F(PresetMenus, TheArrowKeepsTheGlyphFloorInSmallButtons)
{
    GUI::PresetControls::NextButton next(preset);
    root.addAndMakeVisible(next);
    // Each row pairs a button with the arrow expected in it. At 60 pixels 30 % is 18, placed at
    // (60 - 18) / 2 = 21. At 40 by 12 it is 12 by 3.6, and as the longer side already exceeds 8
    // the shorter one is not raised.
    const struct
    {
        juce::Rectangle<int> button;
        juce::Rectangle<float> arrow;
    } cases[] = {
        {{0, 0, 60, 60}, {21, 21, 18, 18}},   // 30 %
        {{0, 0, 18, 18}, {5, 5, 8, 8}},       // 5.4 pixels: raised to 8, centred
        {{0, 0, 40, 12}, {14, 4.2f, 12, 3.6f}}, // its long side reads already
        {{0, 0, 6, 6}, {0, 0, 6, 6}},         // no larger than the button
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button.toString());
        next.setBounds(c.button);
        // The arrow's final place is the component's bounds with its transform applied; the bounds
        // alone would miss whatever the transform moves or scales.
        const auto shown = next.display.getBoundsInParent().toFloat().transformedBy(next.display.getTransform());
        // The tolerance leaves room for rounding to whole pixels, as with the expected 4.2 and
        // 3.6.
        EXPECT_NEAR(shown.getX(), c.arrow.getX(), 0.6f);
        EXPECT_NEAR(shown.getY(), c.arrow.getY(), 0.6f);
        EXPECT_NEAR(shown.getWidth(), c.arrow.getWidth(), 0.6f);
        EXPECT_NEAR(shown.getHeight(), c.arrow.getHeight(), 0.6f);
    }
}

namespace
{
// The preset button with the menus it shows caught instead of shown.
struct PresetButtons : PresetMenus
{
    std::vector<juce::PopupMenu> shown;
    std::vector<std::function<void(int)>> completions;
    // Uses preset from the base class. Members of the derived class are destroyed first, so the
    // button goes before the document and the root.
    GUI::PresetControls::Button presetButton{preset};

    void SetUp() override
    {
        // The base runs first to prepare the root's contents and the user folder; TearDown undoes
        // the two in reverse.
        PresetMenus::SetUp();
        GUI::DropDownMenu::Helpers::setShower([this](juce::PopupMenu m, juce::PopupMenu::Options, auto done) {
            shown.push_back(std::move(m));
            completions.push_back(std::move(done));
        });
        root.addAndMakeVisible(presetButton);
        presetButton.setBounds(100, 20, 200, 40);
    }
    void TearDown() override
    {
        GUI::DropDownMenu::Helpers::setShower({});
        PresetMenus::TearDown();
    }
    // Sends a full click to the area that covers the button, since that is the component a real
    // mouse would hit.
    void press()
    {
        auto& area = presetButton.area;
        area.mouseDown(TQ::Test::mouseAt(area, 20, 20, TQ::Test::left()));
        area.mouseUp(TQ::Test::mouseAt(area, 20, 20, TQ::Test::left()));
    }
};
} // namespace

// The button shows the preset's name over its whole face, centred, and a
// click anywhere on it reaches the invisible area above the name.
TEST_F(PresetButtons, TheNameShowsThePresetAndFollowsItsRenames)
{
    // A plain assignment that notifies nobody, so the label has to find the new name by itself.
    // The test therefore polls for up to a second.
    preset.name = "Warm Kit";
    auto& label = presetButton.name.label;
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return label.getText() == "Warm Kit"; }, 1000));
    EXPECT_EQ(label.getBounds(), presetButton.getLocalBounds());
    EXPECT_EQ(label.justification, juce::Justification::centred);
    EXPECT_FLOAT_EQ(label.relativeHeight, 0.4f);
    // The point is the middle of the button's 200 by 40 pixels, where label and area overlap, and
    // the area must be the one in front.
    EXPECT_EQ(presetButton.getComponentAt(100, 20), &presetButton.area);
    preset.name = "Init";
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return label.getText() == "Init"; }, 1000));
}

// A click opens the preset menu built from the folders at that moment; a
// second click closes it; an entry loads its file as one step and the name
// follows.
TEST_F(PresetButtons, AClickOpensTheMenuASecondClosesItAnEntryLoads)
{
    press();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(presetButton.holder.isShowing);
    EXPECT_EQ(textsOf(shown[0])[0], "Init Preset");
    press();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(presetButton.holder.isShowing);
    // Completes the menu that the second press closed. A late completion like this must not keep
    // the button from opening again.
    completions.back()(0);

    // Written after the first menu: the next one has it.
    TQ::Test::writeDocument(user("Deep.json"), TQ::Test::documentJson("7", 7));
    press();
    // Three presses, two menus: the second press only closed the first one.
    ASSERT_EQ(shown.size(), 2u);
    const auto items = itemsOf(shown.back());
    auto deep = std::find_if(items.begin(), items.end(), [](auto& i) { return i.text == "Deep"; });
    ASSERT_NE(deep, items.end());
    // The action loads the file, and the completion after it tells the holder that the menu has
    // ended.
    deep->action();
    completions.back()(deep->itemID);
    EXPECT_FALSE(presetButton.holder.isShowing);
    EXPECT_EQ(preset.number, 7);
    EXPECT_EQ(undo.steps, (std::vector<std::string>{"Load Preset"}));
    // The name follows through the same polling as a rename, so it may lag behind the load.
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return presetButton.name.label.getText() == "Deep"; }, 1000));
}

TEST_F(PresetButtons, ACustomMenuReplacesThePresetMenu)
{
    // When set, this function supplies the whole menu: the one entry below is all that is shown,
    // with none of the preset entries.
    presetButton.customMenu = [] {
        juce::PopupMenu m;
        m.addItem("Only", [] {});
        return m;
    };
    press();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(textsOf(shown[0]), (std::vector<std::string>{"Only"}));
    // Ends the menu, so the holder is not left showing when the fixture is torn down.
    completions.back()(0);
}
