#pragma once

// The kit panel: the current kit's name with previous and next arrows, save
// and lock buttons, the trigger-mode button, the MIDI-map button (and, on the
// desktop, a MIDI-learn button outside the visible area), a header strip and
// the 16 drum pads. The desktop KitModule holds the pads in two rows on one
// panel; the tablet MobileKitModule holds them in a row holder that reaches
// up to the top of the module on the sequencer screen and starts below the
// header on the sounds screen.
//
// The trigger-mode button shows the process-wide trigger mode (when notes
// played from the editor sound) and a click advances it 0 -> 1 -> 2 -> 0; it
// follows the mode by polling, so every editor of the process shows a change.
//
// Threads: message thread.

#include "editor/toolbar/kit/DrumPad.h"
#include "editor/toolbar/widgets/ImageButtons.h"
#include "editor/toolbar/widgets/PresetArrows.h"
#include "editor/toolbar/widgets/PresetButton.h"

#include "foundation/events/AtomicListener.h"
#include "gui/base/components/OptionalComp.h"
#include "gui/images/Images.h"
#include "gui/images/TileCache.h"
#include "gui/skins/SolidFill.h"
#include "gui/widgets/Widget.h"
#include "instrument/state/GlobalSettings.h"
#include "plugin/parameters/Kinds.h"

#include <array>
#include <memory>
#include <string>

namespace TQ::Audio::Plugins::Tambrix
{
class State;
}

namespace TQ::GUI::Plugins::Tambrix
{
// The layout entry of a drum's pad: its type followed by "Pad" ("KickPad").
std::string getPadEntry(int drum);

// Asks the nearest save dialog above the component (the editor's popup, else
// the default file chooser) to save the kit under a new name.
void saveKit(Audio::Plugins::Tambrix::State& state, juce::Component* component);

class KitHeader : public Widget
{
public:
    KitHeader();
    void resized() override;

    Generic::SolidFill fill{"KitHeader"};
};

// The three faces of the trigger-mode button; a click runs the callback.
struct TriggerStopButton : ImageButton
{
    explicit TriggerStopButton(const CallbackFunc& onClick) : ImageButton("TriggerStopButton", onClick) {}
};
struct TriggerOnButton : ImageButton
{
    explicit TriggerOnButton(const CallbackFunc& onClick) : ImageButton("TriggerOnButton", onClick) {}
};
struct TriggerOffButton : ImageButton
{
    explicit TriggerOffButton(const CallbackFunc& onClick) : ImageButton("TriggerOffButton", onClick) {}
};

class TriggerButton : public Widget
{
public:
    using Trigger = Audio::Plugins::Tambrix::Trigger::State;

    // Over the process-wide mode, or another one (tests).
    explicit TriggerButton(Trigger& trigger = Audio::Plugins::Tambrix::GlobalSettings::get()->trigger);
    ~TriggerButton() override;
    void resized() override;

    // Builds the face of the stored mode; a mode outside 0 to 2 keeps the
    // face that is shown.
    void listener();
    // The click: the next mode, by one atomic exchange, whatever was stored.
    static void button(Trigger& trigger);

    // The face shown now: 0, 1 or 2, -1 for none.
    int getShownMode() const;

    OptionalComp slot;

private:
    Trigger& trigger;
    AtomicListener<std::int32_t> modeListener;
};

// A strip of pads on an outlined, see-through panel.
class PadGroup : public Widget
{
public:
    // The drums in the order they join the group (the z-order).
    template <std::size_t N>
    PadGroup(Audio::Plugins::Tambrix::State& state, const std::array<int, N>& drums);
    ~PadGroup() override;
    void resized() override;

    // The pad of that drum, or null when this group does not hold it.
    DrumPad* getPad(int drum) const;

    TXSolidFillStroke background{"poo"};
    std::vector<std::unique_ptr<DrumPad>> pads;
};

// The desktop's 16 pads, placed by their entries over the whole module.
class KitPads : public PadGroup
{
public:
    explicit KitPads(Audio::Plugins::Tambrix::State& state);
};

// The tablet's rows: drums 8 to 15 above, 0 to 7 below.
class TopPadRow : public PadGroup
{
public:
    explicit TopPadRow(Audio::Plugins::Tambrix::State& state);
};

class BottomPadRow : public PadGroup
{
public:
    explicit BottomPadRow(Audio::Plugins::Tambrix::State& state);
};

class KitPadRowHolder : public Widget
{
public:
    explicit KitPadRowHolder(Audio::Plugins::Tambrix::State& state);
    void resized() override;

    DrumPad* getPad(int drum) const;

    Audio::Plugins::Tambrix::State& state;
    TopPadRow topRow;
    BottomPadRow bottomRow;
    TXSolidFillStroke frame{"Placer"};
};

class KitModule : public Widget
{
public:
    explicit KitModule(Audio::Plugins::Tambrix::State& state);
    ~KitModule() override;
    void resized() override;

    void saveKit();

    Audio::Plugins::Tambrix::State& state;
    // What the MIDI-learn button switches; nothing else reads it.
    Parameters::Utility<Parameters::Default> midiLearnFlag;
    // The ground, gradient and pad rows under the pads, whose glows repaint
    // all the time while the groove plays: copied from tiles.
    CachedPanels panels;
    KitHeader header;
    Generic::SolidFill darkBackground{"KitDarkModeBack"};
    SVGImage gradient{"GradientLayer.svg", "BinaryData"};
    PresetButton presetButton;
    MapMidiButton mapMidiButton;
    MidiLearnButton midiLearnButton;
    LockButton lockButton;
    SaveButton saveButton;
    NextPrevKit kitNavigation;
    TriggerButton triggerButton;
    Generic::SolidFill topPadRow{"TopPadRow"};
    Generic::SolidFill bottomPadRow{"BottomPadRow"};
    TXSolidFillStroke outline{"KitModule"};
    KitPads pads;
};

class MobileKitModule : public Widget
{
public:
    explicit MobileKitModule(Audio::Plugins::Tambrix::State& state);
    ~MobileKitModule() override;
    void resized() override;

    void saveKit();

    Audio::Plugins::Tambrix::State& state;
    KitHeader header;
    SVGImage gradient{"GradientLayer.svg", "BinaryData"};
    PresetButton presetButton;
    MapMidiButton mapMidiButton;
    LockButton lockButton;
    SaveButton saveButton;
    NextPrevKit kitNavigation;
    TriggerButton triggerButton;
    Generic::SolidFill background{"KitModule"};
    KitPadRowHolder padRows;
};
} // namespace TQ::GUI::Plugins::Tambrix
