/*
 * Holds the expected pictures of the image buttons in one table and looks up a row by class name,
 * skin and layout. Three small builders make the rows: one fills the gaps in a toggle's six design
 * entries, the other two take the pictures as they are seen. The table is built at the first call
 * and then shared, and a lookup hands out a pointer into it. The button tests collect the class
 * names from this table, walk a real button through its states and compare the resource names it
 * shows with the row, so each file name must match exactly.
 */
#pragma once

// What every image button shows, written out from the buttons' design
// rather than from the skin table: per class and variant the normal, hover
// and pressed pictures while on and while off. Toggles whose design names
// six entries give them as written and are checked after the fallback rule
// (an empty on-hover takes on-normal, an empty off-hover takes on-hover, an
// empty pressed entry takes the normal one of its value). Click buttons give
// only their off pictures: they never show anything else.

#include "editor/toolbar/widgets/ButtonSkins.h"

#include <array>
#include <string>
#include <vector>

namespace ButtonRows
{
// The variants are the skin table's forms: light and dark, desktop and
// tablet, and the desktop's two skins.
using Variant = TQ::GUI::Plugins::Tambrix::ButtonSkins::Form;

using Three = std::array<const char*, 3>; // normal, hover, pressed

// An aggregate that the builders fill by position, so the order of the fields is part of its use.
// on and off have the same type: swapping them compiles and only shows up as failing button tests.
// The strings are not owned; the table passes literals, which live as long as the program.
struct Row
{
    const char* cls;
    // One form can cover several cases: a desktop row serves the light and the dark skin alike.
    // Together, the rows of a class have to cover both skins in the layout under test, or
    // checkEveryClass stops at the missing one.
    Variant variant;
    // Decides how checkRow builds the button. When true it gets a callback, or is a preset arrow,
    // and only off is compared; when false it is bound to a bool, and on and off are compared in
    // turn.
    bool click;
    Three on, off;
};

// A toggle given by its six entries (on, off, on-hover, off-hover,
// on-pressed, off-pressed; "" empty).
inline Row entries(const char* cls, Variant v, std::array<const char*, 6> e)
{
    // Empty means a string of length zero, not a null pointer: the first character is read without
    // a check. All six entries must therefore be written out, since a shorter list would leave
    // null pointers at its end.
    const auto pick = [](const char* name, const char* fallback) { return *name != 0 ? name : fallback; };
    const char* onHover = pick(e[2], e[0]);
    // Has to come after onHover, because it falls back to the resolved on-hover and not to the raw
    // entry. With both hover entries empty, an off button under the mouse shows its on picture:
    // PatternFlagButton goes from PatternFlag.svg to PatternFlagOn.svg.
    const char* offHover = pick(e[3], onHover);
    // The entries alternate between on and off, so the even indices go to on and the odd ones to
    // off. MobileOnOffBrush, with only its first two given, becomes MobileDrumOn.svg three times
    // for on, and MobileDrumOff.svg, MobileDrumOn.svg, MobileDrumOff.svg for off.
    return {cls, v, false, {e[0], onHover, pick(e[4], e[0])}, {e[1], offHover, pick(e[5], e[1])}};
}

// Applies no fallback: an empty string here would be expected literally as the picture's name. Use
// it where the pictures don't follow the entries' rule, or where the three per value are simply
// known. The light SoloButton, for example, shows LaneSoloOff.svg when pressed while on and
// LaneSoloOn.svg when pressed while off.
inline Row shown(const char* cls, Variant v, Three on, Three off) { return {cls, v, false, on, off}; }
// The three empty on names are only placeholders that keep the row complete. checkRow returns from
// its click branch before it would read them.
inline Row click(const char* cls, Variant v, Three off) { return {cls, v, true, {"", "", ""}, off}; }

// The vector is a local static of an inline function, so all the sources that include this header
// share one table. It is const and never grows after it is built, which keeps the row pointers
// from find valid until the program ends.
inline const std::vector<Row>& all()
{
    using V = Variant;
    // A class may have several rows, but their variants should not overlap: find takes the first
    // match, so a later row for the same case would never be used. A class listed with V::all
    // therefore needs no second row. Adding a row for a new class is enough to have it tested,
    // provided that the skin table knows the class too.
    static const std::vector<Row> rows{
        // Toggles, as shown.
        shown("MonoButton", V::all, {"MonoOn.svg", "MonoOn.svg", "MonoOn.svg"}, {"MonoOff.svg", "MonoHover.svg", "MonoOff.svg"}),
        shown("PatternButton", V::all, {"BarPatternSwitchOff.svg", "BarPatternSwitchHoverOff.svg", "BarPatternSwitchOff.svg"},
              {"BarPatternSwitchOn.svg", "BarPatternSwitchHoverOn.svg", "BarPatternSwitchOn.svg"}),
        shown("SoloButton", V::light, {"LaneSoloOn.svg", "LaneSoloOn.svg", "LaneSoloOff.svg"},
              {"LaneSoloOff.svg", "LaneSoloHover.svg", "LaneSoloOn.svg"}),
        shown("SoloButton", V::dark, {"LaneSoloOn.svg", "LaneSoloOn.svg", "DarkModeSoloLaneOff.svg"},
              {"DarkModeSoloLaneOff.svg", "DarkModeSoloLaneHover.svg", "LaneSoloOn.svg"}),
        shown("MuteButton", V::light, {"LaneMuteOn.svg", "LaneMuteOn.svg", "LaneMuteOff.svg"},
              {"LaneMuteOff.svg", "LaneMuteHover.svg", "LaneMuteOn.svg"}),
        shown("MuteButton", V::dark, {"LaneMuteOn.svg", "LaneMuteOn.svg", "DarkModeMuteLaneOff.svg"},
              {"DarkModeMuteLaneOff.svg", "DarkModeMuteLaneHover.svg", "LaneMuteOn.svg"}),
        shown("OneShotButton", V::all, {"OneShotOn.svg", "OneShotOn.svg", "OneShotOff.svg"},
              {"OneShotOff.svg", "OneShotHover.svg", "OneShotOn.svg"}),
        shown("FitLoop", V::all, {"FitLoopButtonOn.svg", "FitLoopButtonOn.svg", "FitLoopButtonOff.svg"},
              {"FitLoopButtonOff.svg", "FitLoopButtonHover.svg", "FitLoopButtonOn.svg"}),
        shown("UndoButton", V::desktop, {"UndoOn.svg", "UndoOn.svg", "UndoPressed.svg"}, {"UndoOff.svg", "UndoOn.svg", "UndoOff.svg"}),
        shown("UndoButton", V::tablet, {"MobileUndoOn.svg", "MobileUndoOn.svg", "MobileUndoPressed.svg"},
              {"MobileUndoOff.svg", "MobileUndoOn.svg", "MobileUndoOff.svg"}),
        shown("RedoButton", V::desktop, {"RedoOn.svg", "RedoOn.svg", "RedoPressed.svg"}, {"RedoOff.svg", "RedoOn.svg", "RedoOff.svg"}),
        shown("RedoButton", V::tablet, {"MobileRedoOn.svg", "MobileRedoOn.svg", "MobileRedoPressed.svg"},
              {"MobileRedoOff.svg", "MobileRedoOn.svg", "MobileRedoOff.svg"}),
        shown("CorvaneLogoButton", V::all, {"CorvaneLogo.png", "CorvaneLogo.png", "CorvaneLogo.png"},
              {"CorvaneLogo.png", "CorvaneLogo.png", "CorvaneLogo.png"}),
        shown("CorvaneMobileLogoButton", V::all, {"CorvaneMobileLogo.svg", "CorvaneMobileLogo.svg", "CorvaneMobileLogo.svg"},
              {"CorvaneMobileLogo.svg", "CorvaneMobileLogo.svg", "CorvaneMobileLogo.svg"}),
        // Toggles, by their entries.
        // The tablet toolbox's brushes.
        entries("MobileOnOffBrush", V::all, {"MobileDrumOn.svg", "MobileDrumOff.svg", "", "", "", ""}),
        entries("MobileVelocityBrush", V::all, {"MobileVelocityBrushOn.svg", "MobileVelocityBrushOff.svg", "", "", "", ""}),
        entries("MobileSlicerBrush", V::all, {"MobileSliceOn.svg", "MobileSliceOff.svg", "", "", "", ""}),
        entries("CopyBrush", V::all, {"CopyBrushOn.svg", "CopyBrushOff.svg", "CopyBrushOn.svg", "CopyBrushOff.svg", "CopyBrushOff.svg", "CopyBrushOn.svg"}),
        entries("PasteBrush", V::all, {"PasteBrushOn.svg", "PasteBrushOff.svg", "PasteBrushOff.svg", "PasteBrushOn.svg", "PasteBrushOff.svg", "PasteBrushOn.svg"}),
        entries("MirrorBrush", V::all, {"MirrorBrushOn.svg", "MirrorBrushOff.svg", "MirrorBrushOff.svg", "MirrorBrushOn.svg", "MirrorBrushOff.svg", "MirrorBrushOn.svg"}),
        entries("FillBrush", V::all, {"FillBrushOn.svg", "FillBrushOff.svg", "FillBrushOff.svg", "FillBrushOn.svg", "FillBrushOff.svg", "FillBrushOn.svg"}),
        entries("MidiLearnButton", V::all, {"MidiLearnOn.svg", "MidiLearnOff.svg", "", "MidiLearnHover.svg", "MidiLearnOff.svg", "MidiLearnOff.svg"}),
        entries("MapMidiButton", V::desktop, {"MapMidiOn.svg", "MapMidiOff.svg", "", "MapMidiHover.svg", "MapMidiOn.svg", "MapMidiOff.svg"}),
        entries("MapMidiButton", V::tablet, {"MobileMapOn.svg", "MobileMapOff.svg", "MobileMapOn.svg", "MobileMapOff.svg", "MobileMapOff.svg", "MobileMapOn.svg"}),
        entries("LockButton", V::desktop, {"LockOn.svg", "LockOff.svg", "LockOffHover.svg", "LockOffHover.svg", "LockOff.svg", "LockOn.svg"}),
        entries("LockButton", V::tablet, {"MobileLockOn.svg", "MobileLockOff.svg", "MobileLockOn.svg", "MobileLockOff.svg", "MobileLockOff.svg", "MobileLockOn.svg"}),
        entries("StereoMultiToggle", V::all, {"StereoMultiToggleOn.svg", "StereoMultiToggleOff.svg", "StereoMultiToggleOn.svg",
                                              "StereoMultiToggleOff.svg", "StereoMultiToggleOn.svg", "StereoMultiToggleOff.svg"}),
        entries("ModeSwitch", V::all, {"ModeSwitchOff.svg", "ModeSwitchOn.svg", "ModeSwitchOff.svg", "ModeSwitchOn.svg", "ModeSwitchOff.svg", "ModeSwitchOn.svg"}),
        entries("PatternFlagButton", V::all, {"PatternFlagOn.svg", "PatternFlag.svg", "", "", "", ""}),
        entries("ToggleOnOff", V::all, {"ToggleOn.svg", "ToggleOff.svg", "ToggleHover.svg", "ToggleHover.svg", "", ""}),
        entries("FillEmpty", V::all, {"MobileFillEmptyOn.svg", "MobileFillEmptyOff.svg", "", "", "", ""}),
        entries("TrigMode", V::all, {"TrigModeOn.svg", "TrigModeOff.svg", "TrigModeHoverOn.svg", "TrigModeHoverOff.svg", "", ""}),
        entries("UpArrow", V::all, {"UpArrow.svg", "UpArrow.svg", "", "", "", ""}),
        entries("DownArrow", V::all, {"DownArrow.svg", "DownArrow.svg", "", "", "", ""}),
        entries("TambrixLogoButton", V::all, {"TambrixLogo.svg", "TambrixLogo.svg", "", "", "", ""}),
        // Click buttons: normal, hover, pressed.
        click("SaveButton", V::desktop, {"SaveOn.svg", "SaveHover.svg", "SaveOn.svg"}),
        click("SaveButton", V::tablet, {"MobileSaveOff.svg", "MobileSaveOff.svg", "MobileSavePressed.svg"}),
        click("TriggerStopButton", V::all, {"PadTriggerOff.svg", "PadTriggerHover.svg", "PadTriggerOff.svg"}),
        click("TriggerOnButton", V::all, {"PadTriggerOn.svg", "PadTriggerOnHover.svg", "PadTriggerOn.svg"}),
        click("TriggerOffButton", V::all, {"PadTriggerMute.svg", "PadTriggerMuteHover.svg", "PadTriggerMute.svg"}),
        click("PlusButton", V::light, {"PlusOff.svg", "PlusHover.svg", "PlusPressedOn.svg"}),
        click("PlusButton", V::dark, {"DarkModeAddLaneOff.svg", "DarkModeAddLaneHover.svg", "LaneAddLanePressedOn.svg"}),
        click("DeleteButton", V::light, {"DeleteButtonOff.svg", "DeleteButtonHover.svg", "DeleteButtonHover.svg"}),
        click("DeleteButton", V::dark, {"DarkModeDeleteOff.svg", "DarkModeDeleteLaneHover.svg", "LaneDeletePressedOn.svg"}),
        click("DeleteLane", V::light, {"LaneDeleteOff.svg", "LaneDeleteHover.svg", "LaneDeletePressedOn.svg"}),
        click("DeleteLane", V::dark, {"DarkModeDeleteOff.svg", "DarkModeDeleteLaneHover.svg", "LaneDeletePressedOn.svg"}),
        click("AddLaneButton", V::light, {"LaneAddLaneOff.svg", "LaneAddLaneHover.svg", "LaneAddLanePressedOn.svg"}),
        click("AddLaneButton", V::dark, {"DarkModeAddLaneOff.svg", "DarkModeAddLaneHover.svg", "LaneAddLanePressedOn.svg"}),
        click("NewLane", V::desktopLight, {"NewLaneBack.svg", "NewLaneBackHover.svg", "NewLaneBackPressed.svg"}),
        click("NewLane", V::desktopDark, {"DarkModeNewLaneBack.svg", "DarkModeNewLaneBackHover.svg", "DarkModeNewLaneBackPressed.svg"}),
        click("NewLane", V::tablet, {"MobileNewLaneOff.svg", "MobileNewLaneOff.svg", "MobileNewLaneClicked.svg"}),
        click("LoadButton", V::all, {"FolderButtonOff.svg", "FolderButtonHover.svg", "FolderButtonOn.svg"}),
        click("SettingsButton", V::all, {"SettingsButtonOff.svg", "SettingsButtonOff.svg", "SettingsButtonOn.svg"}),
        click("DuplicateButton", V::light, {"DuplicateOff.svg", "DuplicateHover.svg", "DuplicatePressed.svg"}),
        click("DuplicateButton", V::dark, {"DarkModeDuplicateOff.svg", "DarkModeDuplicateHover.svg", "DarkModeDuplicatePressed.svg"}),
        click("PreviousArrowGeneric", V::all, {"PreviousArrowOff.svg", "PreviousArrowHover.svg", "PreviousArrowClicked.svg"}),
        click("NextArrowGeneric", V::all, {"NextArrowOff.svg", "NextArrowHover.svg", "NextArrow.svg"}),
        click("RectangleButton", V::all, {"RectButtonOff.svg", "RectButtonHover.svg", "RectButtonPressed.svg"}),
        click("SmallRectangleButton", V::light, {"RectButtonOff.svg", "RectButtonHover.svg", "RectButtonPressed.svg"}),
        click("SmallRectangleButton", V::dark, {"DarkModeRectButtonOff.svg", "DarkModeRectButtonHover.svg", "DarkModeRectButtonPressed.svg"}),
        click("NextArrow", V::desktop, {"NextArrowOff.svg", "NextArrowHover.svg", "NextArrow.svg"}),
        click("NextArrow", V::tablet, {"MobileNextArrow.svg", "MobileNextArrowHover.svg", "MobileNextArrow.svg"}),
        click("PreviousArrow", V::desktop, {"PreviousArrowOff.svg", "PreviousArrowHover.svg", "PreviousArrowClicked.svg"}),
        click("PreviousArrow", V::tablet, {"MobilePrevArrow.svg", "MobilePrevArrowHover.svg", "MobilePrevArrow.svg"}),
        click("ZoomMinus", V::all, {"Minus.svg", "Minus.svg", "Minus.svg"}),
        click("ZoomPlus", V::all, {"Plus.svg", "Plus.svg", "Plus.svg"}),
    };
    return rows;
}

// The row of a class in a variant (null when none applies).
inline const Row* find(const std::string& cls, bool dark, bool tablet)
{
    // The class is compared by its text, as cls is a std::string, and both conditions must hold.
    // NewLane in the dark desktop skin passes over its desktopLight row and gets the desktopDark
    // one; on a tablet its third row serves both skins.
    for (const auto& r : all())
        if (cls == r.cls && TQ::GUI::Plugins::Tambrix::ButtonSkins::matches(r.variant, dark, tablet))
            return &r;
    // Reached for an unknown class as well as for a known one without a row for this skin and
    // layout. Callers must check for null before using the row; checkEveryClass reports it as a
    // failure.
    return nullptr;
}
} // namespace ButtonRows
