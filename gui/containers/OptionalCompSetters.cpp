/*
 * Gives OptionalComp its shortcuts for common content: each setter builds one widget and hands its
 * ownership to setComp().
 */
#include "gui/base/components/OptionalComp.h"

#include "gui/images/Images.h"
#include "gui/skins/SolidFill.h"
#include "gui/sliders/Knobs.h"

namespace TQ::GUI
{
// The category is fixed to "BinaryData", the same one that StaticFontMap::getTypeface() takes by
// default.
void OptionalComp::setImage(const juce::String& fileName)
{
    setComp(std::make_unique<SVGImage>(fileName, "BinaryData"));
}

void OptionalComp::setSolidFill(const std::string& colourName)
{
    setComp(std::make_unique<Generic::SolidFill>(colourName));
}

// Differs from the horizontal setter only in the widget type, so a change to the arguments
// concerns both.
void OptionalComp::setVerticalSlider(const Parameters::Connector& connector, const Binaries::Resource& background,
                                     const Binaries::Resource& handle)
{
    setComp(std::make_unique<VerticalSliderWithBackground>(connector, background, handle));
}

void OptionalComp::setHorizontalSlider(const Parameters::Connector& connector, const Binaries::Resource& background,
                                       const Binaries::Resource& handle)
{
    setComp(std::make_unique<HorizontalSliderWithBackground>(connector, background, handle));
}
} // namespace TQ::GUI
