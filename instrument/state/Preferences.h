#pragma once

// The user's display preference, shared by every instance in the process:
// dark mode, kept in "Prefs.json" in the application data's "Preferences"
// folder. Read on first use; written whenever the dark-mode control sets it
// and when the preferences are deleted at shutdown.
//
// Threads: message thread.

#include "plugin/parameters/Connector.h"

#include "foundation/serializing/Reflector.h"
#include "foundation/threads/CallbackFunc.h"

#include <juce_core/juce_core.h>

namespace TQ::Audio::Plugins::Tambrix::Prefs
{
class Preferences
{
public:
    // The process-wide preferences, read from "Prefs.json" on first use.
    static Preferences* get();

    Preferences();
    // Writes the preferences.
    ~Preferences();

    // The bool "darkMode".
    void reflect(Reflector& r);

    // A missing, unreadable or empty file leaves the values as they are.
    void load(const juce::File& file);

    bool darkMode = false;
};

// The application data's "Preferences/Prefs.json".
juce::File getFile();

// Writes the preferences there; false when the file cannot be written.
bool save(Preferences& preferences);

// A bool control over the dark mode. Setting it stores the new value, writes
// "Prefs.json" at once and calls rebuild (the editor passes the request to
// rebuild the main container that holds the control, so the new colours and
// images show).
Parameters::Connector getDarkModeParam(const CallbackFunc& rebuild);
} // namespace TQ::Audio::Plugins::Tambrix::Prefs
