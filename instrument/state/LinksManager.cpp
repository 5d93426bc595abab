/*
 * Chooses between two process-wide help addresses and keeps a flag of whether help is showing.
 */
#include "instrument/state/LinksManager.h"

#include "foundation/files/DevFolder.h"

namespace TQ::GUI::Plugins::Tambrix
{
LinksManager::Addresses& LinksManager::getAddresses()
{
    static Addresses addresses;
    return addresses;
}

LinksManager::LinksManager()
{
    // Captures this, so a copy of the callback must not outlive the manager.
    onHidden = [this] { showing = false; };
    onShown = [this] { showing = true; };
}

juce::String LinksManager::getHelpLink()
{
    return DevFolder::isMobileForced() ? getAddresses().quickGuide : getAddresses().manual;
}
} // namespace TQ::GUI::Plugins::Tambrix
