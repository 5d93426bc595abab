/*
 * Checks a popup that moves itself from its owner into the root component, and drop-down menus
 * made from item trees, a holder and a parameter button. The popup tests click on the catcher that
 * lies beneath the open popup. The menu tests replace the function that shows a menu, so menu and
 * completion are stored and the test decides when the menu ends. In both fixtures the root's
 * recorder serves as log and undo recorder.
 */
#include "gui/popups/DropDownMenu.h"
#include "gui/popups/PopupComp.h"
#include "plugin/parameters/Kinds.h"

#include "../ControlsSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace TQ;
using TQ::Test::Log;

namespace
{
// Members are destroyed in reverse order, so the popup goes before the panel it refers to, and
// both before the root. The references log and undo are aliases into root and must be declared
// after it.
struct Popups : ::testing::Test
{
    TQ::Test::GUI::TestRoot root;
    Log& log = root.recorder.calls;
    TQ::Test::GUI::RecordingUndo& undo = root.recorder;
    juce::Component panel; // not yet in the root
    GUI::Popup<juce::Component> popup{panel, juce::Colour(0x80000000)};
    int closes = 0;

    void SetUp() override
    {
        panel.setSize(100, 100);
        panel.addAndMakeVisible(popup);
        popup.setBounds(10, 10, 50, 20);
        // Counts closes by click and by close() alike, so a click that closed twice would show.
        popup.onClose = [this] { ++closes; };
    }
};
} // namespace

TEST_F(Popups, AttachesWithin33msOfJoiningTheTree)
{
    popup.open();
    EXPECT_TRUE(popup.isAttaching());
    EXPECT_EQ(popup.getParentComponent(), &panel);
    // More than twice the 33 ms bound, so the popup has to keep trying after a first failure to
    // find a root.
    TQ::Test::pumpFor(80);
    EXPECT_EQ(popup.getParentComponent(), &panel); // still retrying

    root.addAndMakeVisible(panel);
    const auto joined = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return popup.getParentComponent() == &root; }, 1000));
    // The extra 25 ms allow for late timers and the polling of the test itself.
    EXPECT_LE(juce::Time::getMillisecondCounterHiRes() - joined, 33.0 + 25.0);
    auto* catcher = popup.getClickCatcher();
    ASSERT_NE(catcher, nullptr);
    EXPECT_EQ(catcher->getBounds(), root.getLocalBounds());
    // A higher child index is further in front. With the catcher directly below the popup, clicks
    // on the popup reach it and clicks elsewhere in the root land on the catcher.
    EXPECT_EQ(root.getIndexOfChildComponent(catcher) + 1, root.getIndexOfChildComponent(&popup));
    EXPECT_EQ(popup.getContent()->getBounds(), popup.getLocalBounds());
    // Being in the root and having stopped attaching are separate states, so the flag gets a wait
    // of its own.
    TQ::Test::pumpUntil([&] { return !popup.isAttaching(); }, 500);
    EXPECT_FALSE(popup.isAttaching());
}

// Run under AddressSanitizer: the catcher's click deletes the catcher.
TEST_F(Popups, AnOutsideClickClosesOnceUnlessCanCloseSaysNo)
{
    root.addAndMakeVisible(panel);
    popup.open();
    // With the panel already in the root, open() attaches at once and nothing has to be pumped.
    ASSERT_NE(popup.getClickCatcher(), nullptr);

    // canClose is asked at the click; a refusal leaves the content in place and does not run
    // onClose.
    popup.canClose = [] { return false; };
    popup.getClickCatcher()->mouseDown(TQ::Test::mouseAt(*popup.getClickCatcher(), 300, 300));
    EXPECT_NE(popup.getContent(), nullptr);
    EXPECT_EQ(closes, 0);

    popup.canClose = [] { return true; };
    // The catcher is fetched again for each use, since a pointer kept from before would dangle
    // after this click.
    popup.getClickCatcher()->mouseDown(TQ::Test::mouseAt(*popup.getClickCatcher(), 300, 300));
    EXPECT_EQ(popup.getContent(), nullptr);
    EXPECT_EQ(popup.getClickCatcher(), nullptr);
    EXPECT_EQ(closes, 1);

    // Open again: a fresh catcher.
    popup.open();
    EXPECT_NE(popup.getClickCatcher(), nullptr);
    // A direct close() runs onClose as well, taking the count from 1 to 2.
    popup.close();
    EXPECT_EQ(closes, 2);
}

TEST_F(Popups, ACloseCallbackMayDeleteThePopup)
{
    root.addAndMakeVisible(panel);
    auto owned = std::make_unique<GUI::Popup<juce::Component>>(panel, juce::Colours::transparentBlack);
    panel.addAndMakeVisible(*owned);
    owned->open();
    // This destroys the popup and the very function being run, so the closing code must not touch
    // the popup once the callback returns.
    owned->onClose = [&] { owned.reset(); };
    owned->getClickCatcher()->mouseDown(TQ::Test::mouseAt(root, 1, 1));
    EXPECT_EQ(owned, nullptr);
}

namespace
{
// Leaves isEnabled and isSelected unset, so menus made from these entries also cover items without
// those functions.
MenuItems::Item entry(const juce::String& text, std::function<void()> f, bool undoable = false)
{
    MenuItems::Item i;
    i.text = text;
    i.func = f;
    i.undoable = undoable;
    return i;
}

struct Menus : ::testing::Test
{
    TQ::Test::GUI::TestRoot root;
    Log& log = root.recorder.calls;
    TQ::Test::GUI::RecordingUndo& undo = root.recorder;
    juce::Component anchor;
    std::vector<juce::PopupMenu> shown;
    std::vector<std::function<void(int)>> completions;

    void SetUp() override
    {
        root.addAndMakeVisible(anchor);
        GUI::DropDownMenu::Helpers::setShower(
            [this](juce::PopupMenu m, juce::PopupMenu::Options o, std::function<void(int)> done) {
                // The menu must be parented to the root, although callers pass just the anchor.
                EXPECT_EQ(o.getParentComponent(), &root);
                shown.push_back(std::move(m));
                // Held back instead of called, so the menu counts as open until a test runs the
                // completion.
                completions.push_back(std::move(done));
            });
    }
    // The shower is static and its function captures this fixture, so it has to be replaced before
    // the fixture is destroyed.
    void TearDown() override { GUI::DropDownMenu::Helpers::setShower({}); }
};

// Copies the items out of the menu. Each copy owns its sub menu, so the result stays valid after
// the iterator is gone.
std::vector<juce::PopupMenu::Item> itemsOf(const juce::PopupMenu& menu)
{
    std::vector<juce::PopupMenu::Item> items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        items.push_back(it.getItem());
    return items;
}
} // namespace

TEST_F(Menus, AnItemTreesMenu)
{
    MenuItems::Item root;
    root.kind = MenuItems::Item::subMenu;
    auto disabled = entry("Off", [] {});
    disabled.isEnabled = [] { return false; };
    auto ticked = entry("On", [] {});
    ticked.isSelected = [] { return true; };
    MenuItems::Item sub;
    sub.kind = MenuItems::Item::subMenu;
    sub.text = "More";
    MenuItems::Item separator;
    separator.kind = MenuItems::Item::separator;
    sub.children = {entry("a", [] {}), separator, entry("b", [] {})};
    MenuItems::Item unknown;
    unknown.kind = (MenuItems::Item::Kind) 7;
    root.children = {disabled, ticked, sub, unknown};

    const auto menu = GUI::DropDownMenu::createMenu(root, &anchor);
    const auto items = itemsOf(menu);
    // Four children give three items: the one with kind 7 is dropped and its neighbours keep their
    // order.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FALSE(items[0].isEnabled);
    EXPECT_TRUE(items[1].isTicked);
    ASSERT_NE(items[2].subMenu, nullptr);
    const auto subItems = itemsOf(*items[2].subMenu);
    ASSERT_EQ(subItems.size(), 3u);
    EXPECT_TRUE(subItems[1].isSeparator);
}

TEST_F(Menus, AnUndoableEntryLeavesOneStepNamedAfterIt)
{
    int ran = 0;
    // getFuncFor returns a function that is run here directly. Both entries run, but just the
    // undoable one adds a step, named by its text.
    GUI::DropDownMenu::getFuncFor(entry("Clear Bar", [&] { ++ran; }, true), &anchor)();
    GUI::DropDownMenu::getFuncFor(entry("Copy", [&] { ++ran; }, false), &anchor)();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(undo.steps, (std::vector<std::string>{"Clear Bar"}));
}

TEST_F(Menus, HolderShowCloseShow)
{
    GUI::DropDownMenu::Holder holder(anchor);
    int done = 0;
    juce::PopupMenu menu;
    GUI::DropDownMenu::addItem(menu, "Undo", [] {}, "Ctrl+Z");
    holder.show(menu, [&] { ++done; });
    EXPECT_TRUE(holder.isShowing);
    holder.show(menu, [&] { ++done; }); // closes instead
    EXPECT_FALSE(holder.isShowing);
    holder.show(menu, [&] { ++done; });
    // Three calls to show reach the shower twice, because the middle one closed the open menu.
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(itemsOf(shown[0])[0].shortcutKeyDescription, "Ctrl+Z");
    completions.back()(0);
    EXPECT_FALSE(holder.isShowing);
    // This is the third menu's callback. The first menu's completion is not run here, and closing
    // it through the second call ran neither callback.
    EXPECT_EQ(done, 1);
}

TEST_F(Menus, ACompletionAfterTheHolderWentDoesNothing)
{
    int done = 0;
    {
        GUI::DropDownMenu::Holder holder(anchor);
        // done is declared outside this scope, so a callback run after the holder's end would
        // still be counted.
        holder.show(juce::PopupMenu(), [&] { ++done; });
    }
    completions.back()(0);
    EXPECT_EQ(done, 0);
}

// The drop-down button over a real two-state parameter: a press shows its
// choices (the current one ticked), an entry sets it, a second press while
// the menu is open closes it instead of showing another.
TEST_F(Menus, TheButtonShowsARealParametersChoicesAndAnEntrySetsIt)
{
    bool flag = false;
    // The first text belongs to true and the second to false. The menu lists false first, so Quiet
    // is item 0 and, with flag false, the ticked one.
    Parameters::BoolRefChoices param(flag, "Loud", "Quiet");
    GUI::DropDownMenu::Button button{Parameters::Connector(param)};
    root.addAndMakeVisible(button);
    button.setBounds(0, 0, 40, 20);

    button.mouseDown(TQ::Test::mouseAt(button, 10, 10, TQ::Test::left()));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(button.getHolder().isShowing);
    const auto items = itemsOf(shown.back());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "Quiet");
    EXPECT_TRUE(items[0].isTicked);
    EXPECT_EQ(items[1].text, "Loud");
    EXPECT_FALSE(items[1].isTicked);

    button.mouseDown(TQ::Test::mouseAt(button, 10, 10, TQ::Test::left()));
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(button.getHolder().isShowing);

    button.mouseDown(TQ::Test::mouseAt(button, 10, 10, TQ::Test::left()));
    ASSERT_EQ(shown.size(), 2u);
    const auto again = itemsOf(shown.back());
    ASSERT_EQ(again.size(), 2u);
    ASSERT_TRUE(again[1].action);
    // A choice is played in two parts: the action sets the flag, then the completion with the
    // item's id ends the menu and resets isShowing.
    again[1].action();
    EXPECT_TRUE(flag);
    completions.back()(again[1].itemID);
    EXPECT_FALSE(button.getHolder().isShowing);
}
