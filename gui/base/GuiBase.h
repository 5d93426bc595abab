#pragma once

// The few toolkit services that the plug-in framework below the widgets needs:
// held keys and modifier keys (read through an injectable key source, so tests
// drive them directly), key bindings on a shared key table, the modifier-key
// poller, the mouse-cursor refresh and the global rebuild broadcaster. The
// widget toolkit builds its keyboard handler, menus and containers on these.

#include "gui/base/events/GlobalBroadcaster.h"
#include "gui/base/keyboard/KeySource.h"
#include "gui/base/keyboard/Keyboard.h"
#include "gui/base/keyboard/ModManager.h"
#include "gui/base/mouse/Mouse.h"
