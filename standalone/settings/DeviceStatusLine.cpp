/*
 * Keeps one line of text in step with the device status. Construction and each change message lead
 * to refresh, which reads the status anew, stores the text that paint draws and shows the line
 * only while there is text.
 */
#include "standalone/settings/DeviceStatusLine.h"

#include "standalone/settings/SettingsLnF.h"

namespace TQ::GUI::Standalone
{
DeviceStatusLine::DeviceStatusLine(TQ::Standalone::DeviceStatus& s, std::function<void()> click)
    : status(s), onClick(std::move(click))
{
    // Without a click function the line takes no mouse events, so they reach whatever lies behind
    // it.
    setInterceptsMouseClicks(onClick != nullptr, false);
    if (onClick != nullptr)
        setMouseCursor(juce::MouseCursor::PointingHandCursor);
    status.addChangeListener(this);
    refresh();
}

DeviceStatusLine::~DeviceStatusLine()
{
    status.removeChangeListener(this);
}

void DeviceStatusLine::refresh()
{
    text = status.describe();
    if (text.isNotEmpty() && onClick != nullptr)
        text << "  -  Click for the audio settings";
    const bool show = text.isNotEmpty();
    repaint();
    // A new text on an already visible line needs only the repaint; the parent lays out again only
    // when the line appears or disappears.
    if (show == isVisible())
        return;
    setVisible(show);
    // The rows around it move.
    if (auto* parent = getParentComponent())
        parent->resized();
}

void DeviceStatusLine::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(SettingsLnF::background).darker(0.3f));
    g.setColour(juce::Colour(0xffff8080));
    g.drawRect(getLocalBounds(), 1);
    g.setFont(SettingsLnF::getFont().withHeight(14.0f));
    g.setColour(juce::Colour(0xffd7dbf6));
    g.drawFittedText(text, getLocalBounds().reduced(8, 2), juce::Justification::centredLeft, 1, 0.8f);
}

void DeviceStatusLine::mouseUp(const juce::MouseEvent& e)
{
    // JUCE sends the release to the component that was pressed, so dragging off the line before
    // letting go cancels the click.
    if (onClick != nullptr && getLocalBounds().contains(e.getPosition()))
        onClick();
}
} // namespace TQ::GUI::Standalone
