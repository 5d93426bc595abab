/*
 * Paints a drum's pointer by building a short-lived component, laying it out enlarged and drawing
 * its snapshot into the target area. The painter holds just the drum number and a weak pointer to
 * its editor, so it can outlive both the component and the editor.
 */
#include "editor/DrumPointer.h"

#include "editor/Editor.h"
#include "editor/EditorRules.h"

namespace TQ::GUI::Plugins::Tambrix
{
void DrumPointer::Circle::paint(juce::Graphics& g)
{
    g.setColour(widget.scheme.colour(colourId));
    g.fillEllipse(getLocalBounds().toFloat());
}

DrumPointer::DrumPointer(int drum)
{
    circle.colourId = getDrumColourId(drum);
    addAndMakeVisible(circle);
    // Added after the circle, so the arrow is drawn on top of it.
    addAndMakeVisible(arrow);
    setInterceptsMouseClicks(false, false);
}

DrumPointer::~DrumPointer() = default;

void DrumPointer::resized()
{
    place(circle, "DrumPointer");
    place(arrow, "ArrowPointer");
}

std::function<void(juce::Graphics&, const juce::Rectangle<float>&)> DrumPointer::makePainter(int drum, Editor* editor)
{
    juce::Component::SafePointer<Editor> registered(editor);
    return [drum, registered](juce::Graphics& g, const juce::Rectangle<float>& area)
    {
        Editor* host = registered != nullptr ? registered.getComponent() : Editor::getNewest();
        if (host == nullptr)
            return;
        DrumPointer pointer(drum);
        // Hosted before it gets its bounds, as the layout and colours are looked up through the
        // editor; addChildComponent leaves it invisible, so it never shows there.
        host->addChildComponent(pointer);
        const auto whole = area.getSmallestIntegerContainer();
        // Setting the size runs resized, which places both parts; an area of 32 by 32 is composed
        // at 512 by 512.
        pointer.setBounds(whole.getX() * 16, whole.getY() * 16, whole.getWidth() * 16, whole.getHeight() * 16);
        const auto snapshot = pointer.createComponentSnapshot(pointer.getLocalBounds(), true, 1.0f);
        host->removeChildComponent(&pointer);
        g.drawImage(snapshot, area, juce::RectanglePlacement::stretchToFit);
    };
}
} // namespace TQ::GUI::Plugins::Tambrix
