/*
 * Builds per-user paths by appending the same two fixed folder names to a JUCE special location;
 * the preferences path is derived from the app-data path and moves with it.
 */
#include "foundation/files/Folders.h"

namespace TQ::Files
{
namespace
{
juce::File productFolderIn(juce::File::SpecialLocationType location)
{
    return juce::File::getSpecialLocation(location).getChildFile("Corvane").getChildFile("Tambrix");
}
} // namespace

juce::File getAppDataFolder()
{
    return productFolderIn(juce::File::userApplicationDataDirectory);
}

juce::File getDocumentsFolder()
{
    return productFolderIn(juce::File::userDocumentsDirectory);
}

juce::File getPreferencesFolder()
{
    return getAppDataFolder().getChildFile("Preferences");
}
} // namespace TQ::Files
