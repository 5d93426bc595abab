// The layout entries the product widgets look up themselves stand in the
// layout files they are read from, desktop and tablet, with their parents
// and values; entries whose values belong to the panels only need to exist.

#include "foundation/json/Json.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <optional>

namespace
{
nlohmann::json layoutFile(const char* name)
{
    const auto file = juce::File(TAMBRIX_SOURCE_DIR).getChildFile("resources/BinaryData/layouts").getChildFile(name);
    nlohmann::json doc;
    if (file.existsAsFile())
        TQ::Json::readFile(doc, file);
    return doc;
}

struct Entry
{
    const char* file;
    const char* name;
    const char* parent;
    std::optional<std::array<int, 4>> values; // x, y, width, height; none: only its presence
    const char* placement = "stretch";
};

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
    {"TopToolbar.json", "Undo", "UndoRedoWidget", std::nullopt},
    {"MobileTopToolbar.json", "Undo", "UndoRedoWidget", std::nullopt},
    {"TopToolbar.json", "Redo", "UndoRedoWidget", std::nullopt},
    {"MobileTopToolbar.json", "Redo", "UndoRedoWidget", std::nullopt},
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

TEST(LayoutEntries, TheWidgetsEntriesStandInTheirFilesWithTheirValues)
{
    for (const auto& e : entries)
    {
        SCOPED_TRACE(std::string(e.file) + " " + e.name);
        const auto doc = layoutFile(e.file);
        ASSERT_TRUE(doc.is_object()) << "no such layout file";
        ASSERT_TRUE(doc.contains(e.name));
        const auto& entry = doc[e.name];
        EXPECT_EQ(entry.value("parent", std::string()), e.parent);
        if (!e.values)
            continue;
        const std::array<int, 4> values{entry.value("x", 0), entry.value("y", 0), entry.value("width", 0),
                                        entry.value("height", 0)};
        EXPECT_EQ(values, *e.values);
        EXPECT_EQ(entry.value("placement", std::string("stretch")), e.placement);
    }
}

// The bar arrows' parent is given nowhere else: 16 x 230, on both layouts.
TEST(LayoutEntries, TheBarArrowsParentIs16By230)
{
    for (const char* file : {"TopToolbar.json", "MobileTopToolbar.json"})
    {
        const auto doc = layoutFile(file);
        ASSERT_TRUE(doc.contains("BeatUpDown")) << file;
        EXPECT_EQ(doc["BeatUpDown"].value("width", 0), 16) << file;
        EXPECT_EQ(doc["BeatUpDown"].value("height", 0), 230) << file;
    }
}
} // namespace
