/*
 * Passes a two-value view of an int parameter to a picture toggle, and stretches that toggle over
 * the whole component.
 */
#include "gui/buttons/FixedValueImage.h"

#include "gui/base/layout/PlaceInParent.h"

namespace TQ::GUI::Buttons
{
FixedValueImage::FixedValueImage(const Parameters::Connector& parameter, int onValue, int offValue)
    : state(parameter, onValue, offValue), image(Parameters::Connector(static_cast<Parameters::Parameter&>(state)))
{
    addAndMakeVisible(image);
}

FixedValueImage::~FixedValueImage() = default;

void FixedValueImage::resized()
{
    Utils::fillParent(image);
}
} // namespace TQ::GUI::Buttons
