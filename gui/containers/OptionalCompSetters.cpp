#include "gui/base/components/OptionalComp.h"

#include "gui/images/Images.h"
#include "gui/skins/SolidFill.h"

namespace TQ::GUI
{
void OptionalComp::setImage(const juce::String& fileName)
{
    setComp(std::make_unique<SVGImage>(fileName, "BinaryData"));
}

void OptionalComp::setSolidFill(const std::string& colourName)
{
    setComp(std::make_unique<Generic::SolidFill>(colourName));
}
} // namespace TQ::GUI
