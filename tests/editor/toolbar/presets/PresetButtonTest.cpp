// The product's preset button: the name it shows and how, the menu its press
// opens (walked item by item), a load chosen there as one undo step, and the
// button going while its menu is open. Also run under AddressSanitizer.

#include "editor/toolbar/widgets/PresetButton.h"

#include "editor/toolbar/widgets/Captions.h"

#include "gui/ControlsSupport.h"
#include "gui/popups/DropDownMenu.h"
#include "plugin/PresetTestSupport.h"
#include "support/TestSupport.h"
#include "support/gui/MenuItems.h"
#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

namespace
{
using TQ::Test::GUI::itemsOf;
using namespace TQ;
using GUI::Plugins::Tambrix::PresetButton;

// Hosts one button on a root component, with a preset document in a folder of its own. Members are
// destroyed in reverse order, so the button goes before the preset and the root it refers to.
struct PresetButtons : ::testing::Test
{
    TQ::Test::GUI::TestRoot root;
    // Named after the running test, so that cases don't find each other's preset files.
    juce::File folder = TQ::Test::freshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    TQ::Test::FolderDocument preset{folder};
    std::unique_ptr<PresetButton> button;
    std::vector<juce::PopupMenu> shown;
    std::vector<std::function<void(int)>> dismiss;

    void SetUp() override
    {
        preset.getUserFolder().createDirectory();
        // The one user preset: its file name becomes the menu entry, and its number 7 later proves
        // that this document was loaded.
        TQ::Test::writeDocument(preset.getUserFolder().getChildFile("Dusty Breaks.json"),
                                TQ::Test::documentJson("7", 7));
        preset.name = "Init";
        button = std::make_unique<PresetButton>(preset);
        root.addAndMakeVisible(*button);
        root.setVisible(true);
        button->setBounds(10, 10, 200, 40);
    }
    // The shower is shared by all menus and the captured one holds a pointer to this fixture, so
    // it must be taken out before the fixture dies.
    void TearDown() override { GUI::DropDownMenu::Helpers::setShower({}); }

    // Keeps menus from appearing: each is stored in shown, and its completion callback at the same
    // index in dismiss. To the button a menu stays open until the test calls that callback.
    void captureMenus()
    {
        GUI::DropDownMenu::Helpers::setShower(
            [this](juce::PopupMenu m, juce::PopupMenu::Options, auto done)
            {
                shown.push_back(std::move(m));
                dismiss.push_back(std::move(done));
            });
    }
    // A press where the name is drawn.
    void press()
    {
        const auto centre = button->getLocalBounds().getCentre();
        auto* target = button->getComponentAt(centre);
        // A failed ASSERT leaves only press(), not the test that called it, so the cases check the
        // number of menus themselves afterwards.
        ASSERT_EQ(target, &button->area) << "the name lets the press through";
        const auto p = target->getLocalPoint(button.get(), centre).toFloat();
        target->mouseDown(TQ::Test::mouseAt(*target, p.x, p.y, TQ::Test::left()));
        target->mouseUp(TQ::Test::mouseAt(*target, p.x, p.y));
    }
};

TEST_F(PresetButtons, ShowThePresetsNameInTheControlFontAndFollowIt)
{
    auto& label = button->name.label;
    EXPECT_EQ(label.getShownText(), "Init");
    EXPECT_EQ(label.font.getTypefaceName(), GUI::Plugins::Tambrix::getControlTypeface().getTypefaceName());
    EXPECT_EQ(label.colour, juce::Colour(0xffd7dbf6));
    EXPECT_FLOAT_EQ(label.relativeHeight, 0.025f);
    EXPECT_EQ(label.getBounds(), button->getLocalBounds());

    preset.name = "Dusty Breaks";
    // Nothing tells the button about the new name, so the message loop has to run until the label
    // has picked it up.
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return label.getShownText() == "Dusty Breaks"; }, 500));
}

TEST_F(PresetButtons, ANameTooWideForTheButtonEndsInDotsAndStaysInside)
{
    auto& label = button->name.label;
    preset.name = "Late Night Broken Beat Kit With Room And Plate";
    // getText() is the whole name and getShownText() what is left of it after shortening. Waiting
    // for the first makes sure the second belongs to the new name.
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return label.getText() == preset.name; }, 500));
    const auto shown = label.getShownText();
    EXPECT_TRUE(shown.endsWith("...")) << shown;
    EXPECT_TRUE(preset.name.startsWith(shown.dropLastCharacters(3))) << shown;
    // The label's font height is a share of the root's height, not of the button's: 0.025 of a
    // root 540 high would be 13.5. The width must be measured at that size.
    const auto font = label.font.withHeight(root.getHeight() * label.relativeHeight);
    EXPECT_LE(font.getStringWidthFloat(shown), float(button->getWidth()));

    button->setSize(600, 40);
    EXPECT_EQ(label.getShownText(), preset.name) << "a wider button shows it whole";
}

TEST_F(PresetButtons, APressOpensThePresetMenuASecondClosesIt)
{
    captureMenus();
    press();
    ASSERT_EQ(shown.size(), 1u);
    std::vector<std::string> texts;
    for (const auto& i : itemsOf(shown[0]))
        texts.push_back(i.isSeparator ? "-" : i.text.toStdString());
    // The order matters, as the checks below go by index: 3 is the "Factory:" title, 6 the user
    // preset. No factory presets are listed here, so a separator follows that title directly.
    const std::vector<std::string> expected{"Init Preset",
                                            "Default Preset",
                                            "-",
                                            "Factory:",
                                            "-",
                                            "User:",
                                            "Dusty Breaks",
                                            "-",
                                            "Save To Menu",
                                            "Save to File",
                                            "Load from File",
                                            "Show Preset Dir",
                                            "Check For Updates",
                                            "Open Source Libs"};
    EXPECT_EQ(texts, expected);
    const auto items = itemsOf(shown[0]);
    EXPECT_FALSE(items[3].isEnabled) << "the section titles are not choices";
    EXPECT_TRUE(items[6].isEnabled);
    EXPECT_FALSE(items[6].isTicked);

    // The first menu was never dismissed, so the button still counts it as open. This press only
    // closes it, and the third one opens menu number two.
    press();
    EXPECT_EQ(shown.size(), 1u) << "the second press closes instead of opening another";
    EXPECT_FALSE(button->holder.isShowing);
    press();
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(PresetButtons, ALoadChosenInItsMenuIsOneStepAndShowsTheNewName)
{
    captureMenus();
    press();
    ASSERT_EQ(shown.size(), 1u);
    // Plays the choice by hand: first the entry's action, then the menu's completion with a result
    // other than 0, as for a menu closed by a choice.
    for (const auto& i : itemsOf(shown[0]))
        if (i.text == "Dusty Breaks")
            i.action();
    dismiss[0](1);
    EXPECT_EQ(preset.number, 7);
    // One named step and no transaction left open: the load can be undone as a whole, and later
    // edits don't get drawn into it.
    EXPECT_EQ(root.recorder.steps, (std::vector<std::string>{"Load Preset"}));
    EXPECT_EQ(root.recorder.openTransactions, 0);
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return button->name.label.getShownText() == "Dusty Breaks"; }, 500));
    EXPECT_FALSE(button->holder.isShowing);
}

TEST_F(PresetButtons, GoneWhileItsMenuIsOpenLeavesNothingBehind)
{
    captureMenus();
    press();
    ASSERT_EQ(shown.size(), 1u);
    // The items are taken out before the button goes, so that their actions can still be called
    // afterwards. 0 is the result of a menu closed without a choice.
    const auto items = itemsOf(shown[0]);
    button.reset();
    // The menu's late completion and a late choice find the button gone.
    dismiss[0](0);
    for (const auto& i : items)
        if (i.text == "Init Preset")
            i.action();
    EXPECT_TRUE(root.recorder.steps.empty());
    EXPECT_EQ(root.recorder.openTransactions, 0);
}

TEST_F(PresetButtons, ARealMenuClosesWithItsButton)
{
    if (!TQ::Test::GUI::InputDriver::hasDisplay())
        GTEST_SKIP() << "needs a display";
    root.setBounds(0, 0, 960, 540);
    TQ::Test::GUI::InputDriver driver(root);
    // A menu closes at once when no window of the program has the focus.
    root.setWantsKeyboardFocus(true);
    root.toFront(true);
    root.grabKeyboardFocus();
    TQ::Test::pumpUntil([&] { return root.hasKeyboardFocus(true); }, 1000);
    // Counts the root's children with the button among them. An open menu adds to the count; with
    // the menu and the button both gone it is one below the start.
    const int before = root.getNumChildComponents();
    driver.click(button->getBounds().getCentre().toFloat());
    ASSERT_TRUE(TQ::Test::pumpUntil([&] { return root.getNumChildComponents() > before; }, 2000))
        << "the menu opens inside the editor";
    // A menu that opens and closes again at once would pass the wait above, so it is looked at
    // once more after a while.
    TQ::Test::pumpFor(300);
    ASSERT_GT(root.getNumChildComponents(), before) << "the menu stays open after the click";
    EXPECT_TRUE(button->holder.isShowing);
    button.reset();
    EXPECT_TRUE(TQ::Test::pumpUntil([&] { return root.getNumChildComponents() == before - 1; }, 2000))
        << "no menu is left open without its button";
    EXPECT_TRUE(root.recorder.steps.empty());
}
} // namespace
