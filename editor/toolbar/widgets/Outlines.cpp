/*
 * Draws the outlines and lane backgrounds, with hover found by polling instead of mouse events. A
 * shared-timer listener calls poll(), which lets Hover::follow update the hovered flag that
 * painting depends on. HoverRect turns the flag into a stored colour, while the lane backgrounds
 * choose theirs at each paint.
 */
#include "editor/toolbar/widgets/Outlines.h"

#include "editor/toolbar/widgets/Hover.h"

#include "foundation/events/SharedTimer.h"
#include "foundation/files/DevFolder.h"
#include "gui/base/layout/PlaceInParent.h"
#include "gui/skins/Skins.h"

namespace TQ::GUI::Plugins::Tambrix
{
OutlineRect::OutlineRect(juce::Colour c) : colour(c)
{
    // Lets clicks pass to whatever lies beneath the outline.
    setInterceptsMouseClicks(false, false);
}

void OutlineRect::paint(juce::Graphics& g)
{
    g.setColour(colour);
    Generic::drawOutlineWithinClip(g, getLocalBounds().toFloat(), 2.0f);
}

HoverRect::HoverRect()
    : OutlineRect(juce::Colour(Skins::isDarkMode() ? 0xff232323 : 0xff39395b)),
      idle(colour),
      timer(*Events::SharedTimer::getInstance(), [this] { poll(); })
{
}

void HoverRect::poll()
{
    if (Hover::follow(*this, hovered, Hover::Rule::position))
        colour = hovered ? juce::Colour(0xff6969ac) : idle;
}
LaneBoxBackground::LaneBoxBackground() : timer(*Events::SharedTimer::getInstance(), [this] { poll(); })
{
    addAndMakeVisible(fill);
}

void LaneBoxBackground::resized()
{
    fill.setBounds(getLocalBounds());
}

void LaneBoxBackground::poll()
{
    // The result can be dropped, unlike in HoverRect, because paintOverChildren reads hovered
    // itself.
    Hover::follow(*this, hovered, Hover::Rule::component);
}

// Drawn over the children because the fill covers the full bounds and would hide an outline made
// in paint().
void LaneBoxBackground::paintOverChildren(juce::Graphics& g)
{
    if (DevFolder::isMobileForced())
        return;
    const auto colour = hovered ? 0xff6969ac : Skins::isDarkMode() ? 0xff232323 : 0xff14142f;
    g.setColour(juce::Colour(colour));
    Generic::drawOutlineWithinClip(g, getLocalBounds().toFloat(), 2.0f);
}

LaneOperateBackground::LaneOperateBackground(const CallbackFunc& onClick)
    : toggle(onClick), timer(*Events::SharedTimer::getInstance(), [this] { poll(); })
{
    arrow.setImage(Skins::isDarkMode() ? "DarkModeLaneArrow.svg" : "LaneArrow.svg");
    addAndMakeVisible(fill);
    addAndMakeVisible(arrow);
    // Added last to lie above the arrow and fill, so it gets the clicks over the whole row.
    addAndMakeVisible(toggle);
}

void LaneOperateBackground::resized()
{
    fill.setBounds(getLocalBounds());
    toggle.setBounds(getLocalBounds());
    const auto box = scheme.entry("LaneArrow").getRelative();
    Utils::placeInParent(arrow, box.getX(), box.getY(), box.getWidth(), box.getHeight());
}

void LaneOperateBackground::poll()
{
    Hover::follow(*this, hovered, Hover::Rule::component);
}

void LaneOperateBackground::paintOverChildren(juce::Graphics& g)
{
    const bool dark = Skins::isDarkMode();
    const auto colour = dark ? (hovered ? 0xff2d2d2d : 0xff232323) : (hovered ? 0xff6969ac : 0xff39395b);
    g.setColour(juce::Colour(colour));
    Generic::drawOutlineWithinClip(g, getLocalBounds().toFloat(), 3.0f);
}
} // namespace TQ::GUI::Plugins::Tambrix
