/*
 * Builds the tablet master module: a volume control with level meters, four effect bars, their
 * value labels and an overlay that covers the controls when the state calls for it. Most parts are
 * placed by layout entries, but the value labels live in popups with parents of their own, so
 * their areas are computed in one component's space and converted to another's. The overlay
 * follows the state's broadcaster.
 */
#include "editor/mobile/MobileMasterModule.h"

#include "gui/base/layout/Layout.h"
#include "instrument/state/State.h"

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
// Position and size are fractions of the parent: 0.6, 0.3, 0.4, 0.6 in a parent of 200 by 100
// gives x 120, y 30, width 80, height 60.
void placeIn(juce::Component& c, float x, float y, float w, float h)
{
    auto* parent = c.getParentComponent();
    if (parent == nullptr)
        return;
    Utils::placeWithin(c, {0.0f, 0.0f}, parent->getLocalBounds().getBottomRight().toFloat(), {x, y}, {w, h},
                       Utils::stretchToFit, 1.0);
}

// The root of the editor's design space: entries under it are measured
// against the editor.
constexpr const char* designRoot = "Plugin";

// Starts at the parent, so the component itself is not considered; null when no ancestor is a
// bounds reference.
juce::Component* findBoundsReference(juce::Component& component)
{
    for (auto* c = component.getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<Utils::BoundsReference*>(c) != nullptr)
            return c;
    return nullptr;
}
} // namespace

// Gives the label's area in the target's coordinates. The entry's fractions are applied to a box,
// either the control's own or the editor's reference bounds, and the result is converted from that
// space. Fractions 0.25, 0.5, 0.5, 0.1 of a box of 200 by 100 at the origin give 50, 50, 100, 10.
juce::Rectangle<float> getValueLabelArea(const Dimensions::Entry& entry, juce::Component& control,
                                         juce::Component& target)
{
    const auto rel = entry.getRelative();
    juce::Component* space = &control;
    auto box = control.getLocalBounds().toFloat();
    // An entry under the root with no reference above the control falls back to the control's own
    // box.
    if (entry.parent == designRoot)
        if (auto* reference = findBoundsReference(control))
        {
            space = reference;
            // The cast cannot fail, as findBoundsReference returns only components that pass it.
            // These bounds need not start at zero, which is why the box's origin is added below.
            box = dynamic_cast<Utils::BoundsReference*>(reference)->getReferenceBounds().toFloat();
        }
    const juce::Rectangle<float> inSpace{box.getX() + rel.getX() * box.getWidth(),
                                         box.getY() + rel.getY() * box.getHeight(), rel.getWidth() * box.getWidth(),
                                         rel.getHeight() * box.getHeight()};
    return target.getLocalArea(space, inSpace);
}

// The bars and the slider are built from the connector member and the meters from levels, so both
// must be declared before them in the class.
MasterSliderPowerBar::MasterSliderPowerBar(const Parameters::Connector& volume, Audio::LevelMeterSource& source)
    : connector(volume), levels(source), leftBar(connector), rightBar(connector), slider(connector, [] {}),
      leftMeter(levels, 0), rightMeter(levels, 1)
{
    // The slider last: it lies on top and takes the touches.
    for (auto* c : std::initializer_list<juce::Component*>{&leftBar, &rightBar, &leftMeter, &rightMeter, &slider})
        addAndMakeVisible(*c);
}

MasterSliderPowerBar::~MasterSliderPowerBar() = default;

void MasterSliderPowerBar::resized()
{
    // Each meter shares its bar's box; the two pairs leave the middle fifth of the width free.
    placeIn(leftBar, 0.0f, 0.3f, 0.4f, 0.6f);
    placeIn(leftMeter, 0.0f, 0.3f, 0.4f, 0.6f);
    placeIn(rightBar, 0.6f, 0.3f, 0.4f, 0.6f);
    placeIn(rightMeter, 0.6f, 0.3f, 0.4f, 0.6f);
    // Reaches below the control; only its part inside it takes touches.
    placeIn(slider, 0.0f, 0.3f, 1.0f, 1.0f);
}

// The value labels take the bars and their connectors, so in the class the bars must be declared
// before the labels, and volume before volumeValue.
MobileMasterModule::MobileMasterModule(Audio::Plugins::Tambrix::State& s)
    : state(s), header(s), volume(Parameters::Connector(s.kit.samplerState.params.master), getMasterLevels(s)),
      volumeValue(volume, Parameters::Connector(s.kit.samplerState.params.master)),
      cutoffBar(Parameters::Connector(s.kit.samplerState.params.filter.cutoff)),
      resoBar(Parameters::Connector(s.kit.samplerState.params.filter.reso)),
      crushBar(Parameters::Connector(s.kit.samplerState.params.masterCrush)),
      compBar(Parameters::Connector(s.kit.samplerState.params.masterComp)), cutoffValue(cutoffBar, cutoffBar.connector),
      resoValue(resoBar, resoBar.connector), crushValue(crushBar, crushBar.connector),
      compValue(compBar, compBar.connector)
{
    // Marks the labels as placed by this module; placeValueLabel sets their bounds.
    for (auto* label : {&volumeValue, &cutoffValue, &resoValue, &crushValue, &compValue})
        label->placedByParent = true;

    gradient.setInterceptsMouseClicks(false, false);
    // The order is the stacking order: the backgrounds come first and the overlay host last, so
    // that the overlay covers all the controls.
    for (auto* c : std::initializer_list<juce::Component*>{&background, &volumeBack, &gradient, &header, &labelBack1,
                                                           &labelBack2, &labelBack3, &volume, &volumeLabel, &cutoffBar,
                                                           &resoBar, &crushBar, &compBar, &cutoffLabel, &resoLabel,
                                                           &crushLabel, &compLabel, &overlayHost})
        addAndMakeVisible(*c);

    overlayListener.callback = [this] { overlayChanged(); };
    state.overlays.broadcaster.add(overlayListener);
    // The listener reports later changes only, so the starting state is applied by hand.
    overlayChanged();
}

MobileMasterModule::~MobileMasterModule()
{
    // Detached while the overlay host its callback uses still exists.
    overlayListener.detach();
}

juce::LookAndFeel& MobileMasterModule::getPopupLookAndFeel()
{
    // The search starts at the parent so that it does not find this module, which would make the
    // method call itself without end.
    if (auto* outer = dynamic_cast<PopupContainer*>(PopupContainer::find(getParentComponent())))
        return outer->getPopupLookAndFeel();
    // The qualified name calls the base version; an unqualified call would recurse.
    return PopupContainer::getPopupLookAndFeel();
}

void MobileMasterModule::overlayChanged()
{
    if (isMasterOverlayShown(state))
    {
        // A broadcast while the overlay is already shown replaces it with a new one.
        overlayHost.setComp(std::make_unique<Shapes::BypassModuleOverlay>());
        // The overlay takes the touches meant for the controls below it.
        overlayHost.setInterceptsMouseClicks(false, true);
    }
    else if (overlayHost.getComp() != nullptr)
        overlayHost.clearComp();
}

void MobileMasterModule::placeValueLabel(ToolTips::Label& label, juce::Component& control, const char* entryName)
{
    auto& popup = label.getPopup();
    auto* parent = popup.getParentComponent();
    // Without a parent there is no space to convert the area into, so the popup keeps its bounds.
    if (parent == nullptr)
        return;
    Utils::setBoundsExact(popup, getValueLabelArea(scheme.entry(entryName), control, *parent));
}

void MobileMasterModule::resized()
{
    place(background, "Background");
    place(volumeBack, "MasterVolumeStroke");
    place(overlayHost, "MasterOverlay");
    place(gradient, "MasterGradient");
    place(header, "MasterHeader");
    place(labelBack1, "LabelHeader");
    place(labelBack2, "LabelHeader2");
    place(labelBack3, "LabelHeader3");
    place(volume, "MasterVolume");
    place(volumeLabel, "MasterVolumeLabel");
    place(cutoffBar, "MasterCutoffBar");
    place(resoBar, "MasterResoBar");
    place(crushBar, "MasterCrushBar");
    place(compBar, "MasterCompBar");
    place(cutoffLabel, "MasterCutoffLabel");
    place(resoLabel, "MasterResoLabel");
    place(crushLabel, "MasterCrushLabel");
    place(compLabel, "MasterCompLabel");

    // The value labels come after the controls, because their areas are measured from the
    // controls' new bounds; placed earlier, they would lag one layout behind.
    placeValueLabel(cutoffValue, cutoffBar, "MasterCutoffValue");
    placeValueLabel(resoValue, resoBar, "MasterResoValue");
    placeValueLabel(crushValue, crushBar, "MasterCrushValue");
    placeValueLabel(compValue, compBar, "MasterCompValue");
    placeValueLabel(volumeValue, volume, "MasterVolumeValue");
}
} // namespace TQ::GUI::Plugins::Tambrix
