#pragma once

// The instrument: everything one Tambrix instance is made of beyond the
// engines below it. The state holds what the user makes (kit, patterns,
// transport, randomizer settings, MIDI output channel) and everything the
// editor binds to (parameters, editing state, view flags, key bindings); it
// saves and loads as one preset document, which is also the host state and
// each undo snapshot. The editor reaches it through parameters and
// broadcasters and never owns a part of it. Beside the state sit the
// documents it embeds (kit, step-randomizer preset) and the small files that
// belong to the user rather than to a song (trigger mode, dark mode).

#include "instrument/presets/RandomizerPreset.h"
#include "instrument/presets/SamplerPreset.h"
#include "instrument/state/DefaultKit.h"
#include "instrument/state/GlobalSettings.h"
#include "instrument/state/HostParameters.h"
#include "instrument/state/LinksManager.h"
#include "instrument/state/PadMappingParam.h"
#include "instrument/state/Preferences.h"
#include "instrument/state/RandomizerParams.h"
#include "instrument/state/ScreenStates.h"
#include "instrument/state/State.h"
#include "instrument/state/UIFlags.h"
