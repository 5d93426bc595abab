#pragma once

// The standalone program: Tambrix without a plug-in host.
//
// FilterApp (app/) is the JUCE application. It opens the settings file, builds
// one PluginHolder (holder/), which owns the processor, the audio and MIDI
// device manager and the ProcessorPlayer (player/) that runs the processor in
// the device callback, and then opens the main window (window/), which shows
// the processor's editor and opens the "Audio/MIDI Settings" window
// (settings/). The crash report (crash/) is installed by DefaultApp before
// any of this is built. The windows reach the holder only through
// PluginInterface.

#include "standalone/app/FilterApp.h"
#include "standalone/crash/CrashReport.h"
#include "standalone/holder/PluginHolder.h"
#include "standalone/player/ProcessorPlayer.h"
