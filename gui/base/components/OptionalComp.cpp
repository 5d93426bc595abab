/*
 * Swaps the single owned child and routes each swap through compChanged, which attaches and sizes
 * whatever is hosted now, possibly nothing.
 */
#include "gui/base/components/OptionalComp.h"

#include "gui/base/layout/Layout.h"

namespace TQ::GUI
{
OptionalComp::OptionalComp()
{
    setPaintingIsUnclipped(true);
    setInterceptsMouseClicks(false, true);
}

OptionalComp::~OptionalComp() = default;

void OptionalComp::setComp(juce::Component* component)
{
    if (component == hosted.get())
        return;
    // Deleting the old child also takes it out of this parent, so no explicit removal is needed.
    hosted.reset(component);
    compChanged();
}

void OptionalComp::clearComp()
{
    if (hosted == nullptr)
        return;
    hosted.reset();
    compChanged();
}

void OptionalComp::resized()
{
    if (hosted != nullptr)
        Utils::fillParent(*hosted);
}

void OptionalComp::compChanged()
{
    if (hosted != nullptr)
        addAndMakeVisible(*hosted, -1);
    resized();
}
} // namespace TQ::GUI
