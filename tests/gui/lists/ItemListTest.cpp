/*
 * Drives a scrolling item list through a fake data source and checks its layout, scrolling,
 * selection and sideways form. Specialized passes its argument to the source and exposes it as
 * dataBase beside the list, so a test alters the source and then reads back what the list reported
 * to it. Bounds set the item sizes, and triggering the source's broadcaster clears the selection.
 */
#include "gui/lists/ItemList.h"

#include "../ControlsSupport.h"

#include <gtest/gtest.h>

using namespace TQ;

namespace
{
struct Numbers : GUI::ItemList::DataBase
{
    explicit Numbers(int n) : count(n) {}
    bool isVertical() override { return vertical; }
    int getNumItems() override { return count; }
    // An item takes a tenth of the visible length: in a view of 300 pixels that is 30, so 30 items
    // need 900.
    float getRelativeItemSize() override { return 0.1f; }
    void setViewPosition(juce::Point<int> p) override { position = p; }
    juce::Point<int> getViewPosition() override { return position; }
    juce::Component* createItemComponent(int) override { return new juce::Component(); }
    Events::Broadcaster& getBroadcaster() override { return broadcaster; }
    // Stores repeats too, so tests can check the order and number of reports as well as the last
    // selection.
    void selectionChanged(const std::vector<int>& s) override { selections.push_back(s); }

    int count;
    bool vertical = true;
    juce::Point<int> position;
    Events::Broadcaster broadcaster;
    std::vector<std::vector<int>> selections;
};

bool press(GUI::ItemList::List& list, int key)
{
    // Goes straight to the items component, so no window or keyboard focus is needed. The result
    // tells whether the key was used.
    return list.getItems().keyPressed(juce::KeyPress(key));
}
} // namespace

TEST(ItemList, TenOfThirtyVisibleAndTheScrollKeptOverAResize)
{
    GUI::ItemList::Specialized<Numbers> s(30);
    s.setBounds(0, 0, 200, 300);
    auto& list = s.list;
    EXPECT_EQ(list.getItems().getHeight(), 900); // three visible heights
    EXPECT_EQ(list.getItems().getItems()[3]->getBounds(), juce::Rectangle<int>(0, 90, 192, 30)); // beside the scroll bar

    list.getViewport().setViewPosition(40, 300);
    EXPECT_EQ(s.dataBase.position, juce::Point<int>(0, 300)); // never sideways
    EXPECT_EQ(list.getViewport().getViewPositionX(), 0);

    s.setBounds(0, 0, 100, 150); // ten items still fill the visible height
    EXPECT_EQ(list.getItems().getHeight(), 450);
    EXPECT_EQ(list.getItems().getItems()[0]->getHeight(), 15);
    EXPECT_EQ(list.getViewport().getViewPositionY(), 300);

    // Five items of 30 pixels cover just 150, yet the content still fills the view's 300.
    GUI::ItemList::Specialized<Numbers> few(5);
    few.setBounds(0, 0, 200, 300);
    EXPECT_EQ(few.list.getItems().getHeight(), 300);
}

TEST(ItemList, ArrowsAndClicksSelect)
{
    GUI::ItemList::Specialized<Numbers> s(3);
    s.setBounds(0, 0, 100, 100);
    auto& db = s.dataBase;
    EXPECT_TRUE(press(s.list, juce::KeyPress::downKey));
    EXPECT_TRUE(press(s.list, juce::KeyPress::downKey));
    EXPECT_TRUE(press(s.list, juce::KeyPress::downKey));
    EXPECT_TRUE(press(s.list, juce::KeyPress::downKey)); // stays on the last, still reported
    EXPECT_EQ(db.selections, (std::vector<std::vector<int>>{{0}, {1}, {2}, {2}}));
    EXPECT_FALSE(press(s.list, 'a'));

    // A click below the items hits none and changes nothing.
    auto& items = s.list.getItems();
    // Items are 10 pixels high here: y 5 falls on item 0, while y 95 lies past the last one's end
    // at 30.
    items.mouseUp(TQ::Test::mouseAt(items, 50, 5));
    EXPECT_EQ(items.getSelected(), std::vector<int>{0});
    items.mouseUp(TQ::Test::mouseAt(items, 50, 95));
    // Four arrow presses and the one click that hit.
    EXPECT_EQ(db.selections.size(), 5u);

    db.broadcaster.trigger();
    EXPECT_TRUE(s.list.getItems().getSelected().empty());
}

TEST(ItemList, ArrowsOnAnEmptyListDoNothing)
{
    GUI::ItemList::Specialized<Numbers> s(0);
    s.setBounds(0, 0, 100, 100);
    EXPECT_EQ(s.list.getItems().getHeight(), 100);
    press(s.list, juce::KeyPress::downKey);
    press(s.list, juce::KeyPress::upKey);
    EXPECT_TRUE(s.dataBase.selections.empty());
}

TEST(ItemList, AHorizontalGrid)
{
    GUI::ItemList::Specialized<Numbers> s(30);
    s.dataBase.vertical = false;
    // The list was built while vertical was true, so the change is announced before the layout.
    s.dataBase.broadcaster.trigger();
    s.setBounds(0, 0, 300, 200);
    EXPECT_EQ(s.list.getItems().getWidth(), 900);
    EXPECT_EQ(s.list.getItems().getItems()[2]->getBounds(), juce::Rectangle<int>(60, 0, 30, 192));
}
