#include "editor/toolbar/widgets/Outlines.h"

#include "editor/toolbar/widgets/Hover.h"

#include "foundation/events/SharedTimer.h"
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
} // namespace TQ::GUI::Plugins::Tambrix
