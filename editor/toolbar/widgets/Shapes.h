#pragma once

// Filled shapes that paint one scheme colour (the drum colour of a pad, the
// brush's drum pointer), and the dimming overlay of a switched-off section
// with the holder that shows it while the section's switch is off.
//
// Threads: message thread.

#include "gui/base/components/OptionalComp.h"
#include "gui/widgets/Widget.h"

#include "plugin/parameters/ParamListener.h"

namespace TQ::GUI::Shapes
{
// Fills the ellipse of its bounds with the scheme colour of its id (an id the
// scheme lacks paints nothing).
class FilledCircle : public Widget
{
public:
    explicit FilledCircle(const std::string& colourId);
    // Repaints only when the id changes.
    void setColourId(const std::string& id);
    const std::string& getColourId() const { return colourId; }
    void paint(juce::Graphics& g) override;

private:
    std::string colourId;
};

// The same over the whole rectangle.
class FilledRect : public Widget
{
public:
    explicit FilledRect(const std::string& colourId);
    void paint(juce::Graphics& g) override;

private:
    std::string colourId;
};

// Black at alpha 0x80 over a bypassed section; unlike the product's other
// widgets it takes every click over its bounds, so the covered controls
// cannot be used.
class BypassModuleOverlay : public juce::Component
{
public:
    BypassModuleOverlay();
    void paint(juce::Graphics& g) override;
};

// Shows a BypassModuleOverlay over its bounds exactly while the bool
// parameter reads false, following it on the shared timer.
class BypassModuleComponent : public Widget
{
public:
    explicit BypassModuleComponent(const Parameters::Connector& connector);
    ~BypassModuleComponent() override;
    void resized() override;

    bool isShowingOverlay() const { return holder.getComp() != nullptr; }

private:
    void update();

    Parameters::Connector connector;
    OptionalComp holder;
    std::unique_ptr<Parameters::Listener> listener;
};
} // namespace TQ::GUI::Shapes
