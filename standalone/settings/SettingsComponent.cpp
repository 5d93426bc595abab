/*
 * Builds the settings page from the plugin holder and stacks its parts. The constructor fills one
 * slot with the device selector and, where a feedback loop is possible, another with the mute row,
 * then adds the status line. The status line calls resized on this page whenever it appears or
 * disappears, and resized shares out the height again. The holder must outlive the page, whose
 * parts keep references into it.
 */
#include "standalone/settings/SettingsComponent.h"

#include "standalone/settings/DeviceStatusLine.h"
#include "standalone/settings/MuteLoopDisplay.h"

#include "gui/base/layout/Layout.h"

namespace TQ::GUI::Standalone
{
SettingsComponent::SettingsComponent(TQ::Standalone::PluginInterface& holder) : pluginHolder(holder)
{
    lookAndFeelHolder = std::make_unique<LnFHolder<SettingsLnF>>(*this);
    setLookAndFeel(SettingsLnF::getInstance());
    setOpaque(true);
    for (auto* slot : {&selectorSlot, &muteSlot})
    {
        // The slots ignore clicks themselves but let their children receive them.
        slot->setInterceptsMouseClicks(false, true);
        addAndMakeVisible(*slot);
    }

    const auto [ins, outs] = holder.getChannelConfiguration();
    AudioDeviceSetupDetails details;
    details.manager = &holder.getDeviceManager();
    details.minInputs = 0;
    details.maxInputs = ins;
    details.minOutputs = 0;
    details.maxOutputs = outs;
    details.stereoPairs = true;
    details.midiInputs = &holder.getMidiInputs();
    details.status = &holder.getDeviceStatus();
    selectorSlot.setComp(std::make_unique<AudioDeviceSelectorComponent>(details, holder.getProcessor().producesMidi()));

    // Without a feedback loop the slot stays empty, which resized takes as the sign to give the
    // selector the whole area.
    if (holder.getInputMuteState().hasFeedbackLoop)
        muteSlot.setComp(std::make_unique<MuteLoopDisplay>(holder.getInputMuteState()));

    statusLine = std::make_unique<DeviceStatusLine>(holder.getDeviceStatus());
    addChildComponent(*statusLine);
    statusLine->setVisible(statusLine->getText().isNotEmpty());

    // Comes last because setting the size runs resized, which places the slots and the status line
    // made above.
    setSize(500, 600);
}

SettingsComponent::~SettingsComponent()
{
    lookAndFeelHolder.reset();
    statusLine.reset();
}

AudioDeviceSelectorComponent* SettingsComponent::getSelector() const
{
    // Gives null when the slot is empty.
    return dynamic_cast<AudioDeviceSelectorComponent*>(selectorSlot.getComp());
}

MuteLoopDisplay* SettingsComponent::getMuteDisplay() const
{
    return dynamic_cast<MuteLoopDisplay*>(muteSlot.getComp());
}

void SettingsComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(SettingsLnF::background));
}

void SettingsComponent::resized()
{
    auto area = getLocalBounds();
    if (statusLine != nullptr && statusLine->isVisible())
    {
        // Takes a strip of 36 pixels and trims 4 from its top and bottom, leaving the line its 28.
        statusLine->setBounds(area.removeFromTop(DeviceStatusLine::height + 8).reduced(8, 4));
        area.removeFromTop(4);
    }
    const auto size = area.toFloat();
    const juce::Point<float> origin(size.getX(), size.getY()), whole(size.getWidth(), size.getHeight());
    // The height test also guards the division below.
    if (muteSlot.getComp() == nullptr || size.getHeight() <= 0.0f)
    {
        Utils::placeWithin(selectorSlot, origin, whole, {0.0f, 0.0f}, {1.0f, 1.0f}, Utils::stretchToFit, 1.0);
        return;
    }
    // Positions are fractions of the area. At a height of 600 the row is 0.04: the mute row starts
    // at 18 and ends at 42, just where the selector begins (0.07 of 600).
    const float row = 24.0f / size.getHeight();
    Utils::placeWithin(muteSlot, origin, whole, {0.15f, 0.03f}, {0.5f, row}, Utils::stretchToFit, 1.0);
    Utils::placeWithin(selectorSlot, origin, whole, {0.0f, row + 0.03f}, {1.0f, 1.0f - (row + 0.03f)},
                       Utils::stretchToFit, 1.0);
}
} // namespace TQ::GUI::Standalone
