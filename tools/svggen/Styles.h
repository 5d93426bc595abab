#pragma once

// The style table every generated picture is drawn from: one palette per
// skin, one stroke and corner family, the glyphs and the state sets. A new
// picture is a row here, never a hand-copied file.

#include <cstdint>
#include <string>
#include <vector>

namespace TQ::SvgGen
{
// One variant of the look; its prefix starts the file names ("" light,
// "DarkMode", "Mobile").
struct Skin
{
    std::string prefix;
    std::uint32_t window;  // panel fill behind a button
    std::uint32_t surface; // a button's face at rest
    std::uint32_t hover;   // a button's face under the pointer
    std::uint32_t pressed; // a button's face while held
    std::uint32_t on;      // a lit button's face
    std::uint32_t stroke;  // outlines
    std::uint32_t glyph;   // glyphs and text
    float strokeWidth;     // glyph strokes, in units of the 24-unit grid
    float outlineWidth;    // button outlines
    float radius;          // button corners
};

// The palette: windows 0xff282858, stroke 0xff323262, text 0xffd7dbf6; the
// dark skin's 0xff191919 and 0xff232323. The tablet's strokes are heavier so
// that they read at arm's length.
inline const std::vector<Skin>& skins()
{
    static const std::vector<Skin> table{
        {"", 0xff282858, 0xff30306a, 0xff3a3a7c, 0xff22224c, 0xff6969ac, 0xff323262, 0xffd7dbf6, 2.0f, 1.5f, 4.0f},
        {"DarkMode", 0xff191919, 0xff232323, 0xff2d2d2d, 0xff1c1c1c, 0xff4a4a6e, 0xff323232, 0xffd7dbf6, 2.0f, 1.5f,
         4.0f},
        {"Mobile", 0xff282858, 0xff30306a, 0xff3a3a7c, 0xff22224c, 0xff6969ac, 0xff323262, 0xffd7dbf6, 2.5f, 2.0f,
         5.0f},
    };
    return table;
}

// A glyph on the 24 x 24 grid: stroked polylines (round caps and joins), each
// "x1,y1 x2,y2 ...".
struct Glyph
{
    std::string name;
    std::vector<std::string> lines;
};

inline const std::vector<Glyph>& glyphs()
{
    static const std::vector<Glyph> table{
        {"Plus", {"6,12 18,12", "12,6 12,18"}},
        {"Minus", {"6,12 18,12"}},
        {"ArrowUp", {"7,14.5 12,9.5 17,14.5"}},
        {"ArrowDown", {"7,9.5 12,14.5 17,9.5"}},
        {"ArrowLeft", {"14.5,7 9.5,12 14.5,17"}},
        {"ArrowRight", {"9.5,7 14.5,12 9.5,17"}},
        {"Check", {"6.5,12.5 10.5,16.5 17.5,8"}},
        {"Close", {"7.5,7.5 16.5,16.5", "16.5,7.5 7.5,16.5"}},
    };
    return table;
}

// Buttons drawn as a rounded face with a glyph, one file per state:
// <prefix><name><state>.svg with the states of `states()`.
struct ButtonSet
{
    std::string name;
    std::string glyph;
};

inline const std::vector<std::string>& states()
{
    static const std::vector<std::string> table{"OnNormal", "OffNormal", "OnHover", "OffHover", "OnPressed",
                                                 "OffPressed"};
    return table;
}

inline const std::vector<ButtonSet>& buttonSets()
{
    static const std::vector<ButtonSet> table{
        {"PlusButton", "Plus"},
        {"MinusButton", "Minus"},
    };
    return table;
}
// ---- The product's pictures (toolbar, kit, lane and sound-panel controls) ----
//
// One row per file: its face, the state it shows and its glyph; the skin is
// the file's prefix ("DarkMode", "Mobile", else light). Faces and sizes are
// one family: the 24-unit button, the wide caption button, the number pad,
// the lane tile, the switch pill, slider tracks and handles, knob parts, the
// tall lane arrow, and bare glyphs drawn over a panel.
struct Picture
{
    std::string file;  // without ".svg"
    std::string face;  // button, wide, pad, tile, toolbox, toolboxDrum, pill, trackV, trackH, handle, knobBack, knobHandle, laneArrow, bare
    std::string state; // rest, hover, pressed, on, onHover; hoverEither (a hover shared by both values)
    std::string glyph; // a glyph of glyphs(), or empty
};

inline const std::vector<Glyph>& productGlyphs()
{
    static const std::vector<Glyph> table{
        // S is as wide as M beside it, so that both read in the smallest window.
        {"LetterS", {"17,8 15.12,6.8 12,6.5 8.88,6.8 7,8.5 7,10.3 8.88,11.5 15.12,12.5 17,13.7 17,15.5 15.12,17.2 12,17.5 8.88,17.2 7,16"}},
        {"LetterM", {"7,17.5 7,6.5 12,13 17,6.5 17,17.5"}},
        // The mono ring fills its face: its button is the smallest in the sound header.
        {"Ring", {"12,3.75 17.85,6.15 20.25,12 17.85,17.85 12,20.25 6.15,17.85 3.75,12 6.15,6.15 12,3.75"}},
        {"OneShot", {"6,12 15,12", "12,8.5 15.5,12 12,15.5", "18,7 18,17"}},
        {"Loop", {"7,10 8.5,7.5 15.5,7.5 17,10", "17,14 15.5,16.5 8.5,16.5 7,14", "14.5,5.5 17,7.5 14.5,9.5", "9.5,14.5 7,16.5 9.5,18.5"}},
        {"Undo", {"9.5,6.5 6.5,9.5 9.5,12.5", "6.5,9.5 14,9.5 16.5,11.5 16.5,15 14,17.5 9.5,17.5"}},
        {"Redo", {"14.5,6.5 17.5,9.5 14.5,12.5", "17.5,9.5 10,9.5 7.5,11.5 7.5,15 10,17.5 14.5,17.5"}},
        {"LockClosed", {"7,11 17,11 17,18 7,18 7,11", "9,11 9,8.5 10.5,6.5 13.5,6.5 15,8.5 15,11", "12,13.5 12,15.5"}},
        {"LockOpen", {"7,11 17,11 17,18 7,18 7,11", "9,11 9,8.5 10.5,6.5 13.5,6.5 15,8.5 15,9"}},
        {"Din", {"12,6 16.2,7.8 18,12 16.2,16.2 12,18 7.8,16.2 6,12 7.8,7.8 12,6", "8.8,12 9.2,12", "14.8,12 15.2,12", "11.8,9 12.2,9", "9.8,14.5 10.2,14.5", "13.8,14.5 14.2,14.5"}},
        {"Keys", {"5.5,7 18.5,7 18.5,17 5.5,17 5.5,7", "9,7 9,13", "12,7 12,13", "15,7 15,13"}},
        {"Stereo", {"10,7 6.5,12 10,17", "14,7 17.5,12 14,17"}},
        {"Multi", {"6.5,8 6.5,16", "10,6.5 10,17.5", "14,8 14,16", "17.5,10 17.5,14"}},
        {"Grid", {"6.5,6.5 10.5,6.5 10.5,10.5 6.5,10.5 6.5,6.5", "13.5,6.5 17.5,6.5 17.5,10.5 13.5,10.5 13.5,6.5", "6.5,13.5 10.5,13.5 10.5,17.5 6.5,17.5 6.5,13.5", "13.5,13.5 17.5,13.5 17.5,17.5 13.5,17.5 13.5,13.5"}},
        {"Circles", {"9,6.5 11.5,9 9,11.5 6.5,9 9,6.5", "15,12.5 17.5,15 15,17.5 12.5,15 15,12.5"}},
        {"Flag", {"7.5,18 7.5,6", "7.5,6.5 16.5,6.5 14,9.5 16.5,12.5 7.5,12.5"}},
        {"DashedBox", {"6.5,6.5 9.5,6.5", "12,6.5 14.5,6.5", "17.5,6.5 17.5,9.5", "17.5,12 17.5,14.5", "17.5,17.5 14.5,17.5", "12,17.5 9.5,17.5", "6.5,17.5 6.5,14.5", "6.5,12 6.5,9.5"}},
        {"Bolt", {"13,5.5 8,13 12,13 11,18.5 16,11 12,11 13,5.5"}},
        {"Floppy", {"6.5,6.5 15.5,6.5 17.5,8.5 17.5,17.5 6.5,17.5 6.5,6.5", "9,6.5 9,10 14.5,10 14.5,6.5", "9,17.5 9,13.5 15,13.5 15,17.5"}},
        {"Folder", {"5.5,8 5.5,17.5 18.5,17.5 18.5,9.5 12,9.5 10.5,7.5 5.5,7.5 5.5,8"}},
        {"Gear", {"12,5 13.2,7.3 15.5,6.5 15.8,9 18.2,9.8 17,12 18.2,14.2 15.8,15 15.5,17.5 13.2,16.7 12,19 10.8,16.7 8.5,17.5 8.2,15 5.8,14.2 7,12 5.8,9.8 8.2,9 8.5,6.5 10.8,7.3 12,5", "12,10 14,12 12,14 10,12 12,10"}},
        {"Copy", {"6.5,9.5 14.5,9.5 14.5,17.5 6.5,17.5 6.5,9.5", "9.5,9.5 9.5,6.5 17.5,6.5 17.5,14.5 14.5,14.5"}},
        {"Bin", {"6.5,8 17.5,8", "10,8 10,6.5 14,6.5 14,8", "8,8 9,18 15,18 16,8", "12,10.5 12,15.5"}},
        {"Caret", {"8,10.5 12,14 16,10.5"}},
        {"Play", {"8.5,6.5 17,12 8.5,17.5 8.5,6.5"}},
        {"StopSquare", {"7.5,7.5 16.5,7.5 16.5,16.5 7.5,16.5 7.5,7.5"}},
        {"SpeakerMuted", {"5.5,10 8.5,10 12,7 12,17 8.5,14 5.5,14 5.5,10", "14.5,10 18.5,14", "18.5,10 14.5,14"}},
        {"Play", {"8.5,6.5 17.5,12 8.5,17.5 8.5,6.5"}},
        {"PlayPause", {"6,7 13,12 6,17 6,7", "15.5,7.5 15.5,16.5", "18.5,7.5 18.5,16.5"}},
        {"Stop", {"7.5,7.5 16.5,7.5 16.5,16.5 7.5,16.5 7.5,7.5"}},
        {"VelocityBars", {"7.5,17.5 7.5,14", "12,17.5 12,10.5", "16.5,17.5 16.5,6.5"}},
        {"Slices", {"12,6.5 15.9,8.1 17.5,12 15.9,15.9 12,17.5 8.1,15.9 6.5,12 8.1,8.1 12,6.5", "12,6.5 12,17.5", "6.5,12 17.5,12"}},
        {"Dice", {"5,5 19,5 19,19 5,19 5,5", "8.9,9 9.1,9", "14.9,9 15.1,9", "8.9,15 9.1,15", "14.9,15 15.1,15"}},
        {"Drum", {"5.5,9 7.5,7.6 12,7 16.5,7.6 18.5,9 16.5,10.4 12,11 7.5,10.4 5.5,9", "5.5,9 5.5,15.5", "18.5,9 18.5,15.5", "5.5,15.5 7.5,16.9 12,17.5 16.5,16.9 18.5,15.5", "9,11 9,17.2", "15,11 15,17.2"}},
        {"Roller", {"5.5,6 16,6 16,10.5 5.5,10.5 5.5,6", "16,8.25 18.5,8.25 18.5,13 11,13 11,14.5", "11,14.5 11,18.5"}},
    };
    return table;
}

inline const std::vector<Picture>& productPictures()
{
    static const std::vector<Picture> table{
        // Drum and lane toggles.
        {"MonoOn", "button", "on", "Ring"}, {"MonoOff", "button", "rest", "Ring"}, {"MonoHover", "button", "hover", "Ring"},
        {"OneShotOn", "button", "on", "OneShot"}, {"OneShotOff", "button", "rest", "OneShot"}, {"OneShotHover", "button", "hover", "OneShot"},
        {"LaneSoloOn", "button", "on", "LetterS"}, {"LaneSoloOff", "button", "rest", "LetterS"}, {"LaneSoloHover", "button", "hover", "LetterS"},
        {"DarkModeSoloLaneOff", "button", "rest", "LetterS"}, {"DarkModeSoloLaneHover", "button", "hover", "LetterS"},
        {"LaneMuteOn", "button", "on", "LetterM"}, {"LaneMuteOff", "button", "rest", "LetterM"}, {"LaneMuteHover", "button", "hover", "LetterM"},
        {"DarkModeMuteLaneOff", "button", "rest", "LetterM"}, {"DarkModeMuteLaneHover", "button", "hover", "LetterM"},
        {"FitLoopButtonOn", "button", "on", "Loop"}, {"FitLoopButtonOff", "button", "rest", "Loop"}, {"FitLoopButtonHover", "button", "hover", "Loop"},
        {"BarPatternSwitchOn", "pill", "rest", "Grid"}, {"BarPatternSwitchOff", "pill", "on", "Circles"},
        {"BarPatternSwitchHoverOn", "pill", "hover", "Grid"}, {"BarPatternSwitchHoverOff", "pill", "onHover", "Circles"},
        // Toolbar.
        {"UndoOn", "button", "hover", "Undo"}, {"UndoOff", "button", "rest", "Undo"}, {"UndoPressed", "button", "pressed", "Undo"},
        {"RedoOn", "button", "hover", "Redo"}, {"RedoOff", "button", "rest", "Redo"}, {"RedoPressed", "button", "pressed", "Redo"},
        {"MobileUndoOn", "button", "hover", "Undo"}, {"MobileUndoOff", "button", "rest", "Undo"}, {"MobileUndoPressed", "button", "pressed", "Undo"},
        {"MobileRedoOn", "button", "hover", "Redo"}, {"MobileRedoOff", "button", "rest", "Redo"}, {"MobileRedoPressed", "button", "pressed", "Redo"},
        {"SaveOn", "button", "rest", "Floppy"}, {"SaveHover", "button", "hover", "Floppy"},
        {"MobileSaveOff", "button", "rest", "Floppy"}, {"MobileSavePressed", "button", "pressed", "Floppy"},
        {"NextArrow", "bare", "pressed", "ArrowRight"}, {"NextArrowOff", "bare", "rest", "ArrowRight"}, {"NextArrowHover", "bare", "hover", "ArrowRight"},
        {"PreviousArrowOff", "bare", "rest", "ArrowLeft"}, {"PreviousArrowHover", "bare", "hover", "ArrowLeft"}, {"PreviousArrowClicked", "bare", "pressed", "ArrowLeft"},
        {"MobileNextArrow", "bare", "rest", "ArrowRight"}, {"MobileNextArrowHover", "bare", "hover", "ArrowRight"},
        {"MobilePrevArrow", "bare", "rest", "ArrowLeft"}, {"MobilePrevArrowHover", "bare", "hover", "ArrowLeft"},
        {"SettingsButtonOff", "button", "rest", "Gear"}, {"SettingsButtonOn", "button", "pressed", "Gear"},
        {"ModeSwitchOn", "pill", "rest", "Circles"}, {"ModeSwitchOff", "pill", "on", "Grid"},
        {"PatternFlagOn", "button", "on", "Flag"}, {"PatternFlag", "button", "rest", "Flag"},
        // Transport.
        {"Transport_Play", "button", "on", "Play"}, {"Transport_Pause", "button", "rest", "PlayPause"},
        {"Transport_PlayHover", "button", "hover", "Play"},
        {"FramedPlayOn", "button", "on", "Play"}, {"FramedPlayOff", "button", "rest", "Play"},
        {"TransportStopOff", "button", "rest", "Stop"}, {"TransportStopHover", "button", "hover", "Stop"},
        {"TransportStopOn", "button", "pressed", "Stop"},
        // Kit panel.
        {"MidiLearnOn", "button", "on", "Din"}, {"MidiLearnOff", "button", "rest", "Din"}, {"MidiLearnHover", "button", "hover", "Din"},
        {"MapMidiOn", "button", "on", "Keys"}, {"MapMidiOff", "button", "rest", "Keys"}, {"MapMidiHover", "button", "hover", "Keys"},
        {"MobileMapOn", "button", "on", "Keys"}, {"MobileMapOff", "button", "rest", "Keys"},
        {"LockOn", "button", "on", "LockClosed"}, {"LockOff", "button", "rest", "LockOpen"}, {"LockOffHover", "button", "hover", "LockOpen"},
        {"MobileLockOn", "button", "on", "LockClosed"}, {"MobileLockOff", "button", "rest", "LockOpen"},
        {"StereoMultiToggleOn", "pill", "on", "Multi"}, {"StereoMultiToggleOff", "pill", "rest", "Stereo"},
        // The trigger mode: always (lit play), only while stopped (stop), never (muted).
        {"PadTriggerOn", "button", "on", "Play"}, {"PadTriggerOnHover", "button", "onHover", "Play"},
        {"PadTriggerOff", "button", "rest", "StopSquare"}, {"PadTriggerHover", "button", "hover", "StopSquare"},
        {"PadTriggerMute", "button", "rest", "SpeakerMuted"}, {"PadTriggerMuteHover", "button", "hover", "SpeakerMuted"},
        {"TrigModeOn", "button", "on", "Bolt"}, {"TrigModeOff", "button", "rest", "Bolt"},
        {"TrigModeHoverOn", "button", "onHover", "Bolt"}, {"TrigModeHoverOff", "button", "hover", "Bolt"},
        // Randomizer.
        {"ToggleOn", "pill", "on", ""}, {"ToggleOff", "pill", "rest", ""}, {"ToggleHover", "pill", "hoverEither", ""},
        {"MobileFillEmptyOn", "button", "on", "DashedBox"}, {"MobileFillEmptyOff", "button", "rest", "DashedBox"},
        // Lists, lanes and headers.
        {"PlusOff", "button", "rest", "Plus"}, {"PlusHover", "button", "hover", "Plus"}, {"PlusPressedOn", "button", "pressed", "Plus"},
        {"DeleteButtonOff", "button", "rest", "Bin"}, {"DeleteButtonHover", "button", "hover", "Bin"},
        {"DarkModeDeleteOff", "button", "rest", "Bin"}, {"DarkModeDeleteLaneHover", "button", "hover", "Bin"},
        // The lane's delete button shares its dark pictures and its pressed one
        // with the list rows' bin, so every delete picture shows the bin.
        {"LaneDeleteOff", "button", "rest", "Bin"}, {"LaneDeleteHover", "button", "hover", "Bin"}, {"LaneDeletePressedOn", "button", "pressed", "Bin"},
        {"LaneAddLaneOff", "button", "rest", "Plus"}, {"LaneAddLaneHover", "button", "hover", "Plus"}, {"LaneAddLanePressedOn", "button", "pressed", "Plus"},
        {"DarkModeAddLaneOff", "button", "rest", "Plus"}, {"DarkModeAddLaneHover", "button", "hover", "Plus"},
        {"DuplicateOff", "button", "rest", "Copy"}, {"DuplicateHover", "button", "hover", "Copy"}, {"DuplicatePressed", "button", "pressed", "Copy"},
        {"DarkModeDuplicateOff", "button", "rest", "Copy"}, {"DarkModeDuplicateHover", "button", "hover", "Copy"}, {"DarkModeDuplicatePressed", "button", "pressed", "Copy"},
        {"NewLaneBack", "tile", "rest", "Plus"}, {"NewLaneBackHover", "tile", "hover", "Plus"}, {"NewLaneBackPressed", "tile", "pressed", "Plus"},
        {"DarkModeNewLaneBack", "tile", "rest", "Plus"}, {"DarkModeNewLaneBackHover", "tile", "hover", "Plus"}, {"DarkModeNewLaneBackPressed", "tile", "pressed", "Plus"},
        {"MobileNewLaneOff", "tile", "rest", "Plus"}, {"MobileNewLaneClicked", "tile", "pressed", "Plus"},
        {"LaneArrow", "laneArrow", "hover", ""}, {"DarkModeLaneArrow", "laneArrow", "hover", ""},
        {"UpArrow", "bare", "rest", "ArrowUp"}, {"DownArrow", "bare", "rest", "ArrowDown"},
        {"Plus", "bare", "rest", "Plus"}, {"Minus", "bare", "rest", "Minus"},
        // Step-edit brushes (the drum brush's face is a rim round the drum colour dot).
        {"NoteBrushOn", "button", "on", ""}, {"NoteBrushOff", "button", "rest", ""}, {"NoteBrushHover", "button", "hover", ""},
        {"VelocityBrushOn", "button", "on", "VelocityBars"}, {"VelocityBrushOff", "button", "rest", "VelocityBars"}, {"VelocityBrushHover", "button", "hover", "VelocityBars"},
        {"SlicerBrushOn", "button", "on", "Slices"}, {"SlicerBrushOff", "button", "rest", "Slices"}, {"SlicerBrushHover", "button", "hover", "Slices"},
        {"RandomizeOn", "button", "on", "Dice"}, {"RandomizeOff", "button", "rest", "Dice"}, {"RandomizeHover", "button", "hover", "Dice"},
        {"MobileRandomizeOn", "button", "on", "Dice"}, {"MobileRandomizeOff", "button", "rest", "Dice"}, {"MobileRandomizeHover", "button", "hover", "Dice"},
        // The tablet toolbox's brushes, wide enough for a fingertip; the drum
        // brush keeps a socket at its right for the drum colour dot.
        {"MobileDrumOn", "toolboxDrum", "on", "Drum"}, {"MobileDrumOff", "toolboxDrum", "rest", "Drum"},
        {"MobileVelocityBrushOn", "toolbox", "on", "VelocityBars"}, {"MobileVelocityBrushOff", "toolbox", "rest", "VelocityBars"},
        {"MobileSliceOn", "toolbox", "on", "Slices"}, {"MobileSliceOff", "toolbox", "rest", "Slices"},
        {"CopyBrushOn", "toolbox", "on", "Copy"}, {"CopyBrushOff", "toolbox", "rest", "Copy"},
        {"PasteBrushOn", "toolbox", "on", "Paste"}, {"PasteBrushOff", "toolbox", "rest", "Paste"},
        {"MirrorBrushOn", "toolbox", "on", "Mirror"}, {"MirrorBrushOff", "toolbox", "rest", "Mirror"},
        {"FillBrushOn", "toolbox", "on", "Roller"}, {"FillBrushOff", "toolbox", "rest", "Roller"},
        // Captioned buttons, number pads and drop-downs.
        {"RectButtonOff", "wide", "rest", ""}, {"RectButtonHover", "wide", "hover", ""}, {"RectButtonPressed", "wide", "pressed", ""},
        {"DarkModeRectButtonOff", "wide", "rest", ""}, {"DarkModeRectButtonHover", "wide", "hover", ""}, {"DarkModeRectButtonPressed", "wide", "pressed", ""},
        {"NumberPadOn", "pad", "on", ""}, {"NumberPadOff", "pad", "rest", ""}, {"NumberPadHover", "pad", "hover", ""},
        {"DarkModeNumberPadOn", "pad", "on", ""}, {"DarkModeNumberPadOff", "pad", "rest", ""}, {"DarkModeNumberPadHover", "pad", "hover", ""},
        {"DropDownArrowOn", "bare", "pressed", "Caret"}, {"DropDownArrowOff", "bare", "rest", "Caret"}, {"DropDownArrowHover", "bare", "hover", "Caret"},
        {"FolderButtonOn", "bare", "pressed", "Folder"}, {"FolderButtonOff", "bare", "rest", "Folder"}, {"FolderButtonHover", "bare", "hover", "Folder"},
        // Sliders and knobs.
        {"SliderBack", "trackV", "rest", ""}, {"DarkModeVertSliderBack", "trackV", "rest", ""},
        {"MiniSliderBack", "trackV", "rest", ""}, {"MiniSliderBackHoriz", "trackH", "rest", ""},
        {"DarkModeMiniSliderBack", "trackH", "rest", ""}, {"DarkModeMiniSliderBackHoriz", "trackH", "rest", ""},
        {"SliderHandle", "handle", "rest", ""}, {"MiniSliderHandle", "handle", "rest", ""},
        {"SampleKnobBack", "knobBack", "rest", ""}, {"DarkModeKnobBack", "knobBack", "rest", ""},
        {"SampleKnobHandle", "knobHandle", "rest", ""}, {"DarkModeKnobHandle", "knobHandle", "rest", ""},
    };
    return table;
}

// ---- The step display's brush cursors ----
//
// One raster per brush: the pointer's tip at the top left (the cursor's hot
// spot) and the brush's glyph on a small lit badge below and right of it,
// in the light skin's palette so that it reads over every skin.
struct CursorPicture
{
    std::string file; // without ".png"
    std::string glyph;
};

inline const std::vector<Glyph>& cursorGlyphs()
{
    static const std::vector<Glyph> table{
        {"Paste", {"7.5,7.5 16.5,7.5 16.5,18 7.5,18 7.5,7.5", "10,7.5 10,5.5 14,5.5 14,7.5", "10,11.5 14,11.5", "10,14.5 14,14.5"}},
        {"RotateCw", {"12,6.5 15.9,8.1 17.5,12 15.9,15.9 12,17.5 8.1,15.9 6.5,12 7.6,8.9", "5.2,10.1 7.6,8.9 8.6,11.4"}},
        {"RotateCcw", {"12,6.5 8.1,8.1 6.5,12 8.1,15.9 12,17.5 15.9,15.9 17.5,12 16.4,8.9", "18.8,10.1 16.4,8.9 15.4,11.4"}},
        {"Mirror", {"12,5.5 12,18.5", "9.5,8 5.5,12 9.5,16 9.5,8", "14.5,8 18.5,12 14.5,16 14.5,8"}},
        {"FillRing", {"12,6.5 15.9,8.1 17.5,12 15.9,15.9 12,17.5 8.1,15.9 6.5,12 8.1,8.1 12,6.5", "9.5,12 14.5,12", "12,9.5 12,14.5"}},
    };
    return table;
}

inline const std::vector<CursorPicture>& cursorPictures()
{
    static const std::vector<CursorPicture> table{
        {"VelocityBrush", "VelocityBars"}, {"SlicePointer", "Slices"},  {"CopyPointer", "Copy"},
        {"PastePointer", "Paste"},         {"RotateRight", "RotateCw"}, {"RotateLeft", "RotateCcw"},
        {"MirrorPointer", "Mirror"},       {"RandomizePointer", "Dice"}, {"ShiftPointer", "FillRing"},
    };
    return table;
}
} // namespace TQ::SvgGen
