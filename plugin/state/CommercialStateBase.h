#pragma once

// The state base of the maker's commercial plug-ins: a plug-in state that also
// names its links provider (which document F1 and the about panel open) and
// owns the key table that the editor's key bindings share, with the state's
// keyboard map over it.

#include "foundation/links/Links.h"
#include "gui/base/keyboard/Keyboard.h"
#include "plugin/state/StateBase.h"

namespace TQ::Audio::CommercialPlugins
{
class StateBase : public Plugin::StateBase
{
public:
    // The default provider (no help document) unless the product has its own.
    virtual Links::Manager* getLinks() { return Links::Manager::getDefault(); }

    // The keys held bindings follow; message thread.
    GUI::Keyboard::KeyTable keys;
    // The state's view of the table; the editing state binds through it.
    GUI::Keyboard::Map keyboardMap{keys};
};
} // namespace TQ::Audio::CommercialPlugins
