#pragma once

// The outlines of list items (the bar and pattern lists): hovered, selected
// and armed. Each draws a 2-pixel outline of its bounds and takes no clicks;
// the list item decides which one it shows.
//
// Threads: message thread; HoverRect polls the mouse on the shared timer.

#include "foundation/events/Broadcaster.h"
#include "gui/base/components/OptionalComp.h"
#include "gui/buttons/TransparentToggle.h"
#include "gui/skins/SolidFill.h"
#include "gui/widgets/Widget.h"

namespace TQ::GUI::Plugins::Tambrix
{
// Draws the outline of its bounds in a colour, thickness 2.
class OutlineRect : public Widget
{
public:
    explicit OutlineRect(juce::Colour colour);
    void paint(juce::Graphics& g) override;

protected:
    juce::Colour colour;
};

// 0xff6969ac while the pointer lies over it (also over a control of the item
// under it), else 0xff232323 in the dark skin and 0xff39395b in the light one;
// the skin is read when it is built.
class HoverRect : public OutlineRect
{
public:
    HoverRect();
    bool isHovered() const { return hovered; }
    // One poll of the mouse, as the shared timer runs it.
    void poll();

private:
    juce::Colour idle;
    bool hovered = false;
    Events::Listener timer;
};

// The background of a lane row: the "LaneBoxBackground" fill and, on the
// desktop, a 2-pixel outline that lights up while the pointer is over the row
// or anything on it.
class LaneBoxBackground : public Widget
{
public:
    LaneBoxBackground();
    void resized() override;
    void paintOverChildren(juce::Graphics& g) override;
    bool isHovered() const { return hovered; }
    // One poll of the mouse, as the shared timer runs it.
    void poll();

private:
    Generic::SolidFill fill{"LaneBoxBackground"};
    bool hovered = false;
    Events::Listener timer;
};

// The background of a lane row while a lane-wide brush is in force: the
// "LaneBoxBackground" fill with the lane arrow on it (by the entry
// "LaneArrow", stretched), an invisible toggle over the whole row that runs
// the owner's click, and a 3-pixel outline that lights up while the pointer
// is over the row or anything on it.
class LaneOperateBackground : public Widget
{
public:
    explicit LaneOperateBackground(const CallbackFunc& onClick);
    void resized() override;
    void paintOverChildren(juce::Graphics& g) override;
    bool isHovered() const { return hovered; }
    // One poll of the mouse, as the shared timer runs it.
    void poll();

    OptionalComp arrow;
    Generic::SolidFill fill{"LaneBoxBackground"};
    Buttons::TransparentToggle toggle;

private:
    bool hovered = false;
    Events::Listener timer;
};

class SelectedRect : public OutlineRect
{
public:
    SelectedRect() : OutlineRect(juce::Colour(0xffadb1cb)) {}
};

class ArmedRect : public OutlineRect
{
public:
    ArmedRect() : OutlineRect(juce::Colour(0xffa65165)) {}
};
} // namespace TQ::GUI::Plugins::Tambrix
