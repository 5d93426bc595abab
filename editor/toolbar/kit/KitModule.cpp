/*
 * Puts the kit panel together for desktop and tablet: it creates the drum pads from lists of drum
 * numbers, stacks them with the header, buttons and backgrounds, and places the parts by layout
 * entry name or over the whole area. The trigger button works as a loop: a click only changes the
 * shared mode, and the mode listener then swaps the face to match. Both modules save through the
 * same free function, passing themselves as the component where the search for a dialog starts. On
 * the tablet the order of placement matters, because the pad rows can hang from the header's
 * bottom edge.
 */
#include "editor/toolbar/kit/KitModule.h"

#include "editor/toolbar/kit/PadAudition.h"

#include "gui/presets/PresetMenu.h"
#include "gui/skins/Skins.h"
#include "instrument/state/State.h"

#include <algorithm>
#include <cstdint>

namespace TQ::GUI::Plugins::Tambrix
{
namespace
{
// List order is z-order, not only a set of numbers. The two tablet lists together hold each drum
// from 0 to 15 once: a drum left out of both would have no pad there, and one in both would get
// two pads, of which getPad finds only the top row's.
constexpr std::array<int, 16> allDrums{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// The tablet's top row joins with Crash2 last, so it lies over its neighbours.
constexpr std::array<int, 8> topDrums{9, 10, 11, 12, 13, 14, 15, 8};
constexpr std::array<int, 8> bottomDrums{0, 1, 2, 3, 4, 5, 6, 7};

// Later entries lie over earlier ones, whatever order the members are declared in. The parent does
// not take ownership, so the children must be kept alive elsewhere, here as members of the caller.
void addAll(juce::Component& parent, std::initializer_list<juce::Component*> children)
{
    for (auto* c : children)
        parent.addAndMakeVisible(*c);
}
} // namespace

// Drum 8 gives "Crash2Pad"; a number outside 0 to 15 gives an empty name.
std::string getPadEntry(int drum)
{
    return getDrumPadEntryName(drum).toStdString();
}

void saveKit(Audio::Plugins::Tambrix::State& state, juce::Component* component)
{
    PresetControls::getDialogHolder(state.kit, component);
}

KitHeader::KitHeader()
{
    addAndMakeVisible(fill);
}

void KitHeader::resized()
{
    fill.setBounds(getLocalBounds());
}

// ---- Trigger-mode button ----

TriggerButton::TriggerButton(Trigger& t)
    : trigger(t), modeListener(t.type, [this] { listener(); })
{
    addAndMakeVisible(slot);
    // The first face comes from the mode brought into range, so that a stray
    // stored value never leaves the button without a face to click.
    const auto shown = trigger.get();
    // The callback holds the trigger and not this button, so a click needs nothing from the face
    // or its owner. The trigger must outlive both.
    const auto click = [&t = trigger] { button(t); };
    if (shown == Audio::Plugins::Tambrix::Trigger::onlyWhileStopped)
        slot.setComp(std::make_unique<TriggerStopButton>(click));
    else if (shown == Audio::Plugins::Tambrix::Trigger::always)
        slot.setComp(std::make_unique<TriggerOnButton>(click));
    else
        slot.setComp(std::make_unique<TriggerOffButton>(click));
}

TriggerButton::~TriggerButton() = default;

void TriggerButton::resized()
{
    slot.setBounds(getLocalBounds());
}

// Reads the raw stored mode, unlike the constructor, so that a value out of range reaches the
// default branch and leaves the present face alone. The constructor has always set one, so there
// is a face to keep.
void TriggerButton::listener()
{
    const auto click = [&t = trigger] { button(t); };
    switch (trigger.type.load())
    {
    case Audio::Plugins::Tambrix::Trigger::onlyWhileStopped:
        slot.setComp(std::make_unique<TriggerStopButton>(click));
        break;
    case Audio::Plugins::Tambrix::Trigger::always:
        slot.setComp(std::make_unique<TriggerOnButton>(click));
        break;
    case Audio::Plugins::Tambrix::Trigger::never:
        slot.setComp(std::make_unique<TriggerOffButton>(click));
        break;
    default:
        return;
    }
}

void TriggerButton::button(Trigger& t)
{
    // In 64 bits and taken positive, so that any stored value (a negative one
    // or the largest int from an edited file) steps into 0 to 2.
    const auto next = [](std::int32_t v) { return std::int32_t(((std::int64_t(v) + 1) % 3 + 3) % 3); };
    // If another thread or editor changes the mode between the load and the exchange, the exchange
    // fails, reloads current, and the step is worked out again from the new value, so no change is
    // overwritten unseen. Examples: 2 gives 0, -5 gives 2 (-4 % 3 is -1, plus 3 is 2), and the
    // largest int, 2147483647, gives 2.
    auto current = t.type.load();
    while (!t.type.compare_exchange_weak(current, next(current)))
    {
    }
}

int TriggerButton::getShownMode() const
{
    // Judged by the type of the face and not by the stored mode, so the answer can lag behind a
    // click until the listener has run.
    auto* face = slot.getComp();
    if (dynamic_cast<TriggerStopButton*>(face) != nullptr)
        return 0;
    if (dynamic_cast<TriggerOnButton*>(face) != nullptr)
        return 1;
    if (dynamic_cast<TriggerOffButton*>(face) != nullptr)
        return 2;
    return -1;
}

// ---- Pads ----

template <std::size_t N> PadGroup::PadGroup(Audio::Plugins::Tambrix::State& state, const std::array<int, N>& drums)
{
    // Added before the pads so that it lies beneath them.
    addAndMakeVisible(background);
    for (const int drum : drums)
    {
        // Each pad has its own allocation, so its address stays valid as a child component while
        // the vector grows.
        pads.push_back(std::make_unique<DrumPad>(state, state.kit.samplerState.pads, state.uiState, drum));
        addAndMakeVisible(*pads.back());
    }
}

PadGroup::~PadGroup() = default;

void PadGroup::resized()
{
    background.setBounds(getLocalBounds());
    for (auto& pad : pads)
        place(*pad, getPadEntry(pad->drumIndex));
}

DrumPad* PadGroup::getPad(int drum) const
{
    // Searched by drum number, since position and number differ in the tablet's top row: drum 8
    // sits at position 7 there.
    for (auto& pad : pads)
        if (pad->drumIndex == drum)
            return pad.get();
    return nullptr;
}

// The group's template constructor is defined in this source file, so groups with other drum lists
// have to be constructed here too.
KitPads::KitPads(Audio::Plugins::Tambrix::State& state) : PadGroup(state, allDrums) {}
TopPadRow::TopPadRow(Audio::Plugins::Tambrix::State& state) : PadGroup(state, topDrums) {}
BottomPadRow::BottomPadRow(Audio::Plugins::Tambrix::State& state) : PadGroup(state, bottomDrums) {}

KitPadRowHolder::KitPadRowHolder(Audio::Plugins::Tambrix::State& s) : state(s), topRow(s), bottomRow(s)
{
    // The frame is declared after the rows but listed first, which keeps it behind them.
    addAll(*this, {&frame, &topRow, &bottomRow});
}

void KitPadRowHolder::resized()
{
    frame.setBounds(getLocalBounds());
    place(topRow, "TopPadRow");
    place(bottomRow, "BottomPadRow");
}

DrumPad* KitPadRowHolder::getPad(int drum) const
{
    // No drum is in both rows, so the order of the two lookups does not change the result. A
    // number in neither gives null.
    if (auto* pad = topRow.getPad(drum))
        return pad;
    return bottomRow.getPad(drum);
}

namespace
{
// The header's boxes are wider than the pictures: centred, not stretched.
// The save picture's box draws its glyph too small to read in a small window;
// the header has room for it to grow.
void keepPictureShapes(ImageButton& save, ImageButton& lock)
{
    save.getDisplay().centreImages();
    lock.getDisplay().centreImages();
    save.faceGrowsToGlyphFloor = true;
}
} // namespace

// ---- Desktop module ----

KitModule::KitModule(Audio::Plugins::Tambrix::State& s)
    : state(s), presetButton(s.kit), mapMidiButton(Parameters::Connector(s.uiState.midiMapParam)),
      midiLearnButton(Parameters::Connector(midiLearnFlag)), lockButton(Parameters::Connector(s.shared.kitLocked)),
      saveButton([this] { saveKit(); }), kitNavigation(s.kit), pads(s)
{
    // The backgrounds become children of panels, not of the module, and panels goes in first so
    // that everything else lies over it. topPadRow and bottomPadRow are plain fills here; the pads
    // themselves are in the pads member.
    addAll(panels, {&outline, &gradient, &darkBackground, &topPadRow, &bottomPadRow});
    addAll(*this, {&panels, &header, &presetButton, &pads, &triggerButton, &midiLearnButton, &mapMidiButton,
                   &kitNavigation, &saveButton, &lockButton});
    keepPictureShapes(saveButton, lockButton);
}

KitModule::~KitModule() = default;

void KitModule::saveKit()
{
    // The namespace is needed: inside the class the plain name finds the member without arguments
    // and hides the free function.
    Tambrix::saveKit(state, this);
}

void KitModule::resized()
{
    // The panels' entries are laid out against this whole area.
    panels.setBounds(getLocalBounds());
    pads.setBounds(getLocalBounds());
    place(header, "KitHeader");
    place(presetButton, "KitLabel");
    place(saveButton, "SaveKit");
    place(lockButton, "LockKit");
    place(mapMidiButton, "MapMidi");
    place(midiLearnButton, "MidiLearn");
    place(topPadRow, "TopPadRow");
    place(bottomPadRow, "BottomPadRow");
    place(triggerButton, "PadTrigger");
    place(kitNavigation, "KitNavigation");
    // The background of the other skin keeps an empty size.
    if (Skins::isDarkMode())
        darkBackground.setBounds(getLocalBounds());
    else
        outline.setBounds(getLocalBounds());
    place(gradient, "KitGradient");
}

// ---- Tablet module ----

MobileKitModule::MobileKitModule(Audio::Plugins::Tambrix::State& s)
    : state(s), presetButton(s.kit), mapMidiButton(Parameters::Connector(s.uiState.midiMapParam)),
      lockButton(Parameters::Connector(s.shared.kitLocked)), saveButton([this] { saveKit(); }), kitNavigation(s.kit),
      padRows(s)
{
    // The background and gradient are direct children here, with no cached panel between, so they
    // must lead the list to stay behind the controls.
    addAll(*this, {&background, &gradient, &header, &presetButton, &padRows, &triggerButton, &mapMidiButton,
                   &kitNavigation, &saveButton, &lockButton});
    keepPictureShapes(saveButton, lockButton);
}

MobileKitModule::~MobileKitModule() = default;

void MobileKitModule::saveKit()
{
    Tambrix::saveKit(state, this);
}

void MobileKitModule::resized()
{
    background.setBounds(getLocalBounds());
    // Placed before the rows are adjusted, because their top is taken from the header's bottom
    // edge.
    place(header, "KitHeader");
    place(padRows, "KitPads");
    // The sequencer screen has no header over the pads: they reach the top.
    auto rows = padRows.getBounds();
    // The first branch stretches the rows and keeps their bottom edge; the second moves them and
    // keeps their height. With an entry at y 40 and height 200 and a header ending at 30, the rows
    // span 0 to 240 on the sequencer screen and 30 to 230 otherwise. The max keeps the height from
    // going negative when the entry ends above the module.
    if (state.uiFlags.sequencerScreen)
        padRows.setBounds(rows.getX(), 0, rows.getWidth(), std::max(0, rows.getBottom()));
    else
        padRows.setBounds(rows.getX(), header.getBottom(), rows.getWidth(), rows.getHeight());
    place(gradient, "KitGradient");
    place(presetButton, "KitLabel");
    place(saveButton, "SaveKit");
    place(lockButton, "LockKit");
    place(mapMidiButton, "MapMidi");
    place(triggerButton, "PadTrigger");
    place(kitNavigation, "KitNavigation");
}
} // namespace TQ::GUI::Plugins::Tambrix
