/*
 * Gives the step randomizer's settings a preset document with its own product name, folders and
 * factory archive.
 */
#include "instrument/presets/RandomizerPreset.h"

#include "foundation/files/Folders.h"

namespace TQ::Audio::Plugins::Tambrix::Randomizer
{
juce::File Preset::getUserFolder() const
{
    return Files::getDocumentsFolder().getChildFile("Step Randomizer");
}

juce::String Preset::getProductName() const
{
    return Base::getProductName() + " Step Randomizer";
}

Presets::Base::FactoryArchive Preset::getFactoryArchive() const
{
    return {"RandomizerPresets.zip", "BinaryData"};
}

juce::File Preset::getFactoryFolder() const
{
    return Files::getAppDataFolder().getChildFile("Step Randomizer");
}

void Preset::reflectContent(Reflector& r)
{
    // Saving and loading share this callback. With a current range of 0.4 to 0.9 and a document
    // that gives only an end of 0.7, zeroing first yields 0 to 0.7; without "velocityRange" in the
    // document nothing is zeroed here.
    r.addChildWith("Randomize",
                   [this](Reflector& settings)
                   {
                       // A loaded range starts from 0 0, not from the current one.
                       if (settings.isLoading() && settings.getChild("velocityRange") != nullptr)
                           stepRandomize.velocityRange = {0.0f, 0.0f};
                       stepRandomize.reflect(settings);
                   });
}
} // namespace TQ::Audio::Plugins::Tambrix::Randomizer
