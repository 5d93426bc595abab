#pragma once

// The editor base every product of this framework shares: the root of the
// product's widget tree. It owns the asset scheme that widgets find on their
// parent chain, is the bounds reference that relative sizes are measured
// against, the update container that ends every edit, the popup container
// popups attach to, the holder that makes the value labels of pressed
// controls (the toolkit's plain ones, unless a product makes its own), and
// carries the three default shortcuts (F1 help document, F2 default size, F3
// update check) through the default keyboard handler.
//
// Threads: message thread.

#include "gui/assets/AssetScheme.h"
#include "gui/base/layout/Layout.h"
#include "gui/base/undo/UndoLookup.h"
#include "gui/popups/PopupContainer.h"
#include "gui/tooltips/ToolTips.h"
#include "plugin/editor/DefaultKeyboardHandler.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::Audio::CommercialPlugins
{
class StateBase;
}

namespace TQ::GUI::CommercialPlugins
{
class Editor : public Utils::BoundsReferenceComp,
               public UpdateContainer,
               public PopupContainer,
               public AssetScheme::Holder,
               public ToolTips::Holder
{
public:
    explicit Editor(Audio::CommercialPlugins::StateBase& state);
    ~Editor() override;

    juce::Rectangle<int> getReferenceBounds() const override { return getLocalBounds(); }
    void update() override {}

    DefaultKeyboardHandler& getKeyboardHandler() { return keyboard; }

protected:
    Audio::CommercialPlugins::StateBase& stateBase;

private:
    DefaultKeyboardHandler keyboard;
};
} // namespace TQ::GUI::CommercialPlugins
