/*
 * Tracks whether the manager has an open audio device and why not, and tells listeners when that
 * changes. News comes in two ways: report takes the result of an attempt to open a device, and the
 * manager's change callback notices devices that open or close otherwise. Both compare with
 * lastError and wasOpen, so an unchanged state sends nothing.
 */
#include "standalone/holder/DeviceStatus.h"

namespace TQ::Standalone
{
DeviceStatus::DeviceStatus(juce::AudioDeviceManager& m) : manager(m), wasOpen(isOpen())
{
    manager.addChangeListener(this);
}

DeviceStatus::~DeviceStatus()
{
    manager.removeChangeListener(this);
}

bool DeviceStatus::isOpen() const
{
    return manager.getCurrentAudioDevice() != nullptr;
}

void DeviceStatus::report(const juce::String& error)
{
    // An open device leaves no reason, whatever the error text says.
    const auto reason = isOpen() ? juce::String() : error.trim();
    if (reason == lastError && wasOpen == isOpen())
        return;
    // Stored before the message, since listeners may ask for the reason while it is being sent.
    lastError = reason;
    wasOpen = isOpen();
    // At once: the windows say it before the choice returns.
    sendSynchronousChangeMessage();
}

void DeviceStatus::retryDefaultDevice()
{
    if (isOpen())
        return report({});
    auto* type = manager.getCurrentDeviceTypeObject();
    if (type == nullptr)
        return report("No audio device type is available.");
    type->scanForDevices();
    const auto outputs = type->getDeviceNames(false);
    const auto inputs = type->getDeviceNames(true);
    if (outputs.isEmpty() && inputs.isEmpty())
        return report("No " + type->getTypeName() + " device was found.");

    auto setup = manager.getAudioDeviceSetup();
    // Only empty names are filled in, so a device already chosen is kept. jmax turns a default
    // index of -1 into the first device.
    if (setup.outputDeviceName.isEmpty())
        setup.outputDeviceName = outputs[juce::jmax(0, type->getDefaultDeviceIndex(false))];
    if (setup.inputDeviceName.isEmpty() && type->hasSeparateInputsAndOutputs())
        setup.inputDeviceName = inputs[juce::jmax(0, type->getDefaultDeviceIndex(true))];
    // The manager returns an empty text on success and the error otherwise.
    report(manager.setAudioDeviceSetup(setup, true));
}

juce::String DeviceStatus::getReason() const
{
    return isOpen() ? juce::String() : lastError;
}

juce::String DeviceStatus::describe() const
{
    if (isOpen())
        return {};
    const auto reason = getReason();
    // JUCE's texts run over several lines; one line fits a banner.
    const auto oneLine = reason.replace("\n\n", " ").replace("\n", " ");
    return oneLine.isEmpty() ? juce::String("No audio device is open.")
                             : "No audio device is open: " + oneLine;
}

void DeviceStatus::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // A device that opens clears the reason; one that closes keeps the last.
    const bool open = isOpen();
    // Worked out before lastError is cleared, or an open device with an old reason would go
    // unnoticed.
    const bool changed = open != wasOpen || (open && lastError.isNotEmpty());
    if (open)
        lastError = {};
    wasOpen = open;
    if (changed)
        sendSynchronousChangeMessage();
}
} // namespace TQ::Standalone
