// The asset lint: every shipped layout, colour and constants file is strict,
// well-typed JSON; every layout entry's parent chain ends at "Plugin" without
// a loop; placements are known names; no two asset files share a name (the
// registry would silently keep one); every SVG parses and draws; every
// picture the interface names exists.

#include "gui/images/Images.h"
#include "gui/layout/Dimensions.h"

#include "foundation/json/JsonText.h"

#include "support/gui/TestRoot.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
const juce::File sourceAssets = juce::File(TAMBRIX_SOURCE_DIR).getChildFile("resources/BinaryData");
const juce::File generatedPictures = juce::File(TAMBRIX_BINARY_DIR).getChildFile("generated/gui-pictures");

juce::Array<juce::File> jsonIn(const char* folder)
{
    return sourceAssets.getChildFile(folder).findChildFiles(juce::File::findFiles, false, "*.json");
}

// The document starts as JSON null and stays so unless the read fills it, so callers test
// is_object() before they use it.
nlohmann::json strictRead(const juce::File& f)
{
    nlohmann::json doc;
    TQ::Json::readFile(doc, f);
    return doc;
}

// A number written as 3.0 is parsed as floating point and is refused, although its value is whole.
bool isInt(const nlohmann::json& v) { return v.is_number_integer() || v.is_number_unsigned(); }
} // namespace

// Faults are gathered as text and reported at the end, so one bad entry doesn't hide the others.
// The folder marks a colour file and the name marks the constants file; whatever remains is
// checked as a layout.
TEST(AssetLint, JsonFilesAreStrictAndWellTyped)
{
    std::vector<std::string> faults;
    auto files = jsonIn("layouts");
    files.addArray(jsonIn("colours"));
    ASSERT_FALSE(files.isEmpty());
    for (const auto& f : files)
    {
        const auto name = f.getFileName().toStdString();
        const auto doc = strictRead(f);
        if (!doc.is_object())
        {
            faults.push_back(name + ": not a JSON object (or does not parse)");
            continue;
        }
        // The one file with nothing to place: the tablet pattern screen has
        // no overlay.
        if (doc.empty() && name != "PatternScreenOverlays.json")
            faults.push_back(name + ": no entries");
        const bool colours = f.getParentDirectory().getFileName() == "colours";
        const bool constants = name == "Constants.json";
        for (const auto& [key, member] : doc.items())
        {
            const auto where = name + " " + key;
            if (!member.is_object())
            {
                faults.push_back(where + ": not an object");
                continue;
            }
            for (const auto& [field, value] : member.items())
            {
                // An unknown or misspelt field matches no branch's names and stays false. In each
                // branch the type is tested before the value is read, since get() throws on a
                // value of the wrong type. For a colour, 255 passes while 256 and 1.0 fail.
                bool ok = false;
                if (colours)
                    ok = (field == "r" || field == "g" || field == "b" || field == "a") && isInt(value)
                         && value.get<long long>() >= 0 && value.get<long long>() <= 255;
                else if (constants)
                    ok = field == "value" && value.is_number();
                else if (field == "parent")
                    ok = value.is_string();
                else if (field == "placement")
                    ok = value.is_string() && TQ::GUI::Dimensions::isKnownPlacement(value.get<std::string>());
                else
                    ok = (field == "x" || field == "y" || field == "width" || field == "height") && isInt(value);
                if (!ok)
                    faults.push_back(where + ": bad field " + field);
            }
            if (colours && !member.contains("a"))
                faults.push_back(where + ": no \"a\" (transparent)");
            if (!colours && !constants)
            {
                // Each entry needs a size, but a position only matters relative to a parent. An
                // entry with just "parent" and "width" gets three faults: no height, no x and no
                // y.
                for (const char* required : {"width", "height"})
                    if (!member.contains(required))
                        faults.push_back(where + ": no " + required);
                if (member.contains("parent"))
                    for (const char* required : {"x", "y"})
                        if (!member.contains(required))
                            faults.push_back(where + ": no " + required);
            }
        }
    }
    for (const auto& f : faults)
        ADD_FAILURE() << f;
}

// The entries of all layout files go into one map, because a parent may be defined in another file
// than its child. From each name the test then climbs parent by parent until it meets an entry
// without one, which must be "Plugin".
TEST(AssetLint, EveryParentChainEndsAtPlugin)
{
    std::map<std::string, std::string> parentOf;
    for (const auto& f : jsonIn("layouts"))
    {
        // Constants have no parent, so each would count as a root other than "Plugin" and fail.
        if (f.getFileName() == "Constants.json")
            continue;
        const auto doc = strictRead(f);
        if (!doc.is_object())
            continue; // reported by the format check
        for (const auto& [key, member] : doc.items())
            parentOf[key] = member.is_object() ? member.value("parent", std::string()) : std::string();
    }
    // This has to come before the lookup below: operator[] would insert a missing "Plugin" with an
    // empty parent, and the comparison would pass.
    ASSERT_TRUE(parentOf.contains("Plugin"));
    EXPECT_EQ(parentOf["Plugin"], "");
    for (const auto& [name, parent] : parentOf)
    {
        // The starting name is in the set from the outset, so a loop back to it is caught: with A
        // under B and B under A, the climb adds B, then fails to insert A and stops.
        std::set<std::string> seen{name};
        std::string at = name;
        while (!parentOf[at].empty())
        {
            at = parentOf[at];
            // Besides reporting the gap, leaving here keeps operator[] from adding an entry to the
            // map that the outer loop is walking.
            if (!parentOf.contains(at))
            {
                ADD_FAILURE() << name << ": parent " << at << " is defined nowhere";
                break;
            }
            if (!seen.insert(at).second)
            {
                ADD_FAILURE() << name << ": its parents loop";
                break;
            }
        }
        // After a missing parent or a loop this condition is false, so a chain already reported
        // doesn't fail a second time.
        if (parentOf.contains(at) && parentOf[at].empty())
            EXPECT_EQ(at, "Plugin") << name << " descends from another root";
    }
}

TEST(AssetLint, FileNamesAreUniqueAcrossFolders)
{
    std::map<juce::String, juce::String> seen;
    for (const auto& root : {sourceAssets, generatedPictures})
        for (const auto& f : root.findChildFiles(juce::File::findFiles, true, "*"))
        {
            // Hidden files such as .DS_Store may turn up in several folders and are no assets.
            if (f.getFileName().startsWithChar('.'))
                continue;
            // emplace() leaves an existing entry alone, so on a clash the message gives both
            // paths: this file's and that of the first one found.
            const auto [it, added] = seen.emplace(f.getFileName(), f.getFullPathName());
            EXPECT_TRUE(added) << f.getFullPathName() << " and " << it->second;
        }
}

TEST(AssetLint, EverySvgParsesAndDraws)
{
    TQ::Test::GUI::NameRecorder recorder;
    int count = 0;
    for (const auto& [name, info] : TQ::Binaries::getCategory("BinaryData"))
    {
        if (!name.endsWith(".svg"))
            continue;
        ++count;
        TQ::GUI::SVGImage svg(TQ::Binaries::Resource{name, "BinaryData"});
        ASSERT_TRUE(svg.hasDrawable()) << name;
        // Without a size there would be no pixels to count below.
        svg.setBounds(0, 0, 48, 48);
        const auto image = TQ::Test::GUI::render(svg);
        int drawn = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                drawn += image.getPixelAt(x, y).getAlpha() > 0;
        EXPECT_GT(drawn, 0) << name << " draws nothing";
    }
    // Without this, a resource category with no SVG in it would pass unnoticed.
    EXPECT_GT(count, 0);
    EXPECT_TRUE(recorder.empty()) << recorder.describe();
}

// The list holds one resource name per line. Lines are trimmed first, so an indented # still
// starts a comment and a line of spaces counts as blank. A list that is missing or has only
// comments fails on the final count.
TEST(AssetLint, NamedPicturesExist)
{
    const auto list = juce::File(TAMBRIX_SOURCE_DIR).getChildFile("tests/gui/RequiredPictures.txt");
    juce::StringArray lines;
    list.readLines(lines);
    int checked = 0;
    for (auto line : lines)
    {
        line = line.trim();
        if (line.isEmpty() || line.startsWithChar('#'))
            continue;
        ++checked;
        EXPECT_TRUE(TQ::Binaries::exists({line, "BinaryData"})) << line;
    }
    EXPECT_GT(checked, 0);
}
