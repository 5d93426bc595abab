// The desktop editor driven as a user drives it: its three shortcuts, held
// keys over the bottom panel, clicks in a window (new lane, undo, About),
// the save popup's keys and menus, a change of UI scale, and a global
// rebuild, also in the middle of a drag.

#include "../EditorSupport.h"
#include "../../gui/ControlsSupport.h"

#include "editor/About.h"
#include "editor/EditorRules.h"
#include "editor/LinkSettings.h"
#include "editor/MainView.h"
#include "editor/SavePopup.h"
#include "editor/UpdateBanner.h"

#include "foundation/update/UpdateCheck.h"
#include "gui/base/keyboard/KeySource.h"
#include "gui/images/Images.h"
#include "gui/sliders/TransparentSlider.h"
#include "gui/tooltips/ToolTips.h"
#include "gui/skins/Skins.h"
#include "instrument/state/LinksManager.h"
#include "instrument/state/Preferences.h"
#include "plugin/sequencer/UIState.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

using namespace TQ::GUI::Plugins::Tambrix;
using namespace TQ::Test::EditorSupport;
using TQ::Test::left;
using TQ::Test::mouseAt;

namespace
{
// Drives the editor through a hand-fed key source, direct calls on its components and, where a
// display exists, injected clicks. The tests check what reaches the state, the preset files, the
// undo history and the recorded launches. Much of the editor reacts by polling or posted work, so
// a test changes one input, lets the message loop run and only then looks. The version record,
// picture map, skin and preferences are shared between tests, so tests that change them mostly end
// by putting values back. The rebuild test makes its own plugin window, because it replaces that
// window's editor in the middle of a drag.
class EditorInputTest : public EditorFixture
{
protected:
    // The source goes in before the base set-up runs, so whatever that set-up starts already reads
    // these keys.
    void SetUp() override
    {
        TQ::GUI::Keyboard::setKeySource(&keys);
        EditorFixture::SetUp();
    }
    // The reverse of SetUp: the base tears down while the source is still installed, and only then
    // is the pointer cleared. The source is a member of this fixture, so a pointer left behind
    // would dangle once the test object is gone.
    void TearDown() override
    {
        EditorFixture::TearDown();
        TQ::GUI::Keyboard::setKeySource(nullptr);
    }
    // The cast is dereferenced unchecked, so the content holder must hold a Main when this is
    // called.
    Main& main() { return *dynamic_cast<Main*>(editor->getContentHolder().getComp()); }
    // The handler is refreshed after the press and again after the release. Without the refresh in
    // between, the key would be up again before anything had read it as down.
    void tap(int key)
    {
        keys.press(key);
        editor->getKeyboardHandler().refresh();
        keys.release(key);
        editor->getKeyboardHandler().refresh();
    }

    // A pressed key stays down until it is released, and the modifiers keep their value until
    // assigned again, so each test clears what it set.
    TQ::GUI::Keyboard::ManualKeySource keys;
};

// The centre of a component, in the coordinates of the window's top level.
juce::Point<float> centreIn(juce::Component& top, juce::Component& c)
{
    // The centre is taken in whole pixels before the conversion: a component 25 wide at x 10 gives
    // 22, not 22.5, which is still inside it.
    return top.getLocalArea(&c, c.getLocalBounds()).getCentre().toFloat();
}
} // namespace

TEST_F(EditorInputTest, ShortcutsActOnceOnThePressAndNeverWithModifiers)
{
    auto& record = TQ::Versions::Servers::get(TQ::Versions::productName);
    // The check goes to a local server that gives a default reply, so requests can be counted
    // without reaching the real service.
    TQ::Test::LoopbackHttpServer service([](const auto&) { return TQ::Test::LoopbackHttpServer::Reply{}; });
    TQ::Versions::setServiceAddress(service.getAddress());
    const auto versionFile = TQ::Versions::getVersionFile(TQ::Versions::productName);
    // Writing the version file fails if its folder is missing, and a new test home need not have
    // one.
    versionFile.getParentDirectory().createDirectory();

    for (const auto held : {juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier,
                            juce::ModifierKeys::altModifier})
    {
        keys.modifiers = juce::ModifierKeys(held);
        // 1200 x 700 differs from the 960 x 540 that F2 sets, and the file written next is the one
        // F3 deletes, so a key that acts in spite of the modifier leaves a trace.
        state.screen->dimensions = {1200, 700};
        ASSERT_TRUE(versionFile.replaceWithText("{}"));
        for (const int key : {juce::KeyPress::F1Key, juce::KeyPress::F2Key, juce::KeyPress::F3Key})
            tap(key);
        EXPECT_TRUE(launched.isEmpty());
        EXPECT_EQ(state.screen->dimensions, (TQ::Dimensions<int>{1200, 700}));
        EXPECT_TRUE(versionFile.existsAsFile());
    }
    keys.modifiers = {};

    // F1: the desktop's manual, once.
    keys.press(juce::KeyPress::F1Key);
    // Pressed and released by hand instead of with tap, so the launch is seen on the press itself;
    // the size check after the release then shows that letting go adds no second one.
    editor->getKeyboardHandler().refresh();
    EXPECT_EQ(launched, juce::StringArray{LinksManager::getAddresses().manual});
    keys.release(juce::KeyPress::F1Key);
    editor->getKeyboardHandler().refresh();
    EXPECT_EQ(launched.size(), 1);

    // The loop above left the size at 1200 x 700, so 960 x 540 can only come from this key.
    tap(juce::KeyPress::F2Key);
    EXPECT_EQ(state.screen->dimensions, (TQ::Dimensions<int>{960, 540}));

    // F3: a fresh check; the dismissal is forgotten, the file deleted.
    record.dismissed = {1, 7, 0};
    // Both fields are set to what F3 must undo; with their defaults the expectations below would
    // hold even if the key did nothing.
    record.enable = false;
    tap(juce::KeyPress::F3Key);
    EXPECT_FALSE(versionFile.exists());
    EXPECT_EQ(record.dismissed, TQ::Version{});
    EXPECT_TRUE(record.enable);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return service.getNumRequests() == 1; }));
    // The wait above ends at the first request. These 50 ms give a second one time to arrive
    // before the count is checked again.
    TQ::Test::pumpFor(50);
    EXPECT_EQ(service.getNumRequests(), 1);
    EXPECT_TRUE(service.getRequests()[0].target.contains("product=Tambrix"));
    // The server goes away at the end of this scope, so its address must not stay set for the
    // tests that follow.
    TQ::Versions::setServiceAddress({});
}

TEST_F(EditorInputTest, HeldModifiersKeepTheSoundPanelAndTheHoldKeyShowsTheRandomizer)
{
    auto& m = main();
    // A SafePointer becomes null when its component is deleted, so a replaced panel is noticed
    // even if the new one lands at the same address.
    juce::Component::SafePointer<juce::Component> panel(m.soundHolder.getComp());
    ASSERT_NE(panel, nullptr);
    const int built = m.bottomPanelsBuilt;
    for (const auto held : {juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier,
                            juce::ModifierKeys::altModifier})
    {
        keys.modifiers = juce::ModifierKeys(held);
        // Held keys are noticed while the message loop runs, so each modifier gets its own 30 ms
        // in which a wrong reaction could show.
        TQ::Test::pumpFor(30);
    }
    keys.modifiers = {};
    for (const int arrow : {juce::KeyPress::leftKey, juce::KeyPress::rightKey, juce::KeyPress::downKey})
    {
        keys.press(arrow);
        TQ::Test::pumpFor(30);
        keys.release(arrow);
    }
    TQ::Test::pumpFor(30);
    EXPECT_EQ(panel.getComponent(), m.soundHolder.getComp());
    EXPECT_EQ(m.bottomPanelsBuilt, built);

    // The key code is asked for, not written out, so the test follows whatever hold key the
    // sequencer reports.
    const int slash = TQ::Sequencer::UIState::getHoldKey().getKeyCode();
    keys.press(slash);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return m.bottomPanel == BottomPanel::randomizer; }));
    // The sound panel is deleted when the randomizer takes its place, not just hidden, so pointers
    // into it do not survive the hold.
    EXPECT_EQ(panel, nullptr);
    keys.release(slash);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return m.bottomPanel == BottomPanel::sounds; }));
    // One build for the randomizer and one for the new sound panel on the way back: a count of 1
    // before the hold must read 3 now.
    EXPECT_EQ(m.bottomPanelsBuilt, built + 2);
}

TEST_F(EditorInputTest, ClicksAddALaneUndoItAndWorkAbout)
{
    if (!TQ::Test::GUI::InputDriver::hasDisplay())
        GTEST_SKIP() << "no display";
    TQ::Test::GUI::InputDriver driver(host);
    // Click points are computed from component bounds, so the window must be showing and laid out
    // before the first one.
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return host.isShowing(); }, 2000));
    waitForLayout();
    auto& m = main();

    // New lane: one lane on top of the edited pattern, one "Add Lane" step.
    auto& patterns = state.sequencer.patterns;
    auto& live = *state.sequencer.live.slots.live;
    const int index = getEditedPatternIndex(live, patterns.size());
    // A reference, so the sizes read below are those of the live container after the add and after
    // the undo.
    auto& lanes = patterns.patterns[std::size_t(index)]->container.lanes;
    const auto lanesBefore = lanes.size();
    driver.click(centreIn(host, m.newLane));
    settle();
    ASSERT_EQ(lanes.size(), lanesBefore + 1);
    ASSERT_EQ(host.undo.getHistory()[std::size_t(host.undo.getIndex())].name, "Add Lane");
    const auto historySize = host.undo.getHistory().size();

    // Undo by its button: the lane goes, and the click records nothing.
    auto* buttons = m.topToolbar.undoRedo.getContent();
    ASSERT_NE(buttons, nullptr);
    TQ::Test::pumpFor(60); // the button hears that undo is possible on its next poll
    driver.click(centreIn(host, buttons->undoButton));
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return lanes.size() == lanesBefore; }));
    // Undo moves the index back and keeps the undone entry, so the history is as long as before
    // the click and a redo is possible.
    EXPECT_EQ(host.undo.getHistory().size(), historySize);
    EXPECT_TRUE(host.undo.canRedo());

    // About: the links reach the launcher and keep it open.
    auto& flag = state.params.getDisplayFlag(1);
    auto* about = openAbout(state, m.aboutPopup);
    ASSERT_NE(about, nullptr);
    // Showing is not enough: until it is laid out the panel has empty bounds, and a click at the
    // centre of an empty child would miss it.
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return about->isShowing() && !about->getBounds().isEmpty(); }));
    TQ::Test::pumpFor(60);
    driver.click(centreIn(host, *about->socials.buttons[0]));
    driver.click(centreIn(host, *about->socials.buttons[4]));
    driver.click(centreIn(host, about->visitWebsite));
    driver.click(centreIn(host, about->contactUs));
    const auto& s = getLinkSettings();
    // The launches are listed in click order. Buttons 0 and 4 are the first and last of the row,
    // and the last entry shows that contactUs opens the same manual address as F1.
    EXPECT_EQ(launched, (juce::StringArray{s.facebook, s.discord, TQ::Links::getSettings().website,
                                           LinksManager::getAddresses().manual}));
    EXPECT_TRUE(flag.getBool());

    // Anywhere else on the panel closes it.
    const auto panel = host.getLocalArea(about, about->getLocalBounds());
    // Four pixels in from the lower left corner: inside the panel but away from its links and
    // buttons. With the bottom at 400 the click lands at y 396.
    driver.click({float(panel.getX() + 4), float(panel.getBottom() - 4)});
    EXPECT_FALSE(flag.getBool());
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return m.aboutPopup.getComp() == nullptr; }));

    // So does a click on the dimmed area outside it.
    flag.setValueNotifyingHost(1.0f);
    // Setting the flag does not build the panel at once; the view follows a little later, so the
    // click has to wait until the panel is there.
    ASSERT_TRUE(TQ::Test::pumpUntil(
        [&] { return m.aboutPopup.getComp() != nullptr && m.aboutPopup.getComp()->isShowing(); }));
    TQ::Test::pumpFor(60);
    driver.click({3.0f, 3.0f});
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return !flag.getBool() && m.aboutPopup.getComp() == nullptr; }));
}

TEST_F(EditorInputTest, SavePopupKeysActAfterTheirHandlingAndTheMenuPicksACategory)
{
    // The holder is asked again at each call, because the popup comes and goes during the test;
    // the result is null whenever none is shown.
    auto popup = [&] { return dynamic_cast<SavePopup*>(editor->getPopupHolder().getComp()); };
    const auto users = state.getUserFolder();
    // The key goes straight to the text editor's handler, so neither keyboard focus nor a visible
    // window is needed.
    auto press = [](juce::TextEditor& e, int key) { e.keyPressed(juce::KeyPress(key)); };

    // Closing when none is shown changes nothing; a shown popup dims the
    // editor until a click on the dimmed area closes it, saving nothing.
    editor->closeSavePopup();
    EXPECT_EQ(editor->getPopupHolder().getClickCatcher(), nullptr);
    editor->showSavePresetDialog(state, nullptr);
    popup()->getMain()->nameEditor.setText("Outside");
    ASSERT_NE(editor->getPopupHolder().getClickCatcher(), nullptr);
    // The click catcher closes the popup within the call, so the next check needs no settle,
    // unlike the Escape case below.
    editor->getPopupHolder().getClickCatcher()->onClick();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(editor->getPopupHolder().getClickCatcher(), nullptr);
    EXPECT_FALSE(users.getChildFile("User/Outside.json").exists());

    // Escape in the name field: closed after the key returned, nothing saved.
    editor->showSavePresetDialog(state, nullptr);
    popup()->getMain()->nameEditor.setText("Kept");
    press(popup()->getMain()->nameEditor, juce::KeyPress::escapeKey);
    // The popup must still exist here. The key handler runs inside the popup's own text editor,
    // and deleting that during the call would pull the object from under it, so the closing waits
    // for the message loop.
    ASSERT_NE(popup(), nullptr);
    settle();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(users.getChildFile("User/Kept.json").exists());

    // Plus, a new category, Return: the folder exists at once and the form
    // comes back with it and an empty name.
    editor->showSavePresetDialog(state, nullptr);
    popup()->getMain()->onNewCategory(); // what the plus button runs
    // The swap from form to category entry is posted as well, so the entry can only be fetched
    // after the loop has run.
    settle();
    auto* entry = popup()->getCategoryEntry();
    ASSERT_NE(entry, nullptr);
    entry->nameEditor.setText("Fills");
    press(entry->nameEditor, juce::KeyPress::returnKey);
    settle();
    EXPECT_TRUE(users.getChildFile("Fills").isDirectory());
    ASSERT_NE(popup()->getMain(), nullptr);
    EXPECT_EQ(popup()->getMain()->categoryName.getText(), "Fills");
    EXPECT_TRUE(popup()->getMain()->nameEditor.getText().isEmpty());

    // Plus, then Escape: back with "User".
    popup()->getMain()->onNewCategory(); // what the plus button runs
    settle();
    press(popup()->getCategoryEntry()->nameEditor, juce::KeyPress::escapeKey);
    settle();
    EXPECT_EQ(popup()->getMain()->categoryName.getText(), "User");

    // A refused category keeps the entry open, saying why.
    popup()->getMain()->onNewCategory(); // what the plus button runs
    settle();
    // This name would lead out of the user folder if it were used as a path.
    popup()->getCategoryEntry()->nameEditor.setText("../Out");
    press(popup()->getCategoryEntry()->nameEditor, juce::KeyPress::returnKey);
    settle();
    ASSERT_NE(popup()->getCategoryEntry(), nullptr);
    EXPECT_EQ(popup()->getCategoryEntry()->message.getText(), SavePresetRules::refusedMessage);
    press(popup()->getCategoryEntry()->nameEditor, juce::KeyPress::escapeKey);
    settle();

    // The menu lists every sub-folder, also empty ones; an item sets only the
    // category.
    users.getChildFile("Empty").createDirectory();
    auto* form = popup()->getMain();
    auto menu = form->getMenu();
    juce::StringArray items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        items.add(it.getItem().text);
    // Sorted so that the comparison does not depend on the order in which the menu lists its
    // folders.
    items.sort(false);
    EXPECT_EQ(items, (juce::StringArray{"Empty", "Fills", "User"}));
    // Running the item's action stands in for choosing it, so no menu has to be put on screen.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (it.getItem().text == "Fills")
            it.getItem().action();
    EXPECT_EQ(form->categoryName.getText(), "Fills");
    EXPECT_NE(popup(), nullptr);

    // A write that fails keeps the popup open, saying so.
    users.getChildFile("Fills/Taken.json").createDirectory();
    form->nameEditor.setText("Taken");
    press(form->nameEditor, juce::KeyPress::returnKey);
    settle();
    ASSERT_EQ(popup()->getMain(), form);
    EXPECT_EQ(form->message.getText(), SavePresetRules::failedMessage);

    // Return in the name field saves there and closes.
    form->nameEditor.setText("Groove 1");
    press(form->nameEditor, juce::KeyPress::returnKey);
    // The file lands in Fills because the menu item above set the category on this same form.
    settle();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(users.getChildFile("Fills/Groove 1.json").existsAsFile());

    // SAVE at once on a new form closes it and writes nothing.
    editor->showSavePresetDialog(state, nullptr);
    // The new form has an empty name, and the popup is gone as soon as the callback returns, with
    // no settle.
    popup()->getMain()->saveButton.getButton().getToggle().toggle.onClick();
    EXPECT_EQ(popup(), nullptr);
    // Counting all files in User also covers the earlier attempts: neither Outside nor Kept may
    // have left one there.
    EXPECT_EQ(users.getChildFile("User").getNumberOfChildFiles(juce::File::findFiles), 0);
}

TEST_F(EditorInputTest, UiScaleRemakesTheDrumPointersAndLeavesTheLayout)
{
    waitForLayout();
    // Lets the layout limiter's interval run out, so no late pass is mistaken for one caused by
    // the scale.
    TQ::Test::pumpFor(250);
    auto& map = TQ::GUI::ImageMap::getMap();
    const int passes = editor->getLayoutPasses();
    state.screen->scale = 2.0f;
    // Storing the scale tells nobody; the pictures are remade on this trigger. A side of 64 pixels
    // at scale 1 becomes 128 at scale 2.
    state.screen->broadcaster.trigger();
    for (int drum = 0; drum < numDrumPointers; ++drum)
    {
        const auto image = map.getImage(getDrumPointerName(drum));
        EXPECT_EQ(image.getWidth(), 128) << drum;
        EXPECT_EQ(image.getHeight(), 128) << drum;
    }
    EXPECT_EQ(editor->getLayoutPasses(), passes);
    state.screen->scale = 1.0f;
    state.screen->broadcaster.trigger();
    EXPECT_EQ(map.getImage(getDrumPointerName(0)).getWidth(), 64);
}

TEST_F(EditorInputTest, DrumPointersAreRepaintedThroughTheNewestEditor)
{
    auto& map = TQ::GUI::ImageMap::getMap();
    // A pixel of the circle that the arrow leaves in the kick's colour.
    const auto first = map.getImage("DrumPointer 0");
    juce::Point<int> at{-1, -1};
    // Both loops also test at.x, so the scan stops at the first match in row order. If none is
    // found, at.x stays -1 and the assertion below ends the test.
    for (int y = 0; y < first.getHeight() && at.x < 0; ++y)
        for (int x = 0; x < first.getWidth() && at.x < 0; ++x)
            if (TQ::Test::GUI::near(first.getPixelAt(x, y), juce::Colour(232, 84, 84), 8))
                at = {x, y};
    ASSERT_GE(at.x, 0) << "no kick-coloured pixel";

    // A second editor whose kick is blue: its registration drops the old
    // pictures, so the new colour shows.
    Editor second(state);
    // The colour enters the table after the constructor has run, so the registration must be
    // repeated; a picture composed before it would keep the old red.
    second.base.colors.table.values["KickColor"] = juce::Colours::blue;
    second.initDrumPointers();
    const auto blue = map.getImage("DrumPointer 0").getPixelAt(at.x, at.y);
    EXPECT_TRUE(TQ::Test::GUI::near(blue, juce::Colours::blue, 8)) << blue.toDisplayString(true);
}

TEST_F(EditorInputTest, PatternListTriggersReplaceTheSideMenuAndPatternModule)
{
    auto& m = main();
    juce::Component::SafePointer<juce::Component> menu(m.sideMenuHolder.getComp()), module(m.patternHolder.getComp());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(module, nullptr);
    const auto count = state.sequencer.patterns.size();
    // No message loop runs between the trigger and the checks, so both components are replaced
    // inside this call. Code that triggers it must not go on using pointers into them.
    state.sequencer.patterns.broadcaster.trigger();
    EXPECT_EQ(menu, nullptr);
    EXPECT_EQ(module, nullptr);
    EXPECT_NE(m.sideMenuHolder.getComp(), nullptr);
    EXPECT_NE(m.patternHolder.getComp(), nullptr);
    EXPECT_EQ(state.sequencer.patterns.size(), count);
}

TEST_F(EditorInputTest, AboutFollowsTheFlagOnlyOnChangesAndAtOnceInANewView)
{
    auto* about = openAbout(state, main().aboutPopup);
    ASSERT_NE(about, nullptr);
    juce::Component::SafePointer<juce::Component> panel(about);
    // On again while on: no second panel.
    state.params.getDisplayFlag(1).setValueNotifyingHost(1.0f);
    // Time for the view to notice the repeated value; a second panel would have replaced the first
    // and left the SafePointer null.
    TQ::Test::pumpFor(40);
    EXPECT_EQ(main().aboutPopup.getComp(), panel.getComponent());

    // A view built while the flag is on shows the panel as it is built.
    Main view(state);
    EXPECT_NE(dynamic_cast<About*>(view.aboutPopup.getComp()), nullptr);
}

TEST_F(EditorInputTest, EveryPanelFindsItsNamesAndAKnownNewerVersionShowsAtOnce)
{
    auto& record = TQ::Versions::Servers::get(TQ::Versions::productName);
    record.latest = {1, 7, 0};
    record.dismissed = {};
    record.enable = true;
    // The record is filled in before this editor exists and nothing is triggered, so its banner
    // can only come from the constructor's own look at the record.
    Editor second(state);
    EXPECT_NE(dynamic_cast<OutOfDate*>(second.getUpdateHolder().getComp()), nullptr);
    record.latest = {};
    record.broadcaster.trigger();
    EXPECT_EQ(second.getUpdateHolder().getComp(), nullptr);

    record.latest = {1, 7, 0};
    record.broadcaster.trigger();
    state.params.getDisplayFlag(1).setValueNotifyingHost(1.0f);
    editor->showSavePresetDialog(state, nullptr);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return main().aboutPopup.getComp() != nullptr; }));
    waitForLayout();
    // The banner, About and the save popup are all open by now. Switching to the category entry
    // and laying out again makes that page look up its names as well.
    dynamic_cast<SavePopup*>(editor->getPopupHolder().getComp())->showCategory();
    editor->resized();
    waitForLayout();
    EXPECT_TRUE(names.empty()) << names.describe();
    // The record outlives the test, so the newer version is taken out again and the open editors
    // are told.
    record.latest = {};
    record.broadcaster.trigger();
}

TEST_F(EditorInputTest, ValueLabelsShowOnTheSkinsTooltipPicture)
{
    auto& param = state.params.getDisplayFlag(1);
    TQ::Parameters::Connector connector(param);
    for (const bool dark : {false, true})
    {
        TQ::GUI::Skins::getSkin().name = dark ? "DarkMode" : "";
        // The label is made after the skin's name is set, so each pass asks for the picture of its
        // own skin.
        std::unique_ptr<TQ::GUI::ToolTips::ValueLabel> label(editor->createValueLabel(connector));
        auto* shown = dynamic_cast<TQ::GUI::ToolTips::ValueLabelWithBackground*>(label.get());
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->background, nullptr);
        EXPECT_NE(shown->background->getContent(), nullptr) << dark; // the picture exists
    }
    TQ::GUI::Skins::getSkin().name = "";
    // The label lies above the origin: from -0.08, a height of 0.06 ends at -0.02 and leaves a gap
    // of 0.02.
    EXPECT_EQ(editor->getValueLabelRect(), (juce::Rectangle<float>{0.0f, -0.08f, 0.06f, 0.06f}));
    EXPECT_TRUE(names.empty()) << names.describe();
}

TEST(EditorGlobalRebuild, MidDragLeavesOneEditorInTheNewSkinAndNoOpenGesture)
{
    // Declared first and so destroyed last, after the window and its plugin are done with the
    // folder.
    TQ::Test::TemporaryHome home;
    PluginWindow window;
    juce::Component::SafePointer<Editor> first(window.editor());
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(TQ::GUI::Skins::isDarkMode());
    // Opened at the saved size, the product editor filling the window.
    const auto saved = window.plugin.getState().screen->dimensions;
    EXPECT_EQ(window.window->getWidth(), saved.width);
    EXPECT_EQ(window.window->getHeight(), saved.height);
    EXPECT_EQ(first->getBounds(), window.window->getLocalBounds());

    // Adds one for each gesture begun and takes one off for each ended, so 0 means balanced and 1
    // a parameter still held.
    struct Gestures : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int) override { ++open; }
        void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int) override { --open; }
        int open = 0;
    } gestures;
    window.plugin.addListener(&gestures);

    auto* slider = findFirst<TQ::GUI::TransparentSlider>(*first);
    ASSERT_NE(slider, nullptr);
    // A fixed size makes the points below independent of the layout: (20, 100) is the middle of 40
    // x 200, and the drag goes 40 pixels up.
    slider->setBounds(slider->getBounds().withSizeKeepingCentre(40, 200));
    slider->mouseDown(mouseAt(*slider, 20, 100, left()));
    slider->mouseDrag(mouseAt(*slider, 20, 60, left(), {20, 100}));
    auto* history = dynamic_cast<TQ::Undo::Manager*>(window.window->getUndoInterface());
    ASSERT_NE(history, nullptr);
    // Both counts must be 1 at this point, or finding 0 after the rebuild would prove nothing.
    EXPECT_EQ(gestures.open, 1);
    EXPECT_EQ(history->getDepth(), 1);

    TQ::Audio::Plugins::Tambrix::Prefs::Preferences::get()->darkMode = true;
    // The rebuild does not finish inside this call, which may come from the component being
    // dragged; the wait below ends once the old editor is deleted.
    TQ::GUI::Containers::MainUIContainer::triggerRebuildAll(slider);
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return first == nullptr; }));
    TQ::Audio::Plugins::Tambrix::Prefs::Preferences::get()->darkMode = false;

    // No mouseUp was ever sent, so it is the removal of the old editor that has to end the gesture
    // and close the undo action.
    EXPECT_EQ(gestures.open, 0);
    EXPECT_EQ(history->getDepth(), 0);
    auto* second = window.editor();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Editor::getNewest(), second);
    // Still dark although the preference is already false again: the skin is taken over at a
    // rebuild, not read from the preference each time.
    EXPECT_TRUE(TQ::GUI::Skins::isDarkMode());
    EXPECT_NE(dynamic_cast<Main*>(second->getContentHolder().getComp()), nullptr);
    ASSERT_EQ(second->base.colors.infos.size(), 1u);
    EXPECT_EQ(second->base.colors.infos[0]->resource.name, "DarkModeColors.json");
    // The listener is a local that is destroyed before the window, so the plugin must let go of it
    // first.
    window.plugin.removeListener(&gestures);
    second->rebuild(); // back to the light skin for the tests that follow
    TQ::GUI::Skins::getSkin().name = "";
}
