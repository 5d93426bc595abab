#pragma once

// A picture button that selects one value of an int parameter (brushes,
// number pads): lit while the parameter holds its value, whatever set it,
// and a click sets that value. The parameter is seen through a
// ConnectedState, so the button never owns the value it selects and every
// button over one parameter lights and darkens with it. Whether a click is an
// undo step is the viewed parameter's choice.
//
// Threads: message thread.

#include "gui/buttons/ImageToggle.h"

#include "plugin/parameters/Connector.h"

namespace TQ::GUI::Buttons
{
class FixedValueImage : public juce::Component
{
public:
    // Owners pass the same value twice, so that a click on a lit button
    // leaves it lit; then they give image.display its pictures.
    FixedValueImage(const Parameters::Connector& parameter, int onValue, int offValue);
    ~FixedValueImage() override;

    void resized() override;

    Parameters::ConnectedState state;
    // Declared after the state it points at (without owning it), so it goes
    // first.
    ImageToggle image;
};
} // namespace TQ::GUI::Buttons
