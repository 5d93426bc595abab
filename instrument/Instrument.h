#pragma once

// The instrument: everything one Tambrix instance is made of beyond the
// engines below it. The state holds what the user makes (kit, patterns,
// transport, randomizer settings, MIDI output channel) and everything the
// editor binds to (parameters, editing state, view flags, key bindings); it
// saves and loads as one preset document, which is also the host state and
// each undo snapshot. The editor reaches it through parameters and
// broadcasters and never owns a part of it.

#include "instrument/state/LinksManager.h"
#include "instrument/state/PadMappingParam.h"
#include "instrument/state/RandomizerParams.h"
#include "instrument/state/UIFlags.h"
