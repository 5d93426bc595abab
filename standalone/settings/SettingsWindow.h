#pragma once

// Opens the "Audio/MIDI Settings" window on the holder's device manager,
// centred on the given component; the window deletes itself when closed.
//
// Threads: message thread.

#include "standalone/holder/PluginInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI::Standalone
{
juce::DialogWindow* openSettingsWindow(TQ::Standalone::PluginInterface& holder, juce::Component* centreAround);
} // namespace TQ::GUI::Standalone
