#pragma once

// A scrolling list (or grid) of item components whose content, size,
// orientation and selection behaviour come from a DataBase. Items are sized
// relative to the visible area, so a list shows the same number of items
// whatever its pixel size, and the scroll position lives in the data base,
// so a list that is rebuilt comes back where it was. Every trigger of the
// data base's broadcaster rebuilds the items (the selection is lost) and lays
// the list out again.
//
// Threads: message thread.

#include "gui/base/components/OptionalComp.h"

#include "foundation/events/Broadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace TQ::GUI::ItemList
{
class DataBase
{
public:
    virtual ~DataBase() = default;

    virtual bool isVertical() = 0;
    virtual int getItemsPerLine() { return 1; }
    virtual int getNumItems() = 0;
    // One item's length along the list, as a share of the visible length.
    virtual float getRelativeItemSize() = 0;
    virtual juce::LookAndFeel* getLookAndFeel();
    virtual void setViewPosition(juce::Point<int> position) = 0;
    virtual juce::Point<int> getViewPosition() = 0;
    // A new component for the item; the list owns it.
    virtual juce::Component* createItemComponent(int index) = 0;
    virtual void paintSelection(juce::Graphics&, juce::Rectangle<int>) {}
    virtual void paintItem(juce::Graphics&, juce::Rectangle<int>, int) {}
    virtual Events::Broadcaster& getBroadcaster() = 0;
    virtual bool isMultiSelect() { return false; }
    virtual void selectionChanged(const std::vector<int>&) {}
    virtual bool keyPressed(const std::vector<int>&, const juce::KeyPress&) { return false; }
    virtual bool listensToNestedChildren() { return false; }
    virtual bool paintsSelectionOverItem() { return true; }
};

class ItemComp : public juce::Component
{
public:
    ItemComp(DataBase& db, int index, juce::Component* content);

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;

    DataBase& dataBase;
    const int index;
    bool selected = false;
    OptionalComp host;
};

class Items : public juce::Component
{
public:
    explicit Items(DataBase& db);
    ~Items() override;

    void rebuild();
    void resized() override;
    void mouseUp(const juce::MouseEvent& e) override;
    bool keyPressed(const juce::KeyPress& key) override;

    int firstSelected() const;
    void selectOnly(int index);
    std::vector<int> getSelected() const;

    const std::vector<std::unique_ptr<ItemComp>>& getItems() const { return items; }

private:
    DataBase& dataBase;
    std::vector<std::unique_ptr<ItemComp>> items;
    Events::Listener listener;
};

class NotifyingPort : public juce::Viewport
{
public:
    void visibleAreaChanged(const juce::Rectangle<int>& area) override;

    CallbackFunc onVisibleAreaChanged;
};

class List : public juce::Component
{
public:
    explicit List(DataBase& db);
    ~List() override;

    void resized() override;

    NotifyingPort& getViewport() { return viewport; }
    Items& getItems() { return items; }

private:
    DataBase& dataBase;
    NotifyingPort viewport;
    Items items;
    Events::Listener listener;
};

// A data base and its list in one component.
template <class T> class Specialized : public juce::Component
{
public:
    template <typename... Args> explicit Specialized(Args&&... args) : dataBase(std::forward<Args>(args)...)
    {
        addAndMakeVisible(list);
    }

    void resized() override { list.setBounds(getLocalBounds()); }

    T dataBase;
    List list{dataBase};
};
} // namespace TQ::GUI::ItemList
