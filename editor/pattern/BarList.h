#pragma once

// The "Bars" page of the side menu: one pad per bar of a pattern, showing
// its time signature as two numbers dragged to change it, with insert,
// duplicate and delete buttons, and an add pad after the last bar. A press on
// a pad acts on the bar by button, Shift and brush (Shift on a number only
// starts its fine adjustment); a right click or a long touch opens the bar
// menu. The list rebuilds its pads when the bar count changes and keeps its
// scroll position in the editing state. Pads find their bar by index on every
// access, so a pad that outlives its bar by one poll touches nothing.
//
// BarListLnF is the scroll bar look of both side-menu lists.
//
// Threads: message thread.

#include "editor/pattern/CountListener.h"
#include "editor/toolbar/actions/EditTargets.h"
#include "editor/toolbar/widgets/ImageButtons.h"
#include "editor/toolbar/widgets/Sliders.h"

#include "gui/buttons/ImageToggle.h"
#include "gui/lists/ItemList.h"
#include "gui/popups/DropDownMenu.h"
#include "gui/skins/SolidFill.h"
#include "gui/widgets/Widget.h"
#include "plugin/sequencer/UIState.h"

namespace TQ::GUI::Plugins::Tambrix
{
class BarListLnF : public juce::LookAndFeel_V4
{
public:
    // The one instance; the first call decides its orientation.
    static BarListLnF& getInstance(bool vertical);
    void drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height, bool isVertical,
                       int thumbStart, int thumbSize, bool mouseOver, bool mouseDown) override;
    bool vertical = true;
};

// The add pads' pictures: "MeasurePadOff.svg", lit under the pointer.
Buttons::ImageSet getAddPadImages();

class MeasurePad : public Widget
{
public:
    MeasurePad(TQ::Sequencer::UIState::State& uiState, const PatternRef& pattern,
               TQ::Sequencer::Modifiers::EventsContainer& container, int index);
    ~MeasurePad() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void resized() override;
    void showMenu();

    TQ::Sequencer::UIState::State& uiState;
    PatternRef pattern;
    const int index;
    MeasureSlider beats;
    Generic::SolidFill devider{"BarDevider"};
    MeasureSlider noteValue;
    DeleteButton deleteBarButton;
    DuplicateButton duplicateBar;
    PlusButton addBar;
    Generic::SolidFill background{"MeasurePad"};
    DropDownMenu::Holder menuHolder{*this};
};

class AddBarPad : public Widget
{
public:
    explicit AddBarPad(const PatternRef& pattern);
    void resized() override;

    PatternRef pattern;
    Buttons::ImageFuncToggle addBar;
};

class BarListData : public ItemList::DataBase
{
public:
    BarListData(const PatternRef& pattern, TQ::Sequencer::Modifiers::EventsContainer& container,
                TQ::Sequencer::UIState::State& uiState);
    bool isVertical() override;
    int getNumItems() override;
    float getRelativeItemSize() override { return 0.2f; }
    juce::LookAndFeel* getLookAndFeel() override;
    void setViewPosition(juce::Point<int> position) override { *viewPosition = position; }
    juce::Point<int> getViewPosition() override { return *viewPosition; }
    juce::Component* createItemComponent(int index) override;
    Events::Broadcaster& getBroadcaster() override { return broadcaster; }

    TQ::Sequencer::UIState::State& uiState;
    PatternRef pattern;
    TQ::Sequencer::Modifiers::EventsContainer& container;
    juce::Point<int>* viewPosition;
    Events::Broadcaster broadcaster;

private:
    CountListener listener;
};

using BarList = ItemList::Specialized<BarListData>;
} // namespace TQ::GUI::Plugins::Tambrix
