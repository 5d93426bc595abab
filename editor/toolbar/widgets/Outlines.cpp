#include "editor/toolbar/widgets/Outlines.h"

#include "editor/toolbar/widgets/Hover.h"

#include "foundation/events/SharedTimer.h"
#include "foundation/files/DevFolder.h"
#include "gui/skins/Skins.h"

namespace TQ::GUI::Plugins::Tambrix
{
OutlineRect::OutlineRect(juce::Colour c) : colour(c)
{
    setInterceptsMouseClicks(false, false);
}

void OutlineRect::paint(juce::Graphics& g)
{
    g.setColour(colour);
    g.drawRect(getLocalBounds().toFloat(), 2.0f);
}

HoverRect::HoverRect()
    : OutlineRect(juce::Colour(Skins::isDarkMode() ? 0xff232323 : 0xff39395b)),
      idle(colour),
      timer(*Events::SharedTimer::getInstance(), [this] { poll(); })
{
}

void HoverRect::poll()
{
    const auto pointer = Hover::findPointer();
    const bool now = pointer.has_value() && Hover::containsScreenPoint(*this, pointer->screenPosition);
    if (now == hovered)
        return;
    hovered = now;
    colour = hovered ? juce::Colour(0xff6969ac) : idle;
    repaint();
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
    const auto pointer = Hover::findPointer();
    const bool now = pointer.has_value() && Hover::isOverOrInside(*this, pointer->under);
    if (now == hovered)
        return;
    hovered = now;
    repaint();
}

void LaneBoxBackground::paintOverChildren(juce::Graphics& g)
{
    if (DevFolder::isMobileForced())
        return;
    const auto colour = hovered ? 0xff6969ac : Skins::isDarkMode() ? 0xff232323 : 0xff14142f;
    g.setColour(juce::Colour(colour));
    g.drawRect(getLocalBounds().toFloat(), 2.0f);
}
} // namespace TQ::GUI::Plugins::Tambrix
