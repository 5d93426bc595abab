#pragma once

// The component that popups and drop-down menus attach to (the editor). It is
// found among a component's ancestors by type; widgets are never handed it.
//
// Threads: message thread.

#include "gui/base/undo/UndoLookup.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::GUI
{
class PopupContainer
{
public:
    virtual ~PopupContainer() = default;

    virtual juce::LookAndFeel& getPopupLookAndFeel() { return getPlainLookAndFeel(); }

    // The component itself when it is a container, else its nearest ancestor
    // that is; null when none is.
    static juce::Component* find(const juce::Component* component);
};
} // namespace TQ::GUI
