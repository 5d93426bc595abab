/*
 * Paints plain shapes in scheme colours and dims a section while its switch is off.
 * BypassModuleComponent listens to the switch and puts an overlay into its holder or takes it out,
 * so the overlay exists only while needed.
 */
#include "editor/toolbar/widgets/Shapes.h"

namespace TQ::GUI::Shapes
{
FilledCircle::FilledCircle(const std::string& id) : colourId(id)
{
}

void FilledCircle::setColourId(const std::string& id)
{
    if (id == colourId)
        return;
    colourId = id;
    repaint();
}

void FilledCircle::paint(juce::Graphics& g)
{
    // Looked up by id at each paint, so no colour is cached here.
    g.setColour(scheme.colour(colourId));
    g.fillEllipse(getLocalBounds().toFloat());
}

FilledRect::FilledRect(const std::string& id) : colourId(id)
{
}

void FilledRect::paint(juce::Graphics& g)
{
    g.setColour(scheme.colour(colourId));
    g.fillRect(getLocalBounds());
}

BypassModuleOverlay::BypassModuleOverlay()
{
    setInterceptsMouseClicks(true, true);
}

void BypassModuleOverlay::paint(juce::Graphics& g)
{
    // Alpha 0x80 is 128 of 255, about half: a channel of 200 beneath comes out near 100.
    g.fillAll(juce::Colour(0x80000000));
}

BypassModuleComponent::BypassModuleComponent(const Parameters::Connector& c) : connector(c)
{
    addAndMakeVisible(holder);
    listener = std::make_unique<Parameters::Listener>(connector, [this] { update(); }, true);
}

BypassModuleComponent::~BypassModuleComponent()
{
    // No callback may run while the overlay and its holder go.
    listener.reset();
}

void BypassModuleComponent::update()
{
    if (connector.getBool())
    {
        // Repeated true readings leave an empty holder alone.
        if (holder.getComp() != nullptr)
            holder.clearComp();
        return;
    }
    holder.setComp(std::make_unique<BypassModuleOverlay>());
}

void BypassModuleComponent::resized()
{
    holder.setBounds(getLocalBounds());
}
} // namespace TQ::GUI::Shapes
