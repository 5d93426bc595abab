/*
 * Keeps a list of MIDI inputs by identifier and switches them in the device manager through
 * Inputs. Construction fills the list from the inputs present, and reflect later replaces or
 * writes it; loading alone switches nothing, since only pollDevices calls setEnabled.
 */
#include "standalone/midi/MidiDevices.h"

#include <algorithm>

namespace TQ::Audio::MidiDevices
{
juce::Array<juce::MidiDeviceInfo> SystemInputs::getAvailable()
{
    return juce::MidiInput::getAvailableDevices();
}

bool SystemInputs::isEnabled(juce::AudioDeviceManager& manager, const juce::String& identifier)
{
    return manager.isMidiInputDeviceEnabled(identifier);
}

void SystemInputs::setEnabled(juce::AudioDeviceManager& manager, const juce::String& identifier, bool enabled)
{
    manager.setMidiInputDeviceEnabled(identifier, enabled);
}

SystemInputs& SystemInputs::get()
{
    static SystemInputs instance;
    return instance;
}

void Device::reflect(Reflector& r)
{
    r.addProperty("id", id);
    r.addProperty("name", name);
    r.addProperty("active", active);
}

Manager::Manager(juce::AudioDeviceManager& manager, Inputs& inputsToUse) : deviceManager(manager), inputs(inputsToUse)
{
    // Looked at once: nothing polls again (the device manager keeps the
    // user's choices itself).
    pollDevices();
}

void Manager::pollDevices()
{
    const auto present = inputs.getAvailable();
    for (const auto& info : present)
    {
        auto it = std::find_if(devices.begin(), devices.end(), [&](const Device& d) { return d.id == info.identifier; });
        // A new input is listed as inactive and its switch is left alone, so one already enabled
        // in the device manager stays enabled.
        if (it == devices.end())
            devices.push_back({info.identifier, info.name, false});
        else if (it->active)
            inputs.setEnabled(deviceManager, info.identifier, true);
    }
    // Runs after the first pass and asks for identifier and name to match: an active entry whose
    // identifier now belongs to another name is switched off again.
    for (const auto& d : devices)
    {
        if (!d.active)
            continue;
        const bool there = std::any_of(present.begin(), present.end(), [&](const juce::MidiDeviceInfo& info) {
            return info.identifier == d.id && info.name == d.name;
        });
        if (!there)
            inputs.setEnabled(deviceManager, d.id, false);
    }
}

void Manager::reflect(Reflector& r)
{
    if (r.isLoading())
    {
        // A negative count is treated as an empty list. An entry whose child is null stays as
        // resize left it.
        const int count = juce::jmax(0, r.getNumChildren());
        devices.resize((size_t) count);
        for (int i = 0; i < count; ++i)
            if (auto* child = r.getChildAt(i))
                devices[(size_t) i].reflect(*child);
        return;
    }
    for (auto& d : devices)
        if (auto* child = r.addArrayChild("Device"))
            d.reflect(*child);
}
} // namespace TQ::Audio::MidiDevices
