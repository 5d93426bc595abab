/*
 * Starts from the default kit and saves or loads it through one routine that serves both
 * directions.
 */
#include "instrument/presets/SamplerPreset.h"

#include "instrument/state/DefaultKit.h"

#include "foundation/files/Folders.h"

#include <mutex>

namespace TQ::Audio::Plugins::Tambrix
{
SamplerPreset::SamplerPreset()
{
    buildDefaultKit(samplerState);
}

juce::File SamplerPreset::getUserFolder() const
{
    return Files::getDocumentsFolder().getChildFile("Kits");
}

juce::String SamplerPreset::getProductName() const
{
    return Base::getProductName() + " Kit";
}

Presets::Base::FactoryArchive SamplerPreset::getFactoryArchive() const
{
    return {"FactoryKits.zip", "BinaryData"};
}

juce::File SamplerPreset::getFactoryFolder() const
{
    return Files::getAppDataFolder().getChildFile("Kits");
}

void SamplerPreset::reflectContent(Reflector& r)
{
    auto& state = samplerState;
    {
        const std::lock_guard<std::recursive_mutex> guard(state.getStructureLock());
        // Must come before "Mapping" is read, or the defaults would overwrite the loaded notes.
        if (r.isLoading())
            setDefaultPadNotes(state.noteMapping);
        r.addChild("Pads", state.pads);
        r.addChild("Params", state.params);
        r.addChild("Mapping", state.noteMapping);
        // Both conditions must hold, when loading as well as saving.
        if (r.getOptions().mode == 1 && r.getOptions().carriesSettings())
            r.addChild("LiveEnable", *state.liveEnable.pointer);
    }
    // Fires after the guard's scope has closed, so listeners do not run under the lock taken here;
    // a save triggers nothing.
    if (r.isLoading())
        state.broadcaster.trigger();
}
} // namespace TQ::Audio::Plugins::Tambrix
