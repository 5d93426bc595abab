/*
 * Shows the entries of a DataBase as selectable items in a scrolling viewport. Items holds one
 * ItemComp per entry and makes them anew when the broadcaster fires; List sizes Items from the
 * entry count and the relative item size, and keeps the scroll position in the DataBase. Clicks
 * and the arrow keys change the selected flags of the ItemComps, and the resulting indices go out
 * through selectionChanged. The flags live in the ItemComps alone, so a rebuild discards them.
 */
#include "gui/lists/ItemList.h"

#include "gui/base/layout/PlaceInParent.h"
#include "gui/popups/PopupContainer.h"

#include <cmath>

namespace TQ::GUI::ItemList
{
juce::LookAndFeel* DataBase::getLookAndFeel()
{
    return &getPlainLookAndFeel();
}

ItemComp::ItemComp(DataBase& db, int i, juce::Component* content) : dataBase(db), index(i)
{
    addAndMakeVisible(host);
    host.setComp(content);
}

void ItemComp::paint(juce::Graphics& g)
{
    dataBase.paintItem(g, getLocalBounds(), index);
    if (!dataBase.paintsSelectionOverItem() && selected)
        dataBase.paintSelection(g, getLocalBounds());
}

void ItemComp::paintOverChildren(juce::Graphics& g)
{
    // The opposite test to the one in paint, so a selected item has its selection drawn once,
    // either beneath its content or above it.
    if (dataBase.paintsSelectionOverItem() && selected)
        dataBase.paintSelection(g, getLocalBounds());
}

void ItemComp::resized()
{
    for (auto* child : getChildren())
        Utils::fillParent(*child);
}

Items::Items(DataBase& db) : dataBase(db), listener(db.getBroadcaster(), [this] { rebuild(); }, true)
{
}

Items::~Items()
{
    // Detached first, so that no broadcast can start a rebuild while the items are being
    // destroyed.
    listener.detach();
    items.clear();
}

void Items::rebuild()
{
    // Destroys all the item components, so no pointer to an ItemComp may be kept across a
    // broadcast.
    items.clear();
    const int n = dataBase.getNumItems();
    for (int i = 0; i < n; ++i)
    {
        auto item = std::make_unique<ItemComp>(dataBase, i, dataBase.createItemComponent(i));
        addAndMakeVisible(*item);
        // Clicks land on the host or its content, not on Items, so Items listens there; mouseUp
        // converts the position back to its own coordinates.
        item->host.addMouseListener(this, dataBase.listensToNestedChildren());
        items.push_back(std::move(item));
    }
    // Called by hand: adding children does not change the size of Items, so JUCE would not lay the
    // new ones out.
    resized();
}

void Items::resized()
{
    const juce::Component* list = nullptr;
    // The List is not the direct parent, as the viewport sits in between, so the search goes
    // upwards. Until Items is inside a List there is no size to measure by, and the layout is
    // skipped.
    for (auto* c = getParentComponent(); c != nullptr && list == nullptr; c = c->getParentComponent())
        if (dynamic_cast<const List*>(c) != nullptr)
            list = c;
    if (list == nullptr)
        return;
    // Across the list the items take the room beside the scroll bar.
    const bool alongY = dataBase.isVertical();
    const float w = alongY && getWidth() > 0 ? (float) getWidth() : (float) list->getWidth();
    // Along the scroll direction the size must come from the List: that of Items covers the whole
    // content, not the visible part. Across it, the List's size only stands in while Items still
    // has none.
    const float h = !alongY && getHeight() > 0 ? (float) getHeight() : (float) list->getHeight();
    const float g = dataBase.getRelativeItemSize();
    // Written as negated comparisons so that NaN is turned away too.
    if (!(w > 0.0f) || !(h > 0.0f) || !(g > 0.0f))
        return;
    const int k = juce::jmax(1, dataBase.getItemsPerLine());
    const int n = (int) items.size();
    const bool vertical = dataBase.isVertical();
    for (int index = 0; index < n; ++index)
    {
        const int line = index / k, across = index % k;
        juce::Rectangle<float> r;
        if (vertical)
            r = {across * w / k, line * g * h, w / k, g * h};
        else
            r = {line * g * w, across * h / k, g * w, h / k};
        Utils::setBoundsExact(*items[(size_t) index], r);
    }
}

std::vector<int> Items::getSelected() const
{
    std::vector<int> selected;
    for (auto& item : items)
        if (item->selected)
            selected.push_back(item->index);
    return selected;
}

int Items::firstSelected() const
{
    for (auto& item : items)
        if (item->selected)
            return item->index;
    return -1;
}

void Items::selectOnly(int index)
{
    // An empty list has nothing to select.
    if (items.empty())
        return;
    // An index past either end becomes the nearest item, which the arrow keys rely on to stop at
    // the first and last one.
    index = juce::jlimit(0, (int) items.size() - 1, index);
    for (auto& item : items)
    {
        if (item->selected && item->index != index)
        {
            item->selected = false;
            item->repaint();
        }
    }
    auto& chosen = *items[(size_t) index];
    if (!chosen.selected)
    {
        chosen.selected = true;
        chosen.repaint();
    }
    // Sent even if the selection stayed the same. It is the last step, so a handler that causes a
    // rebuild leaves no destroyed item in use here.
    dataBase.selectionChanged({index});
}

void Items::mouseUp(const juce::MouseEvent& e)
{
    setWantsKeyboardFocus(true);
    const auto p = e.getEventRelativeTo(this).getPosition();
    ItemComp* target = nullptr;
    for (auto& item : items)
    {
        if (item->getBoundsInParent().contains(p))
        {
            target = item.get();
            break;
        }
    }
    if (target == nullptr)
        return;
    // With multiple selection a click toggles the item and leaves the others alone. Otherwise the
    // clicked item becomes the only one, and a second click does not deselect it.
    if (dataBase.isMultiSelect())
    {
        target->selected = !target->selected;
        target->repaint();
    }
    else
    {
        for (auto& item : items)
        {
            const bool want = item.get() == target;
            if (item->selected != want)
            {
                item->selected = want;
                item->repaint();
            }
        }
    }
    dataBase.selectionChanged(getSelected());
}

bool Items::keyPressed(const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const bool plain = !mods.isShiftDown() && !mods.isCtrlDown() && !mods.isAltDown();
    if (plain && key.getKeyCode() == juce::KeyPress::downKey)
    {
        // Without a selection firstSelected gives -1, so the down key picks item 0. If several
        // items are selected, the step starts from the first and leaves a single one.
        selectOnly(firstSelected() + 1);
        return true;
    }
    if (plain && key.getKeyCode() == juce::KeyPress::upKey)
    {
        const int first = firstSelected();
        selectOnly(first < 0 ? 0 : first - 1);
        return true;
    }
    // Other keys, and arrows with Shift, Ctrl or Alt, are left to the DataBase, whose answer tells
    // JUCE whether the key was used.
    return dataBase.keyPressed(getSelected(), key);
}

void NotifyingPort::visibleAreaChanged(const juce::Rectangle<int>&)
{
    // Called through a copy, so the callback may replace the member while it runs.
    const auto callback = onVisibleAreaChanged;
    callback();
}

List::List(DataBase& db) : dataBase(db), items(db), listener(db.getBroadcaster(), [this] { resized(); }, true)
{
    setLookAndFeel(db.getLookAndFeel());
    const bool vertical = db.isVertical();
    viewport.setViewedComponent(&items, false);
    viewport.setWantsKeyboardFocus(false);
    viewport.setScrollBarsShown(vertical, !vertical, false, false);
    viewport.setViewPosition(db.getViewPosition());
    // Set after the first setViewPosition: Items has no size yet, so that position is limited to 0
    // and would overwrite the stored one.
    viewport.onVisibleAreaChanged = [this] {
        auto p = viewport.getViewPosition();
        if (dataBase.isVertical())
            p.x = 0;
        else
            p.y = 0;
        // Holds the view at 0 across the list. The correction may call this again, but then the
        // position already matches and it ends.
        if (p != viewport.getViewPosition())
            viewport.setViewPosition(p);
        dataBase.setViewPosition(p);
    };
    addAndMakeVisible(viewport);
}

List::~List()
{
    // JUCE requires a component to drop its look-and-feel before it is destroyed.
    setLookAndFeel(nullptr);
    listener.detach();
    // Emptied before the view is taken out, so that the resulting change of position does not
    // reach the DataBase.
    viewport.onVisibleAreaChanged = {};
    viewport.setViewedComponent(nullptr, false);
}

void List::resized()
{
    // Read before anything is resized, because the layout below can move the view and so change
    // the stored position; the end of the method puts it back.
    const auto position = dataBase.getViewPosition();
    Utils::fillParent(viewport);
    // Measured in visible lengths: 25 items of 0.1 give 2.5, while 4 items give 0.4, raised to 1
    // so that Items fills the viewport.
    const float length = std::max((float) dataBase.getNumItems() * dataBase.getRelativeItemSize(), 1.0f);
    const auto vis = viewport.getLocalBounds().toFloat();
    // The scroll bar is shown only along the list: the cross size is what it leaves.
    const bool scrolls = length > 1.0f;
    if (dataBase.isVertical())
    {
        // The bar's room follows from the length, not from whether the bar is showing at this
        // moment: a viewport 600 wide with a bar of 8 leaves 592.
        const float across = scrolls ? (float) viewport.getWidth() - (float) viewport.getScrollBarThickness()
                                     : vis.getWidth();
        Utils::placeWithin(items, {0, 0}, {across, vis.getHeight()}, {0, 0}, {1, length}, Utils::stretchToFit, 1.0);
    }
    else
    {
        const float across = scrolls ? (float) viewport.getHeight() - (float) viewport.getScrollBarThickness()
                                     : vis.getHeight();
        Utils::placeWithin(items, {0, 0}, {vis.getWidth(), across}, {0, 0}, {length, 1}, Utils::stretchToFit, 1.0);
    }
    if (viewport.getViewedComponent() != nullptr)
        viewport.setViewPosition(position);
}
} // namespace TQ::GUI::ItemList
