/*
 * Builds three groups of controls, each adding its children in the order they must be painted and
 * placing them again on every resize. The arrows write the choice through the same connector the
 * list is built on.
 */
#include "editor/toolbar/widgets/Composites.h"

#include "gui/base/layout/PlaceInParent.h"

namespace TQ::GUI::Plugins::Tambrix
{
HeaderButtons::HeaderButtons(const CallbackFunc& onAdd, const CallbackFunc& onDelete,
                             const CallbackFunc& onDuplicate)
    : add(onAdd), remove(onDelete), duplicate(onDuplicate)
{
    addAndMakeVisible(add);
    addAndMakeVisible(remove);
    addAndMakeVisible(duplicate);
}

void HeaderButtons::resized()
{
    placeRelative(add, "AddBarHeader");
    placeRelative(remove, "DeleteButtonHeader");
    placeRelative(duplicate, "BarHeaderDuplicate");
}

NextPrevOSCWidget::NextPrevOSCWidget(const Parameters::Connector& c)
    : connector(c), prevArrow(CallbackFunc([this] { step(-1); })), nextArrow(CallbackFunc([this] { step(1); })),
      list(connector)
{
    // The fill goes first so that it lies behind the list and the arrows.
    addAndMakeVisible(fill);
    addAndMakeVisible(list);
    addAndMakeVisible(nextArrow);
    addAndMakeVisible(prevArrow);
}

void NextPrevOSCWidget::step(int delta)
{
    connector.setInt(connector.getInt() + delta);
}

void NextPrevOSCWidget::resized()
{
    fill.setBounds(getLocalBounds());
    // Each arrow takes 15% of the width: at 200 pixels, 0 to 30 and 170 to 200.
    Utils::placeInParent(prevArrow, 0.0f, 0.0f, 0.15f, 1.0f);
    Utils::placeInParent(nextArrow, 0.85f, 0.0f, 0.15f, 1.0f);
    place(list, "OpenSampleListButton");
}

MobileNewLane::MobileNewLane(const CallbackFunc& onClick) : toggle(onClick)
{
    addAndMakeVisible(fill);
    addAndMakeVisible(caption);
    // Added last so that it lies above the caption and gets the click.
    addAndMakeVisible(toggle);
}

void MobileNewLane::resized()
{
    Utils::fillWithChildren(*this);
}
} // namespace TQ::GUI::Plugins::Tambrix
