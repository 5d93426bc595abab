#pragma once

// Where the program keeps per-user data, from JUCE's special locations (on
// Linux: application data under ~/.config, documents under ~/Documents).
// Nothing here creates a folder.
//
//   app data      ~/.config/Corvane/Tambrix: factory folders, "Directories.xml",
//                 "Global.json", the update check's version file, Preferences/
//   documents     ~/Documents/Corvane/Tambrix: the user's "Presets", "Kits"
//                 and "Step Randomizer" folders

#include <juce_core/juce_core.h>

namespace TQ::Files
{
juce::File getAppDataFolder();
juce::File getDocumentsFolder();
// The app-data folder's child "Preferences" ("Prefs.json", "Pitch.json").
juce::File getPreferencesFolder();
} // namespace TQ::Files
