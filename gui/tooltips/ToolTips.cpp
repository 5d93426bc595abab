/*
 * Pops up a parameter's value label while a control is pressed and turns it into a text entry on
 * request. Mouse events reach the listener from the control and its children; a press asks the
 * nearest Holder ancestor for a new label, puts it in the popup and positions it. Release clears
 * the popup unless the label is being edited, in which case the end of the edit clears it.
 * Callbacks that may run later hold a weak pointer to alive, which expires with the Label.
 */
#include "gui/tooltips/ToolTips.h"

#include "gui/base/layout/PlaceInParent.h"
#include "gui/images/ImageMaps.h"
#include "gui/images/Images.h"
#include "gui/input/LongPress.h"
#include "gui/input/Pointer.h"
#include "gui/sliders/TransparentSlider.h"

#include "foundation/threads/Threads.h"

namespace TQ::GUI::ToolTips
{
ValueLabel::ValueLabel(const Parameters::Connector& connector) : value(connector)
{
    value.relativeHeight = 0.021f;
    addAndMakeVisible(value);
    setInterceptsMouseClicks(false, false);
}

void ValueLabel::resized()
{
    for (auto* child : getChildren())
        Utils::fillParent(*child);
}

void DummyValueLabel::paint(juce::Graphics& g)
{
    Utils::fillBackground(g, *this);
    g.setColour(juce::Colours::white);
    g.drawRect(getLocalBounds(), 1);
}

ValueLabelWithBackground::ValueLabelWithBackground(const Parameters::Connector& connector,
                                                   const juce::String& imageName, const juce::String& fontName)
    : ValueLabel(connector)
{
    background = std::make_unique<DynamicImage>(Binaries::Resource{imageName, "BinaryData"}, Utils::stretchToFit);
    addAndMakeVisible(*background);
    // The base constructor has already added the value, so the picture would otherwise cover the
    // text.
    background->toBack();
    value.font = Binaries::StaticFontMap::getTypeface(fontName, "BinaryData");
    value.relativeHeight = 0.021f;
}

// Defined here because the header only forward-declares DynamicImage, and unique_ptr needs the
// complete type to delete it.
ValueLabelWithBackground::~ValueLabelWithBackground() = default;

Label::Label(juce::Component& c, const Parameters::Connector& conn)
    : control(c), connector(conn), popup(c, juce::Colour(0x00000000))
{
    // A control is often a composite whose inner slider takes the mouse: its
    // children's presses count as the control's.
    control.addMouseListener(this, true);
    control.addAndMakeVisible(popup);
}

bool Label::isFromPopup(const juce::MouseEvent& e) const
{
    // The popup is a child of the control, so the listener hears its presses too; without this
    // test a click in the text entry would count as a press on the control.
    return e.eventComponent == &popup || popup.isParentOf(e.eventComponent);
}

Label::~Label()
{
    control.removeMouseListener(this);
}

juce::Component* Label::findHolderComponent() const
{
    // The search starts at the parent, so a control that is itself a Holder does not serve its own
    // label.
    for (auto* c = control.getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<Holder*>(c) != nullptr)
            return c;
    return nullptr;
}

Holder* Label::findHolder() const
{
    return dynamic_cast<Holder*>(findHolderComponent());
}

void Label::showValueLabel()
{
    auto* holderComp = findHolderComponent();
    if (holderComp == nullptr)
        return;
    auto* holder = dynamic_cast<Holder*>(holderComp);
    popup.setComp(holder->createValueLabel(connector));

    // The parent's layout places the popup here, so it is run again once the new label is in.
    if (placedByParent)
    {
        if (auto* parent = control.getParentComponent())
            parent->resized();
        return;
    }
    // An empty relativeRect, the default, leaves the choice to the holder.
    const auto rect = relativeRect.getWidth() > 0.0f && relativeRect.getHeight() > 0.0f ? relativeRect
                                                                                           : holder->getValueLabelRect();
    const float hw = (float) holderComp->getWidth(), hh = (float) holderComp->getHeight();
    if (!(hw > 0.0f) || !(hh > 0.0f))
        return;
    const auto area = holderComp->getLocalArea(&control, control.getLocalBounds().toFloat());
    const float cx = area.getX() / hw, cy = area.getY() / hh, cw = area.getWidth() / hw;
    // Centres the label on the control, in shares of the holder's size. A control at 0.2 with
    // width 0.1 and a label 0.06 wide give x = 0.2 + 0.05 - 0.03 = 0.22.
    const float x = cx + cw / 2.0f - rect.getWidth() / 2.0f + rect.getX();
    const float y = cy + rect.getY();
    if (auto* parent = popup.getParentComponent())
        Utils::placeWithin(popup, {0, 0}, {(float) parent->getWidth(), (float) parent->getHeight()}, {x, y},
                           {rect.getWidth(), rect.getHeight()}, Utils::stretchToFit, 1.0);
}

void Label::showTextEditor()
{
    auto* label = getValueLabel();
    // A label already up from the press is reused; a missing one, or one in mid-edit, is replaced
    // first.
    if (label == nullptr || label->value.isEditing())
    {
        showValueLabel();
        label = getValueLabel();
    }
    if (label == nullptr)
        return;
    std::weak_ptr<bool> guard = alive;
    label->value.onEditEnd = [this, guard] {
        // The popup is cleared through callAsync, not inside the callback of the label it holds.
        Threads::callAsync([this, guard] {
            if (!guard.expired())
                popup.clearComp();
        });
    };
    label->value.showTextEditor();
}

void Label::mouseDown(const juce::MouseEvent& e)
{
    if (isFromPopup(e))
        return;
    if (Pointer::isTouch(e))
    {
        showValueLabel();
        std::weak_ptr<bool> guard = alive;
        LongPress::Manager::mouseDown(
            e,
            [this, guard] {
                if (!guard.expired())
                    showTextEditor();
            },
            &control);
        return;
    }
    if (e.mods.isRightButtonDown())
        return;
    showValueLabel();
}

void Label::mouseDrag(const juce::MouseEvent& e)
{
    if (isFromPopup(e))
        return;
    LongPress::Manager::mouseDrag(e, &control);
}

void Label::mouseUp(const juce::MouseEvent& e)
{
    if (isFromPopup(e))
        return;
    LongPress::Manager::mouseUp(e, &control);
    // A long press opens the entry before the finger lifts, so this release must leave it open.
    if (auto* label = getValueLabel())
        if (!label->value.isEditing())
            popup.clearComp();
}

void Label::mouseDoubleClick(const juce::MouseEvent& e)
{
    if (isFromPopup(e))
        return;
    if (Pointer::isTouch(e))
    {
        // A reset of an undoable value: one gesture and one step.
        ParamEdits::setAsOneStep(connector, &control,
                                 [this] { connector.setValueNotifyingHost(connector.getDefaultValue()); });
        return;
    }
    if (e.mods.isRightButtonDown())
        return;
    showTextEditor();
}
} // namespace TQ::GUI::ToolTips
