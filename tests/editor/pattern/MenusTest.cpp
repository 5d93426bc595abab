// The side menus: the page follows the bar-view flag through rebuilds, the
// quantize box's popup stores the grid, and the tablet band fades its lists
// and never keeps the bars of a pattern that left the list.

#include "PatternFixture.h"

#include "editor/pattern/RightSideMenu.h"

using namespace PatternTest;
using namespace TQ::GUI::Plugins::Tambrix;

namespace
{
class MenusTest : public Fixture
{
protected:
    template <class Menu> Menu& build(std::unique_ptr<Menu>& menu)
    {
        menu = std::make_unique<Menu>(state);
        root.addAndMakeVisible(*menu);
        menu->setBounds(0, 0, 170, 500);
        return *menu;
    }
    void TearDown() override
    {
        menu.reset();
        tablet.reset();
    }
    std::unique_ptr<RightSideMenu> menu;
    std::unique_ptr<MobileRightSideMenu> tablet;
};
} // namespace

TEST_F(MenusTest, ThePageFollowsTheFlagAndSurvivesARebuild)
{
    auto& m = build(menu);
    EXPECT_NE(m.getPatternList(), nullptr);
    EXPECT_NE(m.getQuantizeBox(), nullptr);
    EXPECT_EQ(m.getBarList(), nullptr);
    // The page switch in the header flips the flag.
    auto& toggle = m.viewSwitch.getToggle().toggle;
    press(toggle, toggle);
    tick();
    EXPECT_TRUE(state.params.barViewFlag.getBool());
    ASSERT_NE(m.getBarList(), nullptr);
    EXPECT_EQ(m.getPatternList(), nullptr);
    EXPECT_EQ(m.getQuantizeBox(), nullptr);
    EXPECT_NE(m.patternNameHolder.getComp(), nullptr);

    // A rebuild for another pattern keeps the bars page, of the pattern now
    // current (an index beyond the list shows the last one).
    patterns().insertPattern(1);
    live().current = 7;
    auto& again = build(menu);
    ASSERT_NE(again.getBarList(), nullptr);
    EXPECT_EQ(&again.getBarList()->dataBase.container, &container(1));
    // The lists take the band from 10 % to 90 % of the height.
    EXPECT_EQ(again.barListHolder.getBounds(), juce::Rectangle<int>(0, 50, 170, 400));
}

TEST_F(MenusTest, TheQuantizePopupStoresTheGridAndShowsItsState)
{
    MenuCatcher menus;
    auto& box = *build(menu).getQuantizeBox();
    EXPECT_EQ(box.display.getStateIndex() % 2, 1); // off
    press(box.quantize, box.quantize);
    ASSERT_EQ(menus.menus.size(), 1u);
    EXPECT_EQ(menus.texts(), (std::vector<std::string>{"4|4", "2|4", "1|4", "1|8", "1|16", "1|32"}));
    EXPECT_TRUE(box.isMenuOpen());
    std::vector<std::string> ticked;
    for (juce::PopupMenu::MenuItemIterator it(menus.menus.back()); it.next();)
        if (it.getItem().isTicked)
            ticked.push_back(it.getItem().text.toStdString());
    EXPECT_EQ(ticked, std::vector<std::string>{"4|4"});

    const int start = steps();
    const int updates = root.updates;
    ASSERT_TRUE(menus.choose("1|8"));
    EXPECT_EQ(live().quantize.load(), 0.5);
    EXPECT_FALSE(box.isMenuOpen());
    EXPECT_EQ(root.updates, updates + 1);
    EXPECT_EQ(steps(), start);
    // Saved with the state, and ticked in the next popup.
    EXPECT_NE(state.toJson(TQ::ReflectorOptions::hostState()).dump().find("\"quantize\":0.5"), std::string::npos);
    press(box.quantize, box.quantize);
    ticked.clear();
    for (juce::PopupMenu::MenuItemIterator it(menus.menus.back()); it.next();)
        if (it.getItem().isTicked)
            ticked.push_back(it.getItem().text.toStdString());
    EXPECT_EQ(ticked, std::vector<std::string>{"1|8"});
    menus.close();

    // An item chosen after the box went still stores the grid.
    auto action = QuantizeControl::getTimeSigFunc(patterns(), &box, 0.25);
    menu.reset();
    action();
    EXPECT_EQ(live().quantize.load(), 0.25);
}

TEST_F(MenusTest, TheTabletBandFadesItsListsAndBringsTheSameOneBack)
{
    auto& t = build(tablet);
    auto* patternsShown = t.getPatternList();
    ASSERT_NE(patternsShown, nullptr);
    while (t.patternListHolder.advance())
    {
    }
    state.params.barViewFlag.setValueNotifyingHost(1.0f);
    tick();
    ASSERT_NE(t.getBarList(), nullptr);
    EXPECT_TRUE(t.patternListHolder.isHiding());
    int ticks = 0;
    while (t.barListHolder.advance())
        ++ticks;
    EXPECT_NEAR(ticks, 13, 1);

    // Back to patterns before the old list is gone: the same list fades in.
    state.params.barViewFlag.setValueNotifyingHost(0.0f);
    tick();
    EXPECT_EQ(t.getPatternList(), patternsShown);
    EXPECT_FALSE(t.patternListHolder.isHiding());
}

TEST_F(MenusTest, TheTabletBarsPageNeverOutlivesItsPattern)
{
    state.params.barViewFlag.setValueNotifyingHost(1.0f);
    patterns().insertPattern(1);
    live().current = 1;
    auto& t = build(tablet);
    ASSERT_NE(t.getBarList(), nullptr);
    EXPECT_EQ(&t.getBarList()->dataBase.container, &container(1));
    // Pattern 1 leaves (as an undone "Add Pattern" takes it): the page is
    // built anew for the pattern shown now, before any poll.
    live().current = 0;
    patterns().patterns.erase(patterns().patterns.begin() + 1);
    patterns().broadcaster.trigger();
    ASSERT_NE(t.getBarList(), nullptr);
    EXPECT_EQ(&t.getBarList()->dataBase.container, &container(0));
    tick();
    // Switching the current pattern alone keeps the listed bars.
    patterns().insertPattern(1);
    live().current = 1;
    tick();
    EXPECT_EQ(&t.getBarList()->dataBase.container, &container(0));
}
