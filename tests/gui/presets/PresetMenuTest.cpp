#include "gui/presets/PresetMenu.h"

#include "../ControlsSupport.h"
#include "plugin/PresetTestSupport.h"
#include "support/TestSupport.h"

#include "foundation/opensource/Licences.h"
#include "plugin/presets/PresetList.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace TQ;
using TQ::Test::Log;

namespace
{
std::vector<juce::PopupMenu::Item> itemsOf(const juce::PopupMenu& menu)
{
    std::vector<juce::PopupMenu::Item> items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        items.push_back(it.getItem());
    return items;
}

std::vector<std::string> textsOf(const juce::PopupMenu& menu)
{
    std::vector<std::string> texts;
    for (const auto& i : itemsOf(menu))
        texts.push_back(i.isSeparator ? "-" : i.text.toStdString());
    return texts;
}

struct Editorish : TQ::Test::Root, GUI::PresetControls::DialogHolder
{
    using Root::Root;
    void showSavePresetDialog(Presets::Base&, juce::Component*) override { ++dialogs; }
    int dialogs = 0;
};

struct PresetMenus : ::testing::Test
{
    Log log;
    TQ::Test::LoggingUndo undo{log};
    TQ::Test::Root root{undo};
    juce::Component button;
    juce::File folder = TQ::Test::freshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    TQ::Test::FolderDocument preset{folder};

    void SetUp() override
    {
        root.addAndMakeVisible(button);
        preset.getUserFolder().createDirectory();
    }
    void TearDown() override { GUI::PresetControls::setChooserLauncher({}); }

    juce::File user(const juce::String& name) { return preset.getUserFolder().getChildFile(name); }
};
} // namespace

TEST_F(PresetMenus, SubFoldersFirstThenTheirOwnFiles)
{
    user("B").createDirectory();
    user("A").createDirectory();
    TQ::Test::writeDocument(user("A/inner.json"), TQ::Test::documentJson("1", 1));
    TQ::Test::writeDocument(user("x.json"), TQ::Test::documentJson("2", 2));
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
    EXPECT_EQ(preset.number, 2);
    EXPECT_EQ(preset.name, "x");
    EXPECT_EQ(undo.steps, (std::vector<std::string>{"Load Preset"}));
}

TEST_F(PresetMenus, SaveToMenuOnlyWithADialogHolder)
{
    const auto texts = textsOf(GUI::PresetControls::createPresetPopup(preset, &button));
    const std::vector<std::string> expected{"Init Preset", "Default Preset", "-", "Factory:", "-", "User:", "-",
                                            "Save to File", "Load from File", "Show Preset Dir",
                                            "Check For Updates", "Open Source Libs"};
    EXPECT_EQ(texts, expected);

    Editorish editor{undo};
    juce::Component inner;
    editor.addAndMakeVisible(inner);
    const auto withHolder = GUI::PresetControls::createPresetPopup(preset, &inner);
    const auto items = itemsOf(withHolder);
    auto save = std::find_if(items.begin(), items.end(), [](auto& i) { return i.text == "Save To Menu"; });
    ASSERT_NE(save, items.end());
    save->action();
    EXPECT_EQ(editor.dialogs, 1);
    GUI::PresetControls::getDialogHolder(preset, &inner);
    EXPECT_EQ(editor.dialogs, 2);
}

TEST_F(PresetMenus, OpenSourceLibsIsTickedWhileTheWindowIsOpen)
{
    auto* view = OpenSource::ViewState::getInstance();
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
    GUI::PresetControls::stepPreset(preset, &button, 1); // no files: nothing loads
    EXPECT_TRUE(undo.steps.empty());

    for (int i = 1; i <= 3; ++i)
        TQ::Test::writeDocument(user("p" + juce::String(i) + ".json"), TQ::Test::documentJson(juce::String(i), i));
    preset.refreshPresetList();
    GUI::PresetControls::stepPreset(preset, &button, -1); // unlisted: the last
    EXPECT_EQ(preset.number, 3);
    GUI::PresetControls::stepPreset(preset, &button, 1); // from the last: the first
    EXPECT_EQ(preset.number, 1);
    GUI::PresetControls::stepPreset(preset, &button, -1);
    EXPECT_EQ(preset.number, 3);
    EXPECT_EQ(undo.steps, (std::vector<std::string>{"Prev Preset", "Next Preset", "Prev Preset"}));
}

TEST_F(PresetMenus, SavedAsMyLoadedBackAsMyDotPreset)
{
    std::function<void(const juce::URL&)> completion;
    juce::String title;
    int flags = 0;
    GUI::PresetControls::setChooserLauncher([&](const juce::String& t, int f, juce::Component*, const juce::File& start,
                                                const juce::String& wildcard, auto done) {
        title = t;
        flags = f;
        EXPECT_EQ(start, preset.getUserFolder());
        EXPECT_EQ(wildcard, "*." + preset.getExtension());
        completion = done;
    });

    preset.number = 42;
    GUI::PresetControls::savePresetDefaultDialog(preset, &button);
    EXPECT_EQ(title, "Save Preset");
    EXPECT_EQ(flags, 166);
    const auto file = user("My.Preset.json");
    completion(juce::URL(file));
    EXPECT_EQ(preset.name, "My");
    ASSERT_TRUE(file.existsAsFile());

    preset.number = 0;
    GUI::PresetControls::loadPresetDialog(preset, &button);
    EXPECT_EQ(title, "Load Preset");
    EXPECT_EQ(flags, 37);
    completion(juce::URL(file)); // the text ends with a zero byte
    EXPECT_EQ(preset.number, 42);
    EXPECT_EQ(preset.name, "My.Preset");
    EXPECT_EQ(undo.steps, (std::vector<std::string>{"Load Preset"}));
}

TEST_F(PresetMenus, ACancelledRejectedOrEmptyLoadRecordsNoStep)
{
    TQ::Test::writeDocument(user("other.json"), TQ::Test::documentJson("9", 9, "SomeoneElse"));
    user("empty.json").replaceWithText("{}");
    for (const auto& url : {juce::URL(), juce::URL(user("other.json")), juce::URL(user("empty.json")),
                            juce::URL(user("missing.json"))})
        EXPECT_FALSE(GUI::PresetControls::loadChosen(preset, &button, url)) << url.toString(false);
    EXPECT_TRUE(undo.steps.empty());
    EXPECT_EQ(preset.number, 0);
}

TEST_F(PresetMenus, AChooserCompletionAfterTheButtonWentDoesNothing)
{
    std::function<void(const juce::URL&)> completion;
    GUI::PresetControls::setChooserLauncher(
        [&](const juce::String&, int, juce::Component*, const juce::File&, const juce::String&, auto done) {
            completion = done;
        });
    TQ::Test::writeDocument(user("p.json"), TQ::Test::documentJson("1", 5));
    {
        juce::Component gone;
        root.addAndMakeVisible(gone);
        GUI::PresetControls::loadPresetDialog(preset, &gone);
    }
    completion(juce::URL(user("p.json")));
    EXPECT_EQ(preset.number, 0);
    EXPECT_TRUE(undo.steps.empty());
}

TEST_F(PresetMenus, ShowPresetDirReachesXdgOpenWithTheFolder)
{
    // A stand-in xdg-open first on the path writes what it was given.
    const auto bin = folder.getChildFile("bin");
    bin.createDirectory();
    const auto record = folder.getChildFile("opened.txt");
    const auto script = bin.getChildFile("xdg-open");
    script.replaceWithText("#!/bin/sh\nprintf '%s' \"$1\" > '" + record.getFullPathName() + "'\n", false, false, "\n");
    script.setExecutePermission(true);
    const juce::String oldPath = std::getenv("PATH");
    setenv("PATH", (bin.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);

    GUI::PresetControls::showPresetFolder(preset);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return record.existsAsFile() && record.getSize() > 0; }, 5000));
    EXPECT_EQ(record.loadFileAsString(), preset.getUserFolder().getFullPathName());

    // A missing folder opens nothing.
    record.deleteFile();
    preset.getUserFolder().deleteRecursively();
    GUI::PresetControls::showPresetFolder(preset);
    TQ::Test::pumpFor(200);
    EXPECT_FALSE(record.existsAsFile());
    setenv("PATH", oldPath.toRawUTF8(), 1);
}
