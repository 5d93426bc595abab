/*
 * Lays out a panel's children by their layout entries and puts each control's value pop-up at its
 * own entry inside the component that holds it.
 */
#include "editor/sound/ControlArea.h"

#include "gui/base/layout/Layout.h"

namespace TQ::GUI::Plugins::Tambrix
{
void placeValuePopup(Widget& owner, ToolTips::Label& label, const std::string& entry)
{
    label.placedByParent = true;
    // Laid out from its own constructor, the owner has no scheme to read yet.
    if (owner.getParentComponent() == nullptr)
        return;
    auto& popup = label.getPopup();
    // A pop-up with no parent is skipped; a layout while it has one places it.
    if (auto* parent = popup.getParentComponent())
    {
        const auto rel = owner.scheme.entry(entry).getRelative();
        Utils::placeWithin(popup, {0.0f, 0.0f}, {float(parent->getWidth()), float(parent->getHeight())},
                           rel.getPosition(), {rel.getWidth(), rel.getHeight()}, Utils::stretchToFit, 1.0);
    }
}

ControlArea::ControlArea(bool withPlacer)
{
    if (withPlacer)
    {
        placer = std::make_unique<TXSolidFillStroke>("Placer");
        addAndMakeVisible(*placer);
    }
}

void ControlArea::resized()
{
    if (placer != nullptr)
        placer->setBounds(getLocalBounds());
    // Parts added with an empty entry keep the bounds their owner gives them.
    for (auto& part : parts)
        if (!part.entry.empty())
            place(*part.component, part.entry);
    for (auto& control : controls)
        placeValuePopup(*this, *control.value, control.valueEntry);
}

// The first match wins. The pointer leads into the controls vector, so a later addControl can
// invalidate it.
const ControlArea::Control* ControlArea::findControl(const std::string& entry) const
{
    for (const auto& c : controls)
        if (c.entry == entry)
            return &c;
    return nullptr;
}
} // namespace TQ::GUI::Plugins::Tambrix
