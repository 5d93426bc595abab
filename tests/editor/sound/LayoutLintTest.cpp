// The panels' layout entries as the files give them: each entry's parent,
// rectangle and placement, among them the ones that keep a child out of
// sight on purpose (the tablet section panels at y 2000, the tablet "Mix"
// caption at x -1000, the desktop one below the module).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{
// One expected layout entry, filled by position, so each row must keep the order of these fields;
// two swapped numbers still compile and show up only as a failed comparison. The pointers are to
// string literals, which outlive the table. A row has to write its placement even when empty: left
// out, it would be a null pointer, which can't be compared with the string from the file.
struct Entry
{
    const char* file;
    // Key at the top level of the file. It identifies a row only together with the file: LayerKnob
    // stands at 0, 45 under SoundsModule in SoundModule.json and at 0, 0 under MobileSampleArea in
    // MobileSoundsModule.json.
    const char* name;
    // Compared as text and not looked up, so it needn't have a row of its own: MonoDrum in
    // SoundModule.json names SampleArea, which has none.
    const char* parent;
    // Negative positions are allowed, and a rectangle may be larger than its parent:
    // SoundsGradient starts at -700 and is 2800 wide, so it ends at 2100, while the desktop
    // SoundsModule is 972 wide. The test checks equality with the file, not a range.
    int x, y, width, height;
    // Empty when the file gives no placement or an empty one; the test can't tell the two apart.
    const char* placement;
};

// The expected side of the test: a change to a listed entry in a layout file needs the same change
// here. Coordinates that look odd are held like the others. In SoundModule.json LayerMixLabel has
// y 500 while its module is 283 high; in MobileSoundsModule.json it ends at x -1000 + 200 = -800,
// and the back panels at y 2000 belong to a module 480 high. Rows may share a rectangle, as
// VolumeValue and PannerValue do in both files. Rows are checked in this order, but those of one
// file needn't stand together.
const std::vector<Entry> entries{
    {"SoundModule.json", "SoundsModule", "Plugin", 614, 787, 972, 283, ""},
    {"SoundModule.json", "LoadSample", "SoundsModule", -8, 135, 80, 60, ""},
    {"SoundModule.json", "LeftSampleKnob", "SoundsModule", 115, 40, 750, 35, ""},
    {"SoundModule.json", "PannerBox", "SoundsModule", 897, 100, 50, 50, ""},
    {"SoundModule.json", "Panner", "PannerBox", 0, 2, 50, 20, ""},
    {"SoundModule.json", "CutoffKnob", "SoundsModule", 525, 70, 65, 110, ""},
    {"SoundModule.json", "VolumeSlider", "SoundsModule", 907, 135, 30, 135, ""},
    {"SoundModule.json", "SoundsLabel", "SoundsModule", 420, 14, 180, 22, ""},
    {"SoundModule.json", "LayerKnob", "SoundsModule", 0, 45, 233, 237, ""},
    {"SoundModule.json", "LayerMix", "SoundsModule", 195, 128, 25, 85, ""},
    {"SoundModule.json", "LayerMixLabel", "SoundsModule", 800, 500, 120, 20, ""},
    {"SoundModule.json", "OneShot", "SoundsModule", 73, 200, 80, 16, ""},
    {"SoundModule.json", "OneShotSingle", "SoundsModule", 73, 230, 80, 16, ""},
    {"SoundModule.json", "SampleKnob", "SoundsModule", 115, 40, 750, 35, ""},
    {"SoundModule.json", "RightSampleKnob", "SoundsModule", 115, 235, 750, 35, ""},
    {"SoundModule.json", "DualDrumIcon", "SoundsModule", 300, 60, 380, 120, ""},
    {"SoundModule.json", "MixValue", "Plugin", 755, 790, 120, 60, ""},
    {"SoundModule.json", "DrumIcon", "LayerKnob", 68, 55, 100, 115, ""},
    {"SoundModule.json", "SampleName", "LayerKnob", 58, 38, 120, 20, ""},
    {"SoundModule.json", "LeftSample", "LayerKnob", 70, 13, 100, 70, ""},
    {"SoundModule.json", "RightSample", "LayerKnob", 70, 175, 100, 70, ""},
    {"SoundModule.json", "CustomSampleName", "LayerKnob", 50, 60, 140, 20, ""},
    {"SoundModule.json", "CustomSampleClose", "LayerKnob", 200, 30, 20, 20, ""},
    {"SoundModule.json", "CustomDrumIcon", "LayerKnob", 80, 105, 80, 60, ""},
    {"SoundModule.json", "VolumeValue", "Plugin", 1480, 795, 120, 60, ""},
    {"SoundModule.json", "VolumeLabel", "SoundsModule", 888, 66, 65, 30, ""},
    {"SoundModule.json", "PannerValue", "Plugin", 1480, 795, 120, 60, ""},
    {"SoundModule.json", "PanL", "SoundsModule", 878, 100, 20, 20, ""},
    {"SoundModule.json", "PanR", "SoundsModule", 950, 103, 15, 15, ""},
    {"SoundModule.json", "SoloDrum", "SoundsModule", 60, 12, 32, 25, ""},
    {"SoundModule.json", "MuteDrum", "SoundsModule", 10, 12, 32, 25, ""},
    {"SoundModule.json", "MonoDrum", "SampleArea", 28, 10, 19, 21, ""},
    {"SoundModule.json", "RoomSlider", "SoundsModule", 700, 100, 60, 60, ""},
    {"SoundModule.json", "RoomSliderValue", "SoundsModule", 650, 202, 60, 20, ""},
    {"SoundModule.json", "RoomLabel", "SoundsModule", 706, 68, 48, 30, ""},
    {"SoundModule.json", "ReverbSlider", "SoundsModule", 790, 100, 60, 60, ""},
    {"SoundModule.json", "ReverbSliderValue", "SoundsModule", 697, 202, 60, 20, ""},
    {"SoundModule.json", "ReverbLabel", "SoundsModule", 790, 68, 60, 30, ""},
    {"SoundModule.json", "DriveSlider", "SoundsModule", 700, 210, 60, 60, ""},
    {"SoundModule.json", "DelaySliderValue", "SoundsModule", 660, 235, 60, 20, ""},
    {"SoundModule.json", "DistLabel", "SoundsModule", 705, 175, 50, 30, ""},
    {"SoundModule.json", "GainLabel", "SoundsModule", 785, 175, 68, 30, ""},
    {"SoundModule.json", "DistGainSlider", "SoundsModule", 810, 210, 20, 55, ""},
    {"SoundModule.json", "GainSliderValue", "SoundsModule", 695, 235, 60, 20, ""},
    {"SoundModule.json", "AttackSlider", "SoundsModule", 255, 70, 65, 110, ""},
    {"SoundModule.json", "DecaySlider", "SoundsModule", 255, 185, 65, 110, ""},
    {"SoundModule.json", "PitchSlider", "SoundsModule", 350, 70, 65, 110, ""},
    {"SoundModule.json", "FineSlider", "SoundsModule", 350, 185, 65, 110, ""},
    {"SoundModule.json", "HPF", "SoundsModule", 440, 70, 65, 110, ""},
    {"SoundModule.json", "ResoKnob", "SoundsModule", 610, 70, 65, 110, ""},
    {"SoundModule.json", "DriveKnob", "SoundsModule", 440, 185, 65, 110, ""},
    {"SoundModule.json", "CrushKnob", "SoundsModule", 610, 185, 65, 110, ""},
    {"SoundModule.json", "CompKnob", "SoundsModule", 525, 185, 65, 110, ""},
    {"SoundModule.json", "AttackValue", "Plugin", 840, 795, 120, 60, ""},
    {"SoundModule.json", "DecayValue", "Plugin", 840, 895, 120, 60, ""},
    {"SoundModule.json", "PitchValue", "Plugin", 935, 790, 120, 60, ""},
    {"SoundModule.json", "FineValue", "Plugin", 935, 890, 120, 60, ""},
    {"SoundModule.json", "HPFValue", "Plugin", 1025, 790, 120, 60, ""},
    {"SoundModule.json", "ResoValue", "Plugin", 1190, 790, 120, 60, ""},
    {"SoundModule.json", "DriveValue", "Plugin", 1025, 890, 120, 60, ""},
    {"SoundModule.json", "CrushValue", "Plugin", 1190, 890, 120, 60, ""},
    {"SoundModule.json", "CompValue", "Plugin", 1110, 890, 120, 60, ""},
    {"SoundModule.json", "CutoffValue", "Plugin", 1110, 790, 120, 60, ""},
    {"SoundModule.json", "AttackDecayBack", "SoundsModule", 245, 43, 80, 240, ""},
    {"SoundModule.json", "PitchFineBack", "SoundsModule", 336, 43, 83, 240, ""},
    {"SoundModule.json", "FXSectionBack", "SoundsModule", 429, 43, 250, 240, ""},
    {"SoundModule.json", "ReverbRoomBack", "SoundsModule", 690, 43, 172, 240, ""},
    {"SoundModule.json", "SoundsModuleBack", "SoundsModule", 0, 0, 972, 283, ""},
    {"SoundModule.json", "SoundsGradient", "SoundsModule", -700, 45, 2800, 250, ""},
    {"SoundModule.json", "SoundsHeader", "SoundsModule", 0, 0, 972, 46, ""},
    {"SoundModule.json", "SampleSectionBack", "SoundsModule", 0, 43, 233, 240, ""},
    {"SoundModule.json", "VolumeBack", "SoundsModule", 872, 42, 100, 241, ""},
    {"SoundModule.json", "SampleColor", "SoundsModule", 7, 50, 220, 15, ""},
    {"SoundModule.json", "SampleAreaStroke", "SoundsModule", 0, 45, 233, 238, ""},
    {"SoundModule.json", "SliceRandomizerArea", "SoundsModule", 200, 43, 1000, 271, ""},
    {"SoundModule.json", "VelocityRandomizerArea", "SoundsModule", 475, 22, 506, 261, ""},
    {"MobileSoundsModule.json", "SoundsModule", "SoundsView", 0, 0, 1920, 480, "topMid"},
    {"MobileSoundsModule.json", "LayerKnob", "MobileSampleArea", 0, 0, 480, 394, "center"},
    {"MobileSoundsModule.json", "LoadSample", "LayerKnob", -10, 100, 180, 150, ""},
    {"MobileSoundsModule.json", "MobileSampleArea", "SoundsModule", 0, 86, 520, 485, "center"},
    {"MobileSoundsModule.json", "LeftSampleKnob", "MobileSampleArea", 20, 55, 480, 70, "center"},
    {"MobileSoundsModule.json", "VolumeArea", "SoundsModule", 1695, 86, 225, 393, ""},
    {"MobileSoundsModule.json", "PannerBox", "VolumeArea", 32, 65, 180, 70, ""},
    {"MobileSoundsModule.json", "Panner", "PannerBox", 0, 0, 160, 45, ""},
    {"MobileSoundsModule.json", "VolumeSlider", "VolumeArea", 33, 130, 60, 250, ""},
    {"MobileSoundsModule.json", "SoundsLabel", "SoundsModule", 880, 35, 250, 22, ""},
    {"MobileSoundsModule.json", "EnvelopeArea", "SoundsModule", 671, 86, 200, 393, ""},
    {"MobileSoundsModule.json", "PitchArea", "SoundsModule", 475, 86, 200, 393, ""},
    {"MobileSoundsModule.json", "EffectsArea", "SoundsModule", 867, 86, 485, 393, ""},
    {"MobileSoundsModule.json", "SendsArea", "SoundsModule", 1350, 86, 350, 393, ""},
    {"MobileSoundsModule.json", "LayerMix", "MobileSampleArea", 378, 120, 56, 180, "center"},
    {"MobileSoundsModule.json", "LayerMixLabel", "SoundsModule", -1000, 140, 200, 20, ""},
    {"MobileSoundsModule.json", "OneShot", "MobileSampleArea", 150, 270, 155, 30, "center"},
    {"MobileSoundsModule.json", "OneShotSingle", "MobileSampleArea", 150, 320, 200, 40, ""},
    {"MobileSoundsModule.json", "MixValue", "Plugin", 350, 210, 120, 60, ""},
    {"MobileSoundsModule.json", "SampleKnob", "MobileSampleArea", 20, 65, 480, 70, "center"},
    {"MobileSoundsModule.json", "DrumIcon", "MobileSampleArea", 130, 70, 300, 320, "center"},
    {"MobileSoundsModule.json", "SampleName", "LayerKnob", 175, 45, 140, 70, ""},
    {"MobileSoundsModule.json", "RightSampleKnob", "MobileSampleArea", 20, 390, 480, 70, "center"},
    {"MobileSoundsModule.json", "DualDrumIcon", "MobileSampleArea", 150, 90, 230, 250, "center"},
    {"MobileSoundsModule.json", "LeftSample", "LayerKnob", 140, 38, 200, 70, "center"},
    {"MobileSoundsModule.json", "RightSample", "LayerKnob", 140, 310, 200, 70, ""},
    {"MobileSoundsModule.json", "CustomSampleName", "LayerKnob", 120, 60, 250, 20, ""},
    {"MobileSoundsModule.json", "CustomSampleClose", "LayerKnob", 390, 50, 70, 60, ""},
    {"MobileSoundsModule.json", "CustomDrumIcon", "LayerKnob", 150, 125, 200, 150, ""},
    {"MobileSoundsModule.json", "VolumeHeader", "VolumeArea", 0, 0, 230, 30, ""},
    {"MobileSoundsModule.json", "VolumeValue", "Plugin", 1745, 140, 127, 60, ""},
    {"MobileSoundsModule.json", "Meter", "SoundsModule", 1400, 227, 60, 326, ""},
    {"MobileSoundsModule.json", "VolumeLabel", "VolumeArea", 74, 8, 75, 15, ""},
    {"MobileSoundsModule.json", "PannerValue", "Plugin", 1745, 140, 127, 60, ""},
    {"MobileSoundsModule.json", "PanL", "VolumeArea", 40, 77, 20, 20, ""},
    {"MobileSoundsModule.json", "PanR", "VolumeArea", 160, 77, 20, 20, ""},
    {"MobileSoundsModule.json", "SoloDrum", "VolumeArea", 120, 190, 70, 50, ""},
    {"MobileSoundsModule.json", "MuteDrum", "VolumeArea", 120, 290, 70, 50, ""},
    {"MobileSoundsModule.json", "VerbRoomHeader", "SendsArea", 0, 0, 348, 30, ""},
    {"MobileSoundsModule.json", "DistGainHeader", "SendsArea", 0, 195, 577, 30, ""},
    {"MobileSoundsModule.json", "RoomSlider", "SendsArea", 190, 43, 100, 140, ""},
    {"MobileSoundsModule.json", "RoomLabel", "SendsArea", 200, 8, 80, 15, ""},
    {"MobileSoundsModule.json", "ReverbSlider", "SendsArea", 45, 43, 100, 140, ""},
    {"MobileSoundsModule.json", "ReverbLabel", "SendsArea", 48, 8, 95, 15, ""},
    {"MobileSoundsModule.json", "DriveSlider", "SendsArea", 45, 238, 100, 140, ""},
    {"MobileSoundsModule.json", "DistLabel", "SendsArea", 62, 202, 65, 15, ""},
    {"MobileSoundsModule.json", "GainLabel", "SendsArea", 208, 202, 65, 15, ""},
    {"MobileSoundsModule.json", "DistGainBar", "SendsArea", 190, 238, 100, 140, ""},
    {"MobileSoundsModule.json", "RoomSliderValue", "Plugin", 1525, 140, 127, 60, ""},
    {"MobileSoundsModule.json", "ReverbSliderValue", "Plugin", 1380, 140, 127, 60, ""},
    {"MobileSoundsModule.json", "DelaySliderValue", "Plugin", 1380, 303, 127, 60, ""},
    {"MobileSoundsModule.json", "GainSliderValue", "Plugin", 1525, 303, 127, 60, ""},
    {"MobileSoundsModule.json", "AttackHeader", "PitchArea", 0, 0, 382, 30, ""},
    {"MobileSoundsModule.json", "DampHeader", "PitchArea", 0, 195, 382, 30, ""},
    {"MobileSoundsModule.json", "AttackBar", "PitchArea", 50, 43, 100, 140, ""},
    {"MobileSoundsModule.json", "DampBar", "PitchArea", 50, 238, 100, 140, ""},
    {"MobileSoundsModule.json", "PitchHeader", "PitchArea", 0, 0, 382, 30, ""},
    {"MobileSoundsModule.json", "FineHeader", "PitchArea", 0, 195, 382, 30, ""},
    {"MobileSoundsModule.json", "PitchBar", "PitchArea", 50, 43, 100, 140, ""},
    {"MobileSoundsModule.json", "FineBar", "PitchArea", 50, 238, 100, 140, ""},
    {"MobileSoundsModule.json", "AttackValue", "Plugin", 705, 140, 127, 60, ""},
    {"MobileSoundsModule.json", "DecayValue", "Plugin", 705, 303, 127, 60, ""},
    {"MobileSoundsModule.json", "PitchValue", "Plugin", 510, 140, 127, 60, ""},
    {"MobileSoundsModule.json", "FineValue", "Plugin", 510, 305, 127, 60, ""},
    {"MobileSoundsModule.json", "HPFValue", "Plugin", 900, 140, 127, 60, ""},
    {"MobileSoundsModule.json", "CutoffValue", "Plugin", 1045, 140, 127, 60, ""},
    {"MobileSoundsModule.json", "ResoValue", "Plugin", 1185, 140, 127, 60, ""},
    {"MobileSoundsModule.json", "DriveValue", "Plugin", 900, 303, 127, 60, ""},
    {"MobileSoundsModule.json", "CompValue", "Plugin", 1045, 303, 127, 60, ""},
    {"MobileSoundsModule.json", "CrushValue", "Plugin", 1190, 303, 127, 60, ""},
    {"MobileSoundsModule.json", "FXHeader", "EffectsArea", 0, 0, 577, 30, ""},
    {"MobileSoundsModule.json", "FXHeader2", "EffectsArea", 0, 195, 577, 30, ""},
    {"MobileSoundsModule.json", "HPFBar", "EffectsArea", 45, 43, 100, 140, ""},
    {"MobileSoundsModule.json", "HPFLabel", "EffectsArea", 60, 8, 70, 15, ""},
    {"MobileSoundsModule.json", "CutoffBar", "EffectsArea", 190, 43, 100, 140, ""},
    {"MobileSoundsModule.json", "CutoffLabel", "EffectsArea", 190, 8, 95, 15, ""},
    {"MobileSoundsModule.json", "ResoBar", "EffectsArea", 335, 43, 100, 140, ""},
    {"MobileSoundsModule.json", "ResoLabel", "EffectsArea", 348, 8, 70, 15, ""},
    {"MobileSoundsModule.json", "DriveBar", "EffectsArea", 45, 238, 100, 140, ""},
    {"MobileSoundsModule.json", "DriveLabel", "EffectsArea", 50, 202, 90, 15, ""},
    {"MobileSoundsModule.json", "CompBar", "EffectsArea", 190, 238, 100, 140, ""},
    {"MobileSoundsModule.json", "CompLabel", "EffectsArea", 195, 202, 90, 15, ""},
    {"MobileSoundsModule.json", "CrushBar", "EffectsArea", 335, 238, 100, 140, ""},
    {"MobileSoundsModule.json", "CrushLabel", "EffectsArea", 340, 202, 85, 15, ""},
    {"MobileSoundsModule.json", "ReverbRoomBack", "SoundsModule", 1495, 2000, 250, 487, ""},
    {"MobileSoundsModule.json", "SoundsModuleBack", "SoundsModule", 0, 40, 1920, 490, "midLeft"},
    {"MobileSoundsModule.json", "SoundsGradient", "SoundsModule", -700, 85, 2800, 532, ""},
    {"MobileSoundsModule.json", "SoundsHeader", "SoundsModule", 0, 5, 1920, 85, ""},
    {"MobileSoundsModule.json", "SampleSectionBack", "SoundsModule", 0, 90, 480, 380, ""},
    {"MobileSoundsModule.json", "SampleColor", "SoundsModule", 8, 87, 470, 28, ""},
    {"MobileSoundsModule.json", "MonoDrum", "SoundsModule", 48, 25, 135, 45, "center"},
    {"MobileSoundsModule.json", "AttackDecayBack", "SoundsModule", 475, 2000, 200, 393, ""},
    {"MobileSoundsModule.json", "PitchFineBack", "SoundsModule", 875, 2000, 200, 393, ""},
    {"MobileSoundsModule.json", "FXSectionBack", "SoundsModule", 1275, 2000, 200, 393, ""},
    {"MobileSoundsModule.json", "VolumeBack", "SoundsModule", 1675, 2000, 200, 393, ""},
    {"Main.json", "SoundsOverlay", "SoundsModule", 0, 46, 1294, 285, ""},
    {"Main.json", "AuxOverlay", "ReverbRoomBack", 123, 40, 29, 197, ""},
    {"SoundsScreenOverlays.json", "SoundsOverlay", "SoundsModule", 0, 85, 2500, 1200, "topLeft"},
    {"SoundsScreenOverlays.json", "AuxOverlay", "SendsArea", 247, 95, 62, 294, "stretch"},
    {"MobileRandomizerModule.json", "RandomizerModule", "Plugin", 0, 84, 1920, 120, "topMid"},
    {"MobileRandomizerModule.json", "DrumRandomizerArea", "RandomizerModule", 2, 0, 750, 120, ""},
};

// Doesn't throw or report when a file is missing or malformed: both give a discarded json value,
// for which is_object() is false. The caller has to check that before it looks up a key.
nlohmann::json readLayout(const std::string& file)
{
    // For Main.json the path ends in /resources/BinaryData/layouts/Main.json. The file is read
    // from disk at run time, so an edit to a layout counts without compiling the test again. When
    // the open fails the stream gives no characters, which the parser takes as an error.
    std::ifstream in(std::string(TAMBRIX_SOURCE_DIR) + "/resources/BinaryData/layouts/" + file);
    // The null pointer stands for no parser callback, and false turns exceptions off, so a syntax
    // error becomes the discarded value instead of a thrown parse_error. Comments in a layout file
    // are syntax errors too, since the parser's option to skip them stays off.
    return nlohmann::json::parse(in, nullptr, false);
}

// Goes from the table to the files, so an entry that is in a file but not in the table goes
// unnoticed, and so do other keys of a listed entry. An unreadable file or a missing entry ends
// the test at that row, leaving the later rows unchecked. A differing value is reported and the
// walk goes on, so one run can list many differences.
TEST(SoundLayouts, EveryEntryStandsWithItsValues)
{
    std::map<std::string, nlohmann::json> files;
    for (const auto& e : entries)
    {
        // For the first row of a file try_emplace stores the parsed layout; for later rows the key
        // exists, the stored one stays and first points to it. So the SoundsModule row adds
        // SoundModule.json and the LoadSample row after it gets that same object. The reference
        // isn't const, which matters for the lookup below.
        auto& json = files.try_emplace(e.file, readLayout(e.file)).first->second;
        // Stops at the discarded value readLayout gives for a failed read, and at a file whose top
        // level is an array or a plain value.
        ASSERT_TRUE(json.is_object()) << e.file;
        // Has to come before operator[], which on a non-const object would add the missing name
        // with a null value; value() on that null would then throw instead of giving a message
        // with the file and the entry.
        ASSERT_TRUE(json.contains(e.name)) << e.file << " " << e.name;
        const auto& entry = json[e.name];
        // value() returns its second argument when the key is absent and takes its result type
        // from it, here std::string, so the comparison is by content and not by pointer. An entry
        // without a parent reads as empty and fails, as no row expects that. A parent that isn't a
        // string throws, which GoogleTest reports as a failure.
        EXPECT_EQ(entry.value("parent", ""), e.parent) << e.name;
        // An absent number counts as 0: the desktop LayerKnob, expected at x 0, passes whether the
        // file writes 0 or leaves x out, while LoadSample, expected at -8, fails without the key.
        // A fraction is cut off by the conversion to int, so 115.6 would pass for 115.
        EXPECT_EQ(entry.value("x", 0), e.x) << e.file << " " << e.name;
        EXPECT_EQ(entry.value("y", 0), e.y) << e.file << " " << e.name;
        // No row expects a width or height of 0, so a size left out of the file fails, unlike a
        // position expected at 0.
        EXPECT_EQ(entry.value("width", 0), e.width) << e.file << " " << e.name;
        EXPECT_EQ(entry.value("height", 0), e.height) << e.file << " " << e.name;
        // Also catches a placement added to an entry that had none: "center" on the mobile
        // LoadSample would fail against the empty string in its row.
        EXPECT_EQ(entry.value("placement", ""), e.placement) << e.file << " " << e.name;
    }
}
} // namespace
