// The layout entries the product widgets look up themselves stand in the
// layout files they are read from, desktop and tablet, with their parents
// and values; entries whose values belong to the panels only need to exist.

#include "foundation/json/Json.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <optional>

namespace
{
// Reads a layout from the source tree rather than from embedded data, parsing it anew on each
// call. A missing file gives a null document instead of a failure, so callers have to check the
// result before they index it.
nlohmann::json layoutFile(const char* name)
{
    const auto file = juce::File(TAMBRIX_SOURCE_DIR).getChildFile("resources/BinaryData/layouts").getChildFile(name);
    nlohmann::json doc;
    // Without this check a wrong file name would go to the reader. With it the document stays
    // null, for which contains() answers false, so the tests fail with their own message.
    if (file.existsAsFile())
        TQ::Json::readFile(doc, file);
    return doc;
}

// One expected layout entry. The same name can stand in several files with different numbers, so a
// row is identified by file and name together.
struct Entry
{
    const char* file;
    // The key exactly as it is spelled in the file, spaces included: "PreviousKit Arrow" matches
    // only with its space.
    const char* name;
    const char* parent;
    // Leaving the values out also skips the placement check, so such a row tests only the entry
    // and its parent.
    std::optional<std::array<int, 4>> values; // x, y, width, height; none: only its presence
    // The same word the test assumes when a file gives no placement. A row that leaves it out
    // therefore matches both an entry that says "stretch" and one that says nothing.
    const char* placement = "stretch";
};

// The numbers are the raw ones from the files, before any scaling or placing, and may be negative:
// BarHeaderDuplicate starts at x -8 on the desktop and at -55 on the tablet. Example: the first
// row wants LoadSampleHitBox in SoundModule.json, under LoadSample, at 0, 0 with 60 by 60 and
// "stretch". Whoever changes one of these entries in a layout file has to change its row here as
// well, and the desktop and tablet rows separately.
const std::vector<Entry> entries{
    // Folder button, sample selector, bar arrows, pattern header, randomizer arrows.
    {"SoundModule.json", "LoadSampleHitBox", "LoadSample", {{0, 0, 60, 60}}},
    {"MobileSoundsModule.json", "LoadSampleHitBox", "LoadSample", {{0, 20, 150, 150}}},
    {"SoundModule.json", "OpenSampleListButton", "LeftSampleKnob", {{110, 0, 528, 35}}},
    {"MobileSoundsModule.json", "OpenSampleListButton", "LeftSampleKnob", {{58, 0, 354, 70}}},
    {"TopToolbar.json", "UpArrow", "BeatUpDown", {{2, 0, 12, 30}}},
    {"MobileTopToolbar.json", "UpArrow", "BeatUpDown", {{2, 0, 12, 30}}},
    {"TopToolbar.json", "DownArrow", "BeatUpDown", {{2, 200, 12, 30}}},
    {"MobileTopToolbar.json", "DownArrow", "BeatUpDown", {{2, 200, 12, 30}}},
    {"Pattern.json", "AddBarHeader", "Pattern", {{33, 2, 30, 15}}},
    {"MobilePattern.json", "AddBarHeader", "Pattern", {{0, 0, 45, 35}}, "center"},
    {"Pattern.json", "DeleteButtonHeader", "Pattern", {{74, 2, 30, 15}}},
    {"MobilePattern.json", "DeleteButtonHeader", "Pattern", {{55, 0, 45, 35}}, "center"},
    {"Pattern.json", "BarHeaderDuplicate", "Pattern", {{-8, 2, 30, 15}}},
    {"MobilePattern.json", "BarHeaderDuplicate", "Pattern", {{-55, 0, 45, 35}}, "center"},
    {"MobileRandomizerModule.json", "RandomizerNextArrow", "MobileRandomizerPresetNav", {{320, 0, 150, 150}}},
    {"MobileRandomizerModule.json", "RandomizerPrevArrow", "MobileRandomizerPresetNav", {{0, 0, 150, 150}}},
    // New-lane button and lane arrow.
    {"Pattern.json", "NewLanePlus", "NewLaneButton", {{0, 0, 80, 70}}},
    {"MobilePattern.json", "NewLanePlus", "NewLaneButton", {{0, 0, 80, 90}}},
    {"Pattern.json", "NewLaneButton", "Plugin", {{10, 100, 90, 70}}},
    {"MobilePattern.json", "NewLaneButton", "Plugin", {{0, 23, 80, 97}}},
    {"Pattern.json", "LaneArrow", "LaneBox", {{30, 135, 25, 300}}},
    {"MobilePattern.json", "LaneArrow", "LaneBox", {{30, 135, 25, 300}}},
    {"Pattern.json", "LaneBox", "SequencerArea", {{0, 70, 80, 580}}},
    {"MobilePattern.json", "LaneBox", "SequencerArea", {{0, 80, 80, 610}}},
    // Preset arrows and undo and redo.
    {"TopToolbar.json", "NextArrow", "PresetNavigation", {{300, -20, 60, 80}}},
    {"MobileTopToolbar.json", "NextArrow", "PresetNavigation", {{360, -75, 250, 250}}, "center"},
    {"TopToolbar.json", "PreviousArrow", "PresetNavigation", {{0, -20, 60, 80}}},
    {"MobileTopToolbar.json", "PreviousArrow", "PresetNavigation", {{-70, -75, 250, 250}}, "center"},
    {"KitModule.json", "NextKitArrow", "KitNavigation", {{40, -15, 40, 60}}},
    {"KitModule.json", "PreviousKit Arrow", "KitNavigation", {{0, -15, 40, 60}}},
    {"MobileKitModule.json", "NextKitArrow", "KitNavigation", {{530, -25, 100, 110}}},
    {"MobileKitModule.json", "PreviousKit Arrow", "KitNavigation", {{0, -25, 100, 110}}},
    {"MobileSoundsKitModule.json", "NextKitArrow", "KitNavigation", {{490, -70, 180, 205}}},
    {"MobileSoundsKitModule.json", "PreviousKit Arrow", "KitNavigation", {{0, -70, 180, 205}}},
    // The top toolbar's own entries.
    {"TopToolbar.json", "TopToolbar_Background", "Plugin", {{10, 12, 1900, 80}}},
    {"MobileTopToolbar.json", "TopToolbar_Background", "Plugin", {{0, 15, 1920, 100}}},
    {"TopToolbar.json", "CorvaneLogo", "TopToolbar_Background", {{1726, 22, 155, 35}}},
    {"MobileTopToolbar.json", "CorvaneMobileLogo", "TopToolbar_Background", {{15, 18, 65, 65}}, "center"},
    {"TopToolbar.json", "TambrixLogo", "TopToolbar_Background", {{13, 8, 200, 62}}},
    {"MobileTopToolbar.json", "TambrixLogo", "TopToolbar_Background", {{1765, 11, 140, 79}}, "center"},
    {"TopToolbar.json", "SavePreset", "TopToolbar_Background", {{580, 29, 28, 28}}},
    {"MobileTopToolbar.json", "SavePreset", "TopToolbar_Background", {{550, -200, 35, 28}}},
    {"TopToolbar.json", "PresetNavigation", "TopToolbar_Background", {{220, 22, 400, 80}}},
    {"MobileTopToolbar.json", "PresetNavigation", "TopToolbar_Background", {{80, 0, 530, 100}}, "center"},
    {"TopToolbar.json", "PresetName", "TopToolbar_Background", {{265, 22, 270, 40}}},
    {"MobileTopToolbar.json", "PresetName", "TopToolbar_Background", {{185, 13, 330, 74}}, "center"},
    {"TopToolbar.json", "NextHitBox", "NextArrow", {{-500, -20, 150, 100}}},
    {"MobileTopToolbar.json", "NextHitBox", "NextArrow", {{0, -30, 100, 100}}},
    {"TopToolbar.json", "PrevArrowHitBox", "PreviousArrow", {{0, -20, 100, 100}}},
    {"MobileTopToolbar.json", "PrevArrowHitBox", "PreviousArrow", {{0, -20, 100, 100}}},
    {"TopToolbar.json", "Devider1", "TopToolbar_Background", {{630, 15, 3, 50}}},
    {"MobileTopToolbar.json", "Devider1", "TopToolbar_Background", {{615, 23, 5, 55}}, "center"},
    {"TopToolbar.json", "Devider2", "TopToolbar_Background", {{1165, 15, 3, 50}}},
    {"MobileTopToolbar.json", "Devider2", "TopToolbar_Background", {{1225, 23, 5, 55}}, "center"},
    {"TopToolbar.json", "Devider3", "TopToolbar_Background", {{1560, 15, 3, 50}}},
    {"MobileTopToolbar.json", "Devider3", "TopToolbar_Background", {{2200, 23, 3, 55}}, "center"},
    {"TopToolbar.json", "UndoRedoWidget", "TopToolbar_Background", {{1570, 6, 120, 60}}},
    {"MobileTopToolbar.json", "UndoRedoWidget", "TopToolbar_Background", {{1510, 9, 220, 90}}, "center"},
    {"TopToolbar.json", "Undo", "UndoRedoWidget", {{20, 19, 35, 30}}},
    {"MobileTopToolbar.json", "Undo", "UndoRedoWidget", {{0, 0, 85, 81}}, "center"},
    {"TopToolbar.json", "Redo", "UndoRedoWidget", {{80, 19, 35, 30}}},
    {"MobileTopToolbar.json", "Redo", "UndoRedoWidget", {{130, 0, 85, 81}}, "center"},
    {"MobileTopToolbar.json", "MobilePresetBack", "TopToolbar_Background", {{112, 400, 525, 64}}, "center"},
    {"MobileTopToolbar.json", "PatternFlag", "TopToolbar_Background", {{1385, 10, 85, 80}}, "center"},
    {"MobileTopToolbar.json", "MobileRandomizeBrush", "TopToolbar_Background", {{1260, 10, 85, 80}}, "center"},
    {"TopToolbar.json", "RandomizePopUp", "Plugin", {{1400, 80, 190, 250}}},
    {"MobileTopToolbar.json", "RandomizePopUp", "Plugin", {{1400, 80, 190, 250}}, "center"},
    {"MobileTopToolbar.json", "ToolbarStroke", "TopToolbar_Background", {{640, 7, 440, 64}}, "center"},
    {"MobileTopToolbar.json", "ToolbarStroke2", "TopToolbar_Background", {{1080, 7, 440, 64}}, "center"},
    {"MobileTopToolbar.json", "ToolbarStroke3", "TopToolbar_Background", {{1520, 7, 400, 64}}, "center"},
    {"MobileTopToolbar.json", "ToolbarPlacer", "Plugin", {{0, 85, 1920, 20}}, "center"},
    // Sliders, pan control, knobs and meter, with their parents.
    {"SoundModule.json", "Panner", "PannerBox", {{0, 2, 50, 20}}},
    {"MobileSoundsModule.json", "Panner", "PannerBox", {{0, 0, 160, 45}}},
    {"SoundModule.json", "KnobText", "CutoffKnob", {{0, 5, 59, 16}}},
    {"MobileSoundsModule.json", "KnobText", "CutoffKnob", {{3, 5, 75, 16}}},
    {"Main.json", "KnobSize", "CutoffKnob", {{5, 35, 50, 50}}},
    {"MobileMain.json", "KnobSize", "CutoffKnob", {{0, 35, 80, 57}}},
    {"SoundModule.json", "VolumeMeter", "VolumeSlider", {{5, 0, 20, 140}}},
    {"MobileSoundsModule.json", "VolumeMeter", "VolumeSlider", {{5, 0, 40, 200}}},
    {"SoundModule.json", "PannerBox", "SoundsModule", {{897, 100, 50, 50}}},
    {"MobileSoundsModule.json", "PannerBox", "VolumeArea", {{32, 65, 180, 70}}},
    {"SoundModule.json", "CutoffKnob", "SoundsModule", {{525, 70, 65, 110}}},
    {"SoundModule.json", "VolumeSlider", "SoundsModule", {{907, 135, 30, 135}}},
    {"MobileSoundsModule.json", "VolumeSlider", "VolumeArea", {{33, 130, 60, 250}}},
    // Zoomers and the pad's MIDI note box: their panels give the values.
    {"MobilePattern.json", "ZoomerXMinus", "ZoomX", std::nullopt},
    {"MobilePattern.json", "ZoomerXPlus", "ZoomX", std::nullopt},
    {"MobilePattern.json", "ZoomerYMinus", "ZoomY", std::nullopt},
    {"MobilePattern.json", "ZoomerYPlus", "ZoomY", std::nullopt},
    {"KitModule.json", "MidiNote", "MidiPadBack", std::nullopt},
    {"KitModule.json", "MidiPadBack", "KitModule", std::nullopt},
};

// Walks the table and checks each row in steps: file, entry, parent, then values and placement.
// The first two are assertions that end the whole test, since nothing after them can be read
// without the entry; the others are expectations, so one run reports all rows with wrong parents
// or numbers.
TEST(LayoutEntries, TheWidgetsEntriesStandInTheirFilesWithTheirValues)
{
    for (const auto& e : entries)
    {
        // The checks below do not name their row themselves. This adds file and entry, for
        // instance "Pattern.json LaneArrow", to any failure inside this pass of the loop.
        SCOPED_TRACE(std::string(e.file) + " " + e.name);
        const auto doc = layoutFile(e.file);
        // Catches the null document that layoutFile() returns for a file it did not find, and so
        // tells a wrong file name apart from a missing entry.
        ASSERT_TRUE(doc.is_object()) << "no such layout file";
        ASSERT_TRUE(doc.contains(e.name));
        // The document is const, and there the JSON library requires that the key exists: the
        // subscript does not add a missing one. The assertion before it guarantees that.
        const auto& entry = doc[e.name];
        // An entry without a parent reads as an empty string. No row expects an empty parent, so
        // that shows up as a difference.
        EXPECT_EQ(entry.value("parent", std::string()), e.parent);
        if (!e.values)
            continue;
        // A missing number reads as 0. A row with x 0 therefore accepts an entry that leaves x
        // out, while a missing width or height fails, as no row expects 0 for those. The values
        // are read as whole numbers, so a fraction in the file would be cut off: 60.5 would
        // compare as 60.
        const std::array<int, 4> values{entry.value("x", 0), entry.value("y", 0), entry.value("width", 0),
                                        entry.value("height", 0)};
        // Compares the four numbers as one array, so a failure prints the complete expected and
        // actual rectangle.
        EXPECT_EQ(values, *e.values);
        EXPECT_EQ(entry.value("placement", std::string("stretch")), e.placement);
    }
}

// The bar arrows' parent is given nowhere else: 16 x 230, on both layouts.
TEST(LayoutEntries, TheBarArrowsParentIs16By230)
{
    // The height fits the arrows in the table above: DownArrow starts at y 200 and is 30 high,
    // which ends at 230. Their x of 2 and width of 12 end at 14, inside the 16. Changing the
    // parent here without the arrows would break that fit.
    for (const char* file : {"TopToolbar.json", "MobileTopToolbar.json"})
    {
        const auto doc = layoutFile(file);
        // Needed before the subscripts below, which require an existing key; it also stops the
        // test when the file itself was not found.
        ASSERT_TRUE(doc.contains("BeatUpDown")) << file;
        // The default 0 differs from the expected size, so an entry without a width fails too.
        EXPECT_EQ(doc["BeatUpDown"].value("width", 0), 16) << file;
        EXPECT_EQ(doc["BeatUpDown"].value("height", 0), 230) << file;
    }
}

// Every entry the toolbar files hold, the toolbar's, the transport's, the
// brushes' and the arrows' alike; the desktop has none of the tablet's own.
TEST(LayoutEntries, TheToolbarFilesHoldEveryEntryOfTheirVariant)
{
    // The check runs one way only: each name listed must be in the file, but an entry the file
    // holds beyond the list goes unnoticed. BeatUpDown, for example, is checked by the test above
    // and not listed here. A new toolbar entry has to be added by hand to be covered.
    const std::vector<std::string> desktop{
        "Transport_Play", "Transport_Stop", "PresetName", "Devider1", "Devider3", "UndoRedoWidget", "Undo", "Redo",
        "Devider2", "SlicerBrush", "OpenBrushPopup", "DropDownArrow", "SliceNumber", "SliceNumDropDown",
        "NoteLengthDropDown", "SlicePopUp", "RandomizePopUp", "DrumBrushPopup", "DrumPointerSelect",
        "CopyPointerSelect", "PastePointerSelect", "NumPad1", "NumPad2", "NumPad3", "NumPad4", "NumPad5", "NumPad6",
        "NumPad7", "NumPad8", "NumPad9", "VelocityBrush", "RandomizeBrush", "VelocityBrushSlider", "NoteLengthBrush",
        "DottedButton", "NoteLengthPopup", "Eight", "Quarter", "Half", "Whole", "NoteOnOffBrush", "BrushDrumColor",
        "DrumSelectBrush", "CorvaneLogo", "TambrixLogo", "SavePreset", "SwingKnob", "SwingHandle", "SwingText",
        "SwingValue", "BPMSlider", "BPMLabel", "PresetNavigation", "NextArrow", "NextHitBox", "PreviousArrow",
        "PrevArrowHitBox", "UpArrow", "DownArrow", "TopToolbar_Background"};
    // A list of its own rather than the desktop's with additions, because the tablet lacks some
    // desktop entries and names others differently: CorvaneMobileLogo stands where the desktop has
    // CorvaneLogo.
    const std::vector<std::string> tablet{
        "Transport_Play", "Transport_Stop", "Devider1", "ToolbarStroke", "ToolbarStroke2", "ToolbarStroke3",
        "Devider3", "UndoRedoWidget", "Undo", "Redo", "Devider2", "MobileRandomizeBrush", "RandomizePopUp",
        "PatternFlag", "CorvaneMobileLogo", "TambrixLogo", "SavePreset", "SwingHandle", "SwingText", "SwingValue",
        "BPMSlider", "BPMLabel", "PresetNavigation", "MobilePresetBack", "PresetName", "NextArrow", "NextHitBox",
        "PreviousArrow", "PrevArrowHitBox", "UpArrow", "DownArrow", "TopToolbar_Background", "ToolbarPlacer"};
    // Both pairs deduce to the same type, a C string with a vector of names, which is what lets
    // the braced list be looped over. The lists are copied into the pairs and live until the loop
    // ends.
    for (const auto& [file, names] : {std::pair{"TopToolbar.json", desktop}, std::pair{"MobileTopToolbar.json", tablet}})
    {
        const auto doc = layoutFile(file);
        for (const auto& name : names)
            EXPECT_TRUE(doc.contains(name)) << file << " " << name;
    }
    // Absence is also what a null document reports, so these checks alone would pass if the file
    // were not found. The desktop pass of the loop above is what fails in that case.
    const auto doc = layoutFile("TopToolbar.json");
    // All four names are in the tablet list above, so each must be present in one file and absent
    // from the other.
    for (const char* name : {"MobilePresetBack", "PatternFlag", "MobileRandomizeBrush", "CorvaneMobileLogo"})
        EXPECT_FALSE(doc.contains(name)) << name;
}
} // namespace
