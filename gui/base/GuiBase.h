#pragma once

// The few toolkit services that the plug-in framework below the widgets needs:
// held keys and modifier keys (read through an injectable key source, so tests
// drive them directly), key bindings on a shared key table, the modifier-key
// poller, the mouse-cursor refresh and the global rebuild broadcaster, with
// the main UI container that listens to it; the replaceable child place, the
// layout helpers, the undo lookup of components and the open-source licences
// window. The widget toolkit builds its keyboard handler, menus and
// containers on these.

#include "gui/base/components/OptionalComp.h"
#include "gui/base/containers/MainUIContainer.h"
#include "gui/base/events/GlobalBroadcaster.h"
#include "gui/base/keyboard/KeySource.h"
#include "gui/base/keyboard/Keyboard.h"
#include "gui/base/keyboard/ModManager.h"
#include "gui/base/layout/Layout.h"
#include "gui/base/mouse/Mouse.h"
#include "gui/base/opensource/LicencesWindow.h"
#include "gui/base/undo/UndoLookup.h"
