#pragma once

// A place that shows one replaceable child: it owns at most one hosted
// component and lays it over its whole area. Replacing the child deletes the
// old one; destroying the place deletes the child.
//
// Threads: message thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace TQ::Parameters
{
class Connector;
}

namespace TQ::Binaries
{
struct Resource;
}

namespace TQ::GUI
{
class OptionalComp : public juce::Component
{
public:
    OptionalComp();
    ~OptionalComp() override;

    // Hosts the component (owned) in place of the current one; the same
    // pointer again does nothing.
    void setComp(juce::Component* component);
    void setComp(std::unique_ptr<juce::Component> component) { setComp(component.release()); }
    // Deletes the hosted component, if any.
    void clearComp();

    juce::Component* getComp() const { return hosted.get(); }

    // Hosts a new picture or fill of the widget toolkit. These are defined
    // with those components (gui/containers/OptionalCompSetters.cpp), so only
    // programs that link the toolkit can call them.
    // An SVGImage of the "BinaryData" file of that name.
    void setImage(const juce::String& fileName);
    // A SolidFill of the colour of that name.
    void setSolidFill(const std::string& colourName);
    // A slider over its background picture with a handle that follows the
    // parameter: vertical (JUCE's LinearVertical drag) or horizontal.
    void setVerticalSlider(const Parameters::Connector& connector, const Binaries::Resource& background,
                           const Binaries::Resource& handle);
    void setHorizontalSlider(const Parameters::Connector& connector, const Binaries::Resource& background,
                             const Binaries::Resource& handle);

    void resized() override;

    // After the hosted child changed: shows it on top and lays it out.
    virtual void compChanged();

private:
    std::unique_ptr<juce::Component> hosted;
};
} // namespace TQ::GUI
