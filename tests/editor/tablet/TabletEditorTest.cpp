// The instrument's editor in the tablet layout (this process's home holds the
// developer marker "Mobile.txt"): its colour and layout files, the tablet
// main view, the add-on menus that slide in from above, About and a global
// rebuild.

#include "../EditorSupport.h"

#include "editor/About.h"
#include "editor/Editor.h"
#include "editor/EditorRules.h"
#include "editor/mobile/MobileMain.h"
#include "editor/PopupLnf.h"
#include "editor/SavePopup.h"
#include "editor/UpdateBanner.h"

#include "foundation/files/DevFolder.h"
#include "foundation/links/Links.h"
#include "foundation/update/UpdateCheck.h"
#include "gui/base/keyboard/KeySource.h"
#include "gui/images/Images.h"
#include "gui/skins/Skins.h"
#include "instrument/state/LinksManager.h"
#include "instrument/state/Preferences.h"
#include "instrument/state/State.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

using namespace TQ::GUI::Plugins::Tambrix;
using namespace TQ::Test::EditorSupport;
using TQ::Audio::Plugins::Tambrix::State;

namespace
{
// Lists the names in the order of the parser list. The order matters to the callers, because a
// file loaded later overrides entries of an earlier one and the vectors are compared element by
// element.
template <class Table> std::vector<juce::String> fileNames(const TQ::GUI::AssetScheme::ParserList<Table>& list)
{
    std::vector<juce::String> names;
    for (const auto& info : list.infos)
        names.push_back(info->resource.name);
    return names;
}

// Changes the shared preference only, so whoever sets it has to put it back. An editor that has
// already loaded its colours keeps them; the tests build or rebuild an editor to see the effect.
void setDarkMode(bool dark)
{
    TQ::Audio::Plugins::Tambrix::Prefs::Preferences::get()->darkMode = dark;
}

class TabletEditorTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TQ::DevFolder::isMobileForced());
        EditorFixture::SetUp();
    }
    void TearDown() override
    {
        // The editor goes first, then the preference is reset. TearDown also runs after a failed
        // ASSERT, so a test that stops while dark mode is on doesn't pass it to the next one.
        EditorFixture::TearDown();
        setDarkMode(false);
    }
    // Looked up anew on each call because a screen switch replaces the view; a reference kept
    // across one would dangle. The content must already be a MobileMain, since the cast's result
    // is dereferenced unchecked.
    MobileMain& main() { return *dynamic_cast<MobileMain*>(editor->getContentHolder().getComp()); }
    MobileAddonMenus& menus() { return *dynamic_cast<MobileAddonMenus*>(main().menusHost.getComp()); }
};
} // namespace

TEST_F(TabletEditorTest, BuildsTheTabletViewWithEveryNameDefined)
{
    ASSERT_NE(dynamic_cast<MobileMain*>(editor->getContentHolder().getComp()), nullptr);
    ASSERT_NE(dynamic_cast<MobileAddonMenus*>(main().menusHost.getComp()), nullptr);
    EXPECT_EQ(menus().getHosted(), AddonMenuRules::Panel::none); // a new state shows no menu
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !editor->isLayoutPending(); }, 400));
    EXPECT_EQ(main().getBounds(), editor->getLocalBounds());
    EXPECT_FALSE(main().toolbar.getBounds().isEmpty());
    EXPECT_TRUE(names.empty()) << names.describe();

    // After rebuilds: sixteen drum pointers, one tablet view.
    for (int i = 0; i < 3; ++i)
        editor->rebuild();
    // A rebuild has to replace the view and its drum pointers. Anything left over from the three
    // rounds would raise these counts.
    EXPECT_EQ(countDrumPointers(), 16);
    EXPECT_EQ(editor->getContentHolder().getNumChildComponents(), 1);
}

TEST_F(TabletEditorTest, LoadsTheTabletFilesAndTheScreenFlagSwapsTheLastTwo)
{
    EXPECT_EQ(fileNames(editor->base.colors), std::vector<juce::String>{"MobileColors.json"});
    ASSERT_TRUE(state.uiFlags.sequencerScreen);
    EXPECT_EQ(fileNames(editor->base.dims), getLayoutFiles(true, true));
    // "KnobSize" is in "Main.json" and again in "MobileMain.json": the
    // tablet file, loaded later, wins.
    EXPECT_EQ(editor->base.dims.table.findOrAdd("KnobSize").height, 57.0f);

    // The safe pointer turns null when the old view is deleted, which is the sign that the changed
    // flag has been noticed. Comparing raw addresses could fail, as a new view may reuse the old
    // one's memory.
    juce::Component::SafePointer<juce::Component> before(editor->getContentHolder().getComp());
    state.uiFlags.sequencerScreen = false;
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return before == nullptr; }));
    const auto sounds = fileNames(editor->base.dims);
    EXPECT_EQ(sounds, getLayoutFiles(true, false));
    // Stops here on a different count, so that the indexes 10 and 11 below stay in range.
    ASSERT_EQ(sounds.size(), 12u);
    EXPECT_EQ(sounds[10], "SoundsScreenOverlays.json");
    EXPECT_EQ(sounds[11], "MobileSoundsKitModule.json");
    EXPECT_NE(dynamic_cast<MobileMain*>(editor->getContentHolder().getComp()), nullptr);
    // Colours are loaded once per editor.
    EXPECT_EQ(fileNames(editor->base.colors), std::vector<juce::String>{"MobileColors.json"});

    // In dark mode the dark colours win over the tablet's.
    setDarkMode(true);
    // A second editor over the same state, needed because the fixture's editor has loaded its
    // colours already. The list must hold the dark file alone, not the tablet's file followed by
    // it.
    Editor dark(state);
    EXPECT_EQ(fileNames(dark.base.colors), std::vector<juce::String>{"DarkModeColors.json"});
    EXPECT_TRUE(TQ::GUI::Skins::isDarkMode());
    setDarkMode(false);
    editor->rebuild();
}

TEST_F(TabletEditorTest, AddonMenusFollowTheTopView)
{
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !editor->isLayoutPending(); }, 400));
    auto& m = menus();
    auto& top = state.uiFlags.topView;
    auto hosted = [&] { return m.getHosted(); };
    // Runs a slide to its end at once by advancing it until it reports that nothing is left, so
    // the steps below don't depend on timing.
    auto finish = [&]
    {
        while (m.panelHolder.advance())
        {
        }
    };

    // 2 -> 1: the bars and patterns menu slides in, placed at "RightSideMenu".
    top = 1;
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return hosted() == AddonMenuRules::Panel::patternMenu; }));
    EXPECT_TRUE(m.panelHolder.isAnimating());
    finish();
    EXPECT_FALSE(m.panelHolder.getBounds().isEmpty());
    // The build count backs up the pointer comparison below: a panel that was rebuilt would raise
    // it even if it landed at the same address.
    const int built = m.panelsBuilt;

    // 1 -> 2 -> 1 before the slide-out ends: the same panel comes back.
    juce::Component::SafePointer<juce::Component> panel(m.panelHolder.getComp());
    top = 2;
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return m.panelHolder.isHiding(); }));
    top = 1;
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !m.panelHolder.isHiding(); }));
    EXPECT_EQ(m.panelHolder.getComp(), panel.getComponent());
    EXPECT_EQ(m.panelsBuilt, built);
    finish();

    // 1 -> 0: the randomizer replaces it at once, without a slide.
    top = 0;
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return hosted() == AddonMenuRules::Panel::randomizer; }));
    EXPECT_FALSE(m.panelHolder.isAnimating());
    // The replaced panel is already deleted, with no slide-out keeping it alive as in the change
    // from 0 to 2 below.
    EXPECT_EQ(panel, nullptr);
    EXPECT_EQ(m.panelsBuilt, built + 1);

    // 7: nothing changes and nothing is placed anew.
    const auto bounds = m.panelHolder.getBounds();
    juce::Component::SafePointer<juce::Component> randomizer(m.panelHolder.getComp());
    top = 7;
    // There is no change to wait for, so a fixed time is pumped to let the value 7 be noticed
    // before checking that everything stayed as it was.
    TQ::Test::pumpFor(40);
    EXPECT_EQ(m.panelHolder.getComp(), randomizer.getComponent());
    EXPECT_EQ(m.panelHolder.getBounds(), bounds);
    EXPECT_FALSE(m.panelHolder.isAnimating());

    // 0 -> 2: slides out, and the panel is deleted when the slide ends.
    top = 2;
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return m.panelHolder.isHiding(); }));
    // The panel has to live through its slide-out, as it is still on screen; only the end of the
    // slide deletes it.
    EXPECT_NE(randomizer, nullptr);
    finish();
    EXPECT_EQ(randomizer, nullptr);
    EXPECT_EQ(hosted(), AddonMenuRules::Panel::none);
}

TEST_F(TabletEditorTest, AboutOpensWithTheFlagAndManualOpensTheQuickGuide)
{
    auto& flag = state.params.getDisplayFlag(1);
    auto* about = openAbout(state, main().aboutPopup);
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return !editor->isLayoutPending(); }, 400));
    expectSocialsInOneCentredRow(*about);

    // Calls the button's click handler directly. The list must then hold exactly one address, and
    // About stays open, as its flag shows.
    about->contactUs.getButton().getToggle().toggle.onClick();
    EXPECT_EQ(launched, juce::StringArray{LinksManager::getAddresses().quickGuide});
    EXPECT_TRUE(flag.getBool());

    // A click outside the popup closes it through the holder: the flag clears
    // and the panel goes.
    main().aboutPopup.onClose();
    // The flag clears within the call, while the panel goes later, once messages have been pumped.
    EXPECT_FALSE(flag.getBool());
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return main().aboutPopup.getComp() == nullptr; }));
}

TEST_F(TabletEditorTest, HelpKeyOpensTheQuickGuide)
{
    TQ::GUI::Keyboard::ManualKeySource keys;
    // The key source is global and this one is a local object, so it is taken out again before the
    // test ends.
    TQ::GUI::Keyboard::setKeySource(&keys);
    keys.press(juce::KeyPress::F1Key);
    editor->getKeyboardHandler().refresh();
    keys.release(juce::KeyPress::F1Key);
    // The second refresh lets the handler see the release. The guide must have been launched once
    // in all, by the press and not again by the release.
    editor->getKeyboardHandler().refresh();
    TQ::GUI::Keyboard::setKeySource(nullptr);
    EXPECT_EQ(launched, juce::StringArray{LinksManager::getAddresses().quickGuide});
}

TEST_F(TabletEditorTest, PopupsAndBannerFindTheirTabletNames)
{
    auto& record = TQ::Versions::Servers::get(TQ::Versions::productName);
    // The record is shared through its product name. A newer version with no dismissed one brings
    // up the banner during the trigger itself, as the check right after it pumps no messages.
    record.latest = {1, 7, 0};
    record.dismissed = {};
    record.enable = true;
    record.broadcaster.trigger();
    ASSERT_NE(dynamic_cast<OutOfDate*>(editor->getUpdateHolder().getComp()), nullptr);
    ASSERT_NE(openAbout(state, main().aboutPopup), nullptr);
    editor->showSavePresetDialog(state, nullptr);
    auto* popup = dynamic_cast<SavePopup*>(editor->getPopupHolder().getComp());
    ASSERT_NE(popup, nullptr);
    // The field labels take the tablet's text height.
    EXPECT_EQ(popup->getMain()->nameLabel.relativeHeight, 0.025f);
    EXPECT_EQ(popup->getMain()->categoryLabel.relativeHeight, 0.025f);
    editor->resized();
    waitForLayout();
    // The category page is laid out in its own round, so that the names it asks for are recorded
    // too.
    popup->showCategory();
    editor->resized();
    waitForLayout();
    EXPECT_TRUE(names.empty()) << names.describe();
    // Placed by the tablet's "SavePopup" (800 x 525 at 550, 280 of the root).
    EXPECT_EQ(editor->getPopupHolder().getBounds(), juce::Rectangle<int>(275, 140, 400, 262));
    // Clears the shared version and announces it, so that later tests in this process don't start
    // with the banner.
    record.latest = {};
    record.broadcaster.trigger();
}

TEST(TabletGlobalRebuild, LeavesOneEditorWithTheTabletView)
{
    // Declared before the window, so the temporary home is still there while the window closes.
    TQ::Test::TemporaryHome home;
    PluginWindow window;
    juce::Component::SafePointer<Editor> first(window.editor());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(dynamic_cast<MobileMain*>(first->getContentHolder().getComp()), nullptr);

    setDarkMode(true);
    TQ::GUI::Containers::MainUIContainer::triggerRebuildAll(first.getComponent());
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return first == nullptr; }));
    // Reset only after the old editor has gone and before the first check that could stop the
    // test. The new editor has loaded its colours by then, so the skin below is still dark
    // although the preference no longer is.
    setDarkMode(false);
    ASSERT_NE(window.editor(), nullptr);
    EXPECT_EQ(window.window->getContent(), window.editor());
    EXPECT_EQ(Editor::getNewest(), window.editor());
    EXPECT_NE(dynamic_cast<MobileMain*>(window.editor()->getContentHolder().getComp()), nullptr);
    EXPECT_EQ(fileNames(window.editor()->base.colors), std::vector<juce::String>{"DarkModeColors.json"});
    EXPECT_TRUE(TQ::GUI::Skins::isDarkMode());
}

TEST(TabletPopupLnf, MenusUseTheLargerFont)
{
    EXPECT_EQ(PopupLnf::get().getPopupMenuFont().getHeight(), 24.0f);
}
