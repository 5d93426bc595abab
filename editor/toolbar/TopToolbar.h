#pragma once

// The strip across the top of the editor: the preset name with its settings
// menu, the preset arrows, the save button, undo and redo, the transport with
// tempo and swing, and the logos. The desktop variant adds the brushes area;
// the tablet variant adds the screen switch, the pattern-list flag and the
// randomize brush in its place. The variant is chosen once, when the toolbar
// is built. It owns no state: every child follows the instrument state
// through its own bindings.
//
// Threads: message thread.

#include "editor/toolbar/transport/MainPresetButton.h"
#include "editor/toolbar/widgets/ImageButtons.h"
#include "editor/toolbar/widgets/PresetArrows.h"
#include "editor/toolbar/widgets/UndoRedo.h"

#include "gui/base/components/OptionalComp.h"
#include "gui/images/Images.h"
#include "gui/widgets/Widget.h"

#include <array>
#include <memory>

namespace TQ::Audio::Plugins::Tambrix
{
class State;
class UIFlags;
} // namespace TQ::Audio::Plugins::Tambrix

namespace TQ::GUI::Plugins::Tambrix
{
// A thin upright line between groups of the toolbar, the same in both skins.
class HeaderDivider : public SVGImage
{
public:
    explicit HeaderDivider(const juce::String& fileName) : SVGImage(fileName, "BinaryData") {}
};

class TransportArea;

class TopToolbar : public Widget
{
public:
    // The state and its UI flags must outlive the toolbar.
    explicit TopToolbar(Audio::Plugins::Tambrix::State& state);
    ~TopToolbar() override;

    void resized() override;

    // Asks the nearest dialog holder above (the editor), else the default
    // one, to save the instrument preset.
    void saveClicked();

    Audio::Plugins::Tambrix::State& state;
    Audio::Plugins::Tambrix::UIFlags* uiFlags;
    const bool tablet;

    // Held through a pointer: the transport's header opens a namespace whose
    // name would shadow the sequencer's in every header read after it.
    std::unique_ptr<TransportArea> transport;
    OptionalComp brushes;
    std::array<HeaderDivider, 3> dividers{HeaderDivider("VerticalDevider.svg"), HeaderDivider("VerticalDevider.svg"),
                                          HeaderDivider("VerticalDevider.svg")};
    UndoComp<UndoRedoWidget> undoRedo;
    OptionalComp background;
    OptionalComp presetBack;
    SaveButton savePreset;
    OptionalComp logo;
    OptionalComp secondLogo;
    OptionalComp patternFlag;
    OptionalComp randomize;
    NextPrevWidget presetArrows;
    MainPresetButton presetName;
};
} // namespace TQ::GUI::Plugins::Tambrix
