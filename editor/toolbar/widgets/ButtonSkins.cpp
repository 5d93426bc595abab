/*
 * Maps a button's class name to the pictures it shows, as data in one constant table. A lookup
 * takes two steps: find turns the name into a skin, then select picks that skin's best row for the
 * current dark and tablet flags. Several rows may fit the same flags, so matches decides which
 * rows apply and rank decides which of them wins. Nothing here draws or loads a picture; the
 * results are references into the table, which is not changed after it is built.
 */
#include "editor/toolbar/widgets/ButtonSkins.h"

#include <algorithm>

namespace TQ::GUI::Plugins::Tambrix::ButtonSkins
{
namespace
{
// Fills the slots for which a row names no picture. The slots are positional, so an unused one
// still has to be written out; leaving it out in the middle would shift every later name into the
// wrong state.
constexpr const char* _ = "";

// Rows of a click button: only its off entries are ever seen.
Names off(const char* normal, const char* hover, const char* pressed)
{
    // The six slots are three pairs, normal, hover and pressed, each with the on picture before
    // the off picture. The three arguments therefore land in the second, fourth and sixth slots.
    // For SaveButton on the desktop that gives SaveOn.svg at rest, SaveHover.svg under the mouse
    // and SaveOn.svg while pressed.
    return {_, normal, _, hover, _, pressed};
}

// A toggle whose pressed images show the state a click will produce.
Names flips(const char* on, const char* off, const char* hover)
{
    // The last pair is swapped on purpose. With OneShotButton, pressing while on shows
    // OneShotOff.svg and pressing while off shows OneShotOn.svg, so the picture already matches
    // the value after release. The hover picture goes to the off state alone.
    return {on, off, _, hover, off, on};
}

// The picture boxes of the folder button and the sample selector's arrows.
constexpr Box folderBox{0.3f, 0.3f, 0.3f, 0.3f};
// Table entries hold the address of these boxes, not a copy: LoadButton points to folderBox,
// PreviousArrowGeneric to this one and NextArrowGeneric to nextBox. They need to stay at namespace
// scope so that the pointers remain valid as long as the table does.
constexpr Box previousBox{0.32f, 0.32f, 0.35f, 0.34f};
constexpr Box nextBox{0.33f, 0.32f, 0.35f, 0.35f};

// Each class name should appear once, since find stops at the first match and a second entry would
// never be reached. Each skin needs at least one row, because select reads the first row without a
// test. The rows of a skin should together cover every mix of dark and tablet: a single row for
// all, a light and dark pair, a desktop and tablet pair, or, as in NewLane, two desktop skins plus
// the tablet. The vector is filled during static initialisation, so initialisers in other source
// files can't rely on finding it ready.
const std::vector<Skin> table{
    // Toggles bound to a parameter or a flag of their own.
    {"MonoButton", Binding::parameter, "fill", {{Form::all, {"MonoOn.svg", "MonoOff.svg", "MonoOn.svg", "MonoHover.svg", _, _}}}},
    {"PatternButton", Binding::parameter, "fill",
     {{Form::all, {"BarPatternSwitchOff.svg", "BarPatternSwitchOn.svg", "BarPatternSwitchHoverOff.svg",
                   "BarPatternSwitchHoverOn.svg", _, _}}}},
    {"SoloButton", Binding::parameter, "fill",
     {{Form::light, flips("LaneSoloOn.svg", "LaneSoloOff.svg", "LaneSoloHover.svg")},
      {Form::dark, {"LaneSoloOn.svg", "DarkModeSoloLaneOff.svg", "LaneSoloOn.svg", "DarkModeSoloLaneHover.svg",
                    "DarkModeSoloLaneOff.svg", "LaneSoloOn.svg"}}}},
    {"MuteButton", Binding::parameter, "fill",
     {{Form::light, flips("LaneMuteOn.svg", "LaneMuteOff.svg", "LaneMuteHover.svg")},
      {Form::dark, {"LaneMuteOn.svg", "DarkModeMuteLaneOff.svg", _, "DarkModeMuteLaneHover.svg",
                    "DarkModeMuteLaneOff.svg", "LaneMuteOn.svg"}}}},
    {"OneShotButton", Binding::parameter, "fill",
     {{Form::all, flips("OneShotOn.svg", "OneShotOff.svg", "OneShotHover.svg")}}},
    {"FitLoop", Binding::ownFlag, "fill",
     {{Form::all, flips("FitLoopButtonOn.svg", "FitLoopButtonOff.svg", "FitLoopButtonHover.svg")}}},
    {"CorvaneLogoButton", Binding::parameter, "fill", {{Form::all, {"CorvaneLogo.png", "CorvaneLogo.png", _, _, _, _}}}},
    {"CorvaneMobileLogoButton", Binding::none, "fill",
     {{Form::all, {"CorvaneMobileLogo.svg", "CorvaneMobileLogo.svg", _, _, _, _}}}},
    {"UndoButton", Binding::parameter, "fill",
     {{Form::desktop, {"UndoOn.svg", "UndoOff.svg", _, _, "UndoPressed.svg", _}},
      {Form::tablet, {"MobileUndoOn.svg", "MobileUndoOff.svg", _, _, "MobileUndoPressed.svg", _}}}},
    {"RedoButton", Binding::parameter, "fill",
     {{Form::desktop, {"RedoOn.svg", "RedoOff.svg", _, _, "RedoPressed.svg", _}},
      {Form::tablet, {"MobileRedoOn.svg", "MobileRedoOff.svg", _, _, "MobileRedoPressed.svg", _}}}},
    {"MidiLearnButton", Binding::parameter, "fill",
     {{Form::all, {"MidiLearnOn.svg", "MidiLearnOff.svg", _, "MidiLearnHover.svg", "MidiLearnOff.svg",
                   "MidiLearnOff.svg"}}}},
    {"MapMidiButton", Binding::parameter, "fill",
     {{Form::desktop, {"MapMidiOn.svg", "MapMidiOff.svg", _, "MapMidiHover.svg", "MapMidiOn.svg", "MapMidiOff.svg"}},
      {Form::tablet, {"MobileMapOn.svg", "MobileMapOff.svg", "MobileMapOn.svg", "MobileMapOff.svg",
                      "MobileMapOff.svg", "MobileMapOn.svg"}}}},
    {"LockButton", Binding::parameter, "fill",
     {{Form::desktop,
       {"LockOn.svg", "LockOff.svg", "LockOffHover.svg", "LockOffHover.svg", "LockOff.svg", "LockOn.svg"}},
      {Form::tablet, {"MobileLockOn.svg", "MobileLockOff.svg", "MobileLockOn.svg", "MobileLockOff.svg",
                      "MobileLockOff.svg", "MobileLockOn.svg"}}}},
    {"StereoMultiToggle", Binding::parameter, "fill",
     {{Form::all, {"StereoMultiToggleOn.svg", "StereoMultiToggleOff.svg", "StereoMultiToggleOn.svg",
                   "StereoMultiToggleOff.svg", "StereoMultiToggleOn.svg", "StereoMultiToggleOff.svg"}}}},
    {"ModeSwitch", Binding::parameter, "fill",
     {{Form::all, {"ModeSwitchOff.svg", "ModeSwitchOn.svg", "ModeSwitchOff.svg", "ModeSwitchOn.svg",
                   "ModeSwitchOff.svg", "ModeSwitchOn.svg"}}}},
    {"PatternFlagButton", Binding::parameter, "fill", {{Form::all, {"PatternFlagOn.svg", "PatternFlag.svg", _, _, _, _}}}},
    {"ToggleOnOff", Binding::parameter, "fill",
     {{Form::all, {"ToggleOn.svg", "ToggleOff.svg", "ToggleHover.svg", "ToggleHover.svg", _, _}}}},
    {"FillEmpty", Binding::parameter, "fill",
     {{Form::all, {"MobileFillEmptyOn.svg", "MobileFillEmptyOff.svg", _, _, _, _}}}},
    {"TrigMode", Binding::ownFlag, "fill",
     {{Form::all, {"TrigModeOn.svg", "TrigModeOff.svg", "TrigModeHoverOn.svg", "TrigModeHoverOff.svg", _, _}}}},
    {"UpArrow", Binding::ownFlag, "fill", {{Form::all, {"UpArrow.svg", "UpArrow.svg", _, _, _, _}}}},
    {"DownArrow", Binding::ownFlag, "fill", {{Form::all, {"DownArrow.svg", "DownArrow.svg", _, _, _, _}}}},
    {"TambrixLogoButton", Binding::none, "fill", {{Form::all, {"TambrixLogo.svg", "TambrixLogo.svg", _, _, _, _}}}},
    // The playing flag: lit while the transport runs.
    {"PlayPauseButton", Binding::parameter, "fill",
     {{Form::desktop, {"Transport_Play.svg", "Transport_Pause.svg", "Transport_Play.svg", "Transport_PlayHover.svg",
                       "Transport_Play.svg", "Transport_Pause.svg"}},
      {Form::tablet, {"FramedPlayOn.svg", "FramedPlayOff.svg", "FramedPlayOn.svg", "FramedPlayOn.svg",
                      "FramedPlayOn.svg", "FramedPlayOff.svg"}}}},
    {"NumPad", Binding::parameter, "fill",
     {{Form::light, {"NumberPadOn.svg", "NumberPadOff.svg", _, "NumberPadHover.svg", _, _}},
      {Form::dark, {"DarkModeNumberPadOn.svg", "DarkModeNumberPadOff.svg", _, "DarkModeNumberPadHover.svg", _, _}}}},
    {"NumDropDown", Binding::parameter, "fill",
     {{Form::all, {"DropDownArrowOn.svg", "DropDownArrowOff.svg", "DropDownArrowHover.svg",
                   "DropDownArrowHover.svg", _, _}}}},

    // The step-edit brushes: each lit while its brush is in effect.
    {"OnOffBrush", Binding::parameter, "fill",
     {{Form::all, {"NoteBrushOn.svg", "NoteBrushOff.svg", _, "NoteBrushHover.svg", _, _}}}},
    {"VelocityBrush", Binding::parameter, "fill",
     {{Form::all, {"VelocityBrushOn.svg", "VelocityBrushOff.svg", _, "VelocityBrushHover.svg", _, _}}}},
    {"SlicerBrush", Binding::parameter, "fill",
     {{Form::all, {"SlicerBrushOn.svg", "SlicerBrushOff.svg", _, "SlicerBrushHover.svg", _, _}}}},
    // The tablet toolbox: the drum, velocity and slicer brushes show their
    // normal pictures in every mouse state; the others' hover and pressed
    // pictures follow their own design.
    {"MobileOnOffBrush", Binding::parameter, "fill", {{Form::all, {"MobileDrumOn.svg", "MobileDrumOff.svg", _, _, _, _}}}},
    {"MobileVelocityBrush", Binding::parameter, "fill",
     {{Form::all, {"MobileVelocityBrushOn.svg", "MobileVelocityBrushOff.svg", _, _, _, _}}}},
    {"MobileSlicerBrush", Binding::parameter, "fill", {{Form::all, {"MobileSliceOn.svg", "MobileSliceOff.svg", _, _, _, _}}}},
    {"CopyBrush", Binding::parameter, "fill",
     {{Form::all, {"CopyBrushOn.svg", "CopyBrushOff.svg", "CopyBrushOn.svg", "CopyBrushOff.svg", "CopyBrushOff.svg",
                   "CopyBrushOn.svg"}}}},
    {"PasteBrush", Binding::parameter, "fill",
     {{Form::all, {"PasteBrushOn.svg", "PasteBrushOff.svg", "PasteBrushOff.svg", "PasteBrushOn.svg", "PasteBrushOff.svg",
                   "PasteBrushOn.svg"}}}},
    {"MirrorBrush", Binding::parameter, "fill",
     {{Form::all, {"MirrorBrushOn.svg", "MirrorBrushOff.svg", "MirrorBrushOff.svg", "MirrorBrushOn.svg",
                   "MirrorBrushOff.svg", "MirrorBrushOn.svg"}}}},
    {"FillBrush", Binding::parameter, "fill",
     {{Form::all, {"FillBrushOn.svg", "FillBrushOff.svg", "FillBrushOff.svg", "FillBrushOn.svg", "FillBrushOff.svg",
                   "FillBrushOn.svg"}}}},
    {"RandomizeBrush", Binding::parameter, "fill",
     {{Form::desktop, {"RandomizeOn.svg", "RandomizeOff.svg", _, "RandomizeHover.svg", _, _}},
      {Form::tablet, {"MobileRandomizeOn.svg", "MobileRandomizeOff.svg", _, "MobileRandomizeHover.svg", _, _}}}},
    // Buttons that run a callback.
    {"SaveButton", Binding::click, "fill",
     {{Form::desktop, off("SaveOn.svg", "SaveHover.svg", "SaveOn.svg")},
      {Form::tablet, off("MobileSaveOff.svg", "MobileSaveOff.svg", "MobileSavePressed.svg")}}},
    // The kit's trigger-mode faces: a click steps the mode, so only their off
    // entries are seen.
    {"TriggerStopButton", Binding::click, "fill",
     {{Form::all, off("PadTriggerOff.svg", "PadTriggerHover.svg", "PadTriggerOff.svg")}}},
    {"TriggerOnButton", Binding::click, "fill",
     {{Form::all, off("PadTriggerOn.svg", "PadTriggerOnHover.svg", "PadTriggerOn.svg")}}},
    {"TriggerOffButton", Binding::click, "fill",
     {{Form::all, off("PadTriggerMute.svg", "PadTriggerMuteHover.svg", "PadTriggerMute.svg")}}},
    {"PlusButton", Binding::click, "fill",
     {{Form::light, off("PlusOff.svg", "PlusHover.svg", "PlusPressedOn.svg")},
      {Form::dark, off("DarkModeAddLaneOff.svg", "DarkModeAddLaneHover.svg", "LaneAddLanePressedOn.svg")}}},
    {"DeleteButton", Binding::click, "fill",
     {{Form::light, off("DeleteButtonOff.svg", "DeleteButtonHover.svg", "DeleteButtonHover.svg")},
      {Form::dark, off("DarkModeDeleteOff.svg", "DarkModeDeleteLaneHover.svg", "LaneDeletePressedOn.svg")}}},
    {"DeleteLane", Binding::click, "fill",
     {{Form::light, off("LaneDeleteOff.svg", "LaneDeleteHover.svg", "LaneDeletePressedOn.svg")},
      {Form::dark, off("DarkModeDeleteOff.svg", "DarkModeDeleteLaneHover.svg", "LaneDeletePressedOn.svg")}}},
    {"AddLaneButton", Binding::click, "fill",
     {{Form::light, off("LaneAddLaneOff.svg", "LaneAddLaneHover.svg", "LaneAddLanePressedOn.svg")},
      {Form::dark, off("DarkModeAddLaneOff.svg", "DarkModeAddLaneHover.svg", "LaneAddLanePressedOn.svg")}}},
    {"NewLane", Binding::click, "NewLanePlus",
     {{Form::desktopLight, off("NewLaneBack.svg", "NewLaneBackHover.svg", "NewLaneBackPressed.svg")},
      {Form::desktopDark,
       off("DarkModeNewLaneBack.svg", "DarkModeNewLaneBackHover.svg", "DarkModeNewLaneBackPressed.svg")},
      {Form::tablet, off("MobileNewLaneOff.svg", "MobileNewLaneOff.svg", "MobileNewLaneClicked.svg")}}},
    {"NextArrow", Binding::click, "arrow",
     {{Form::desktop, off("NextArrowOff.svg", "NextArrowHover.svg", "NextArrow.svg")},
      {Form::tablet, off("MobileNextArrow.svg", "MobileNextArrowHover.svg", "MobileNextArrow.svg")}}},
    {"PreviousArrow", Binding::click, "arrow",
     {{Form::desktop, off("PreviousArrowOff.svg", "PreviousArrowHover.svg", "PreviousArrowClicked.svg")},
      {Form::tablet, off("MobilePrevArrow.svg", "MobilePrevArrowHover.svg", "MobilePrevArrow.svg")}}},
    {"LoadButton", Binding::click, "LoadSampleHitBox",
     {{Form::all, {"FolderButtonOn.svg", "FolderButtonOff.svg", "FolderButtonOn.svg", "FolderButtonHover.svg",
                   "FolderButtonOff.svg", "FolderButtonOn.svg"}}},
     &folderBox},
    // Never on, so its hover and pressed looks sit in the off entries too.
    {"StopButton", Binding::click, "fill",
     {{Form::all, {"TransportStopOff.svg", "TransportStopOff.svg", "TransportStopHover.svg",
                   "TransportStopHover.svg", "TransportStopOn.svg", "TransportStopOn.svg"}}}},
    {"SettingsButton", Binding::click, "fill",
     {{Form::all, {"SettingsButtonOff.svg", "SettingsButtonOff.svg", _, _, "SettingsButtonOn.svg",
                   "SettingsButtonOn.svg"}}}},
    {"DuplicateButton", Binding::click, "fill",
     {{Form::light, {"DuplicateOff.svg", "DuplicateOff.svg", "DuplicateHover.svg", "DuplicateHover.svg",
                     "DuplicatePressed.svg", "DuplicatePressed.svg"}},
      {Form::dark, {"DarkModeDuplicateOff.svg", "DarkModeDuplicateOff.svg", "DarkModeDuplicateHover.svg",
                    "DarkModeDuplicateHover.svg", "DarkModeDuplicatePressed.svg", "DarkModeDuplicatePressed.svg"}}}},
    {"PreviousArrowGeneric", Binding::click, "fill",
     {{Form::all, {"PreviousArrowOff.svg", "PreviousArrowOff.svg", "PreviousArrowHover.svg",
                   "PreviousArrowHover.svg", "PreviousArrowClicked.svg", "PreviousArrowClicked.svg"}}},
     &previousBox, "PrevArrowFrame"},
    {"NextArrowGeneric", Binding::click, "fill",
     {{Form::all, {"NextArrowOff.svg", "NextArrowOff.svg", "NextArrowHover.svg", "NextArrowHover.svg",
                   "NextArrow.svg", "NextArrow.svg"}}},
     &nextBox, "NextArrowFrame"},
    {"RectangleButton", Binding::click, "fill",
     {{Form::all, {"RectButtonOff.svg", "RectButtonOff.svg", "RectButtonHover.svg", "RectButtonHover.svg",
                   "RectButtonPressed.svg", "RectButtonPressed.svg"}}}},
    {"SmallRectangleButton", Binding::click, "fill",
     {{Form::light, {"RectButtonOff.svg", "RectButtonOff.svg", "RectButtonHover.svg", "RectButtonHover.svg",
                     "RectButtonPressed.svg", "RectButtonPressed.svg"}},
      {Form::dark, {"DarkModeRectButtonOff.svg", "DarkModeRectButtonOff.svg", "DarkModeRectButtonHover.svg",
                    "DarkModeRectButtonHover.svg", "DarkModeRectButtonPressed.svg", "DarkModeRectButtonPressed.svg"}}}},
    {"NewCategoryButton", Binding::click, "fill",
     {{Form::all, off("PlusButtonOffNormal.svg", "PlusButtonOffHover.svg", "PlusButtonOffPressed.svg")}}},
    {"CategoryDropDownArrow", Binding::click, "fill",
     {{Form::all, off("DropDownArrowOff.svg", "DropDownArrowHover.svg", _)}}},
    {"ZoomMinus", Binding::click, "fill", {{Form::all, {"Minus.svg", "Minus.svg", _, _, _, _}}}},
    {"ZoomPlus", Binding::click, "fill", {{Form::all, {"Plus.svg", "Plus.svg", _, _, _, _}}}},
};

// The more particular a row, the earlier it is tried: the tablet test wins
// over the skin test.
int rank(Form form)
{
    // Lower numbers win in select, and only the order between them matters. If a skin had both a
    // dark and a tablet row, a dark tablet would match both, and 0 against 2 would give it the
    // tablet pictures.
    switch (form)
    {
    case Form::tablet: return 0;
    // These two test the device and the skin together, so they come before rows that test just
    // one. They never compete with a tablet row, as both require the desktop.
    case Form::desktopLight:
    case Form::desktopDark: return 1;
    case Form::light:
    case Form::dark: return 2;
    // Ranked below the skin rows: on a dark desktop, a skin with both a dark and a desktop row
    // would show the dark one.
    case Form::desktop: return 3;
    // Last of all, so a general row can serve as the fallback beside more particular ones.
    case Form::all: return 4;
    }
    // Reached only by a value that is no enumerator. The switch has no default label, so a
    // compiler can warn when a new Form lacks a rank; whatever is returned here or above has to
    // stay below the starting value in select.
    return 5;
}
} // namespace

// Tells whether a row may be used for the given flags, not whether it is the best one. The forms
// overlap: with dark and tablet both set, the all, dark and tablet forms are each true, and it
// takes rank to choose between them. A new form needs a case both here and in rank.
bool matches(Form form, bool dark, bool tablet)
{
    switch (form)
    {
    case Form::all: return true;
    // The skin forms ignore the device, so a light or dark row serves the tablet too. SoloButton
    // relies on this: it has no tablet row and shows its light or dark pictures there.
    case Form::light: return !dark;
    case Form::dark: return dark;
    // The device forms likewise ignore the skin, so UndoButton looks the same in light and dark.
    case Form::desktop: return !tablet;
    case Form::tablet: return tablet;
    case Form::desktopLight: return !tablet && !dark;
    case Form::desktopDark: return !tablet && dark;
    }
    // A value outside the enumeration matches nothing, so select can return such a row only when
    // it stands first and no other row fits.
    return false;
}

// Gives the whole table in its written order, by reference and without a copy. The reference holds
// until the program's static objects are destroyed.
const std::vector<Skin>& getAll()
{
    return table;
}

// Returns null for a name the table lacks, so a caller has to test the result before dereferencing
// it for select. The pointer stays valid because the vector never grows or shrinks after it is
// built.
const Skin* find(std::string_view className)
{
    // A plain scan from the top that compares the characters, case included: "SoloButton" is
    // found, "soloButton" is not. The string_view on one side makes this a comparison of text, not
    // of addresses.
    for (const auto& skin : table)
        if (className == skin.className)
            return &skin;
    return nullptr;
}

// Looks at all rows and keeps the matching one with the lowest rank, so the order of rows in a
// skin matters only for ties. For NewLane on a dark desktop the desktopLight row fails,
// desktopDark matches with rank 1 and the tablet row fails, which leaves the dark pictures. On a
// tablet just the last row matches, whatever the skin.
const Names& select(const Skin& skin, bool dark, bool tablet)
{
    // Starting from the first row gives a valid result even when no row matches, at the price that
    // the list must not be empty: front() on an empty vector is undefined.
    const Row* best = &skin.rows.front();
    // Above every rank, which ends at 5, so the first matching row always replaces the starting
    // choice.
    int bestRank = 99;
    // The strict comparison keeps the earlier of two rows with equal rank.
    for (const auto& row : skin.rows)
        if (matches(row.form, dark, tablet) && rank(row.form) < bestRank)
        {
            best = &row;
            bestRank = rank(row.form);
        }
    // The names belong to the skin passed in, so the reference lives as long as that skin; for one
    // obtained from find, that is as long as the table.
    return best->names;
}
} // namespace TQ::GUI::Plugins::Tambrix::ButtonSkins
