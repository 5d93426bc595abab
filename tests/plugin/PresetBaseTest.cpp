/*
 * Checks how a preset document is saved, loaded, validated and read from a file, using a small
 * document with one field in each content hook. A load reads the header version first and goes on
 * to the other fields only if that version is new enough; listeners before and after the load
 * count its start and end. Validation is a separate and stricter step that also looks at the
 * product and logs why it refuses. The last test covers the screen sizes a document can carry.
 */
#include "PluginTestSupport.h"

#include "foundation/json/Json.h"
#include "plugin/presets/Screen.h"

#include <gtest/gtest.h>

using namespace TQ;
using TQ::Test::TestDocument;

namespace
{
// Every value differs from that of a new document, so a field that was read can be told from one
// that was skipped. A null version leaves the key out entirely.
nlohmann::json header(const char* version)
{
    nlohmann::json j = {{"dirty", true}, {"name", "Stored"}, {"id", "42"},
                        {"number", 7},   {"text", "hi"},     {"product", "Tambrix"}};
    if (version != nullptr)
        j["version"] = version;
    return j;
}
} // namespace

TEST(PresetBase, SavesTheHeaderAndBothContentHooks)
{
    TestDocument doc;
    doc.number = 3;
    doc.text = "abc";
    const auto j = doc.toJson(ReflectorOptions::file());
    // The saved version is the program's own 1.6.2, not the 0.0.0 that getVersion() returns as the
    // lowest accepted one. Comparing parsed JSON makes the order of keys irrelevant.
    EXPECT_EQ(j, nlohmann::json::parse(R"({"dirty": false, "id": "", "name": "Init", "number": 3,
        "product": "Tambrix", "text": "abc", "version": "1.6.2"})"));
    EXPECT_EQ(doc.loadsStarted, 0);
}

TEST(PresetBase, HeaderVersionDecidesWhetherTheRestIsRead)
{
    struct Case
    {
        const char* stored; // null: no "version" key
        Version minimum;
        bool accepted;
    };
    const Case cases[] = {
        {nullptr, {0, 0, 0}, true},  // kits and randomizer presets take documents without a version
        {nullptr, {0, 2, 3}, false}, // the instrument state does not
        {"0.2.3", {0, 2, 3}, true},  // equal is accepted
        {"0.2.2", {0, 2, 3}, false}, {"1.0", {0, 2, 3}, true},
        {"0.10.0", {0, 9, 9}, true}, // numbers compare as numbers, not as text
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "(none)");
        TestDocument doc;
        doc.minimum = c.minimum;
        // The result is true even for a refused version: the load ran and both listeners fired,
        // but everything after the version check was skipped.
        EXPECT_EQ(doc.loadFromJson(header(c.stored), ReflectorOptions::file()), true);
        EXPECT_EQ(doc.loadsStarted, 1);
        EXPECT_EQ(doc.loadsEnded, 1);
        EXPECT_EQ(doc.number, c.accepted ? 7 : 0);
        EXPECT_EQ(doc.name, c.accepted ? "Stored" : "Init");
        EXPECT_EQ(doc.dirty, c.accepted);
        // A refused document leaves the version at 1.6.2 too, so the field does not reveal what
        // was stored.
        EXPECT_EQ(doc.version,
                  c.accepted ? Version::fromString(c.stored != nullptr ? c.stored : "") : Version(1, 6, 2));
    }
}

TEST(PresetBase, MissingKeysKeepTheirValuesAndProductIsNotRead)
{
    TestDocument doc;
    doc.name = "Mine";
    doc.id = "1";
    doc.text = "kept";
    doc.loadFromJson(nlohmann::json{{"number", 5}, {"product", "Other"}}, ReflectorOptions::file());
    EXPECT_EQ(doc.number, 5);
    EXPECT_EQ(doc.name, "Mine");
    EXPECT_EQ(doc.id, "1");
    EXPECT_EQ(doc.text, "kept");
    // Unlike the other header fields, a missing version does not keep its value: it falls from
    // 1.6.2 to 0.0.0.
    EXPECT_EQ(doc.version, Version(0, 0, 0));
}

TEST(PresetBase, EmptyDocumentsLoadNothingAndFireNothing)
{
    // Null, an empty array and an empty object are all turned away before the load begins, so
    // neither listener fires.
    for (const auto& empty : {nlohmann::json(), nlohmann::json::array(), nlohmann::json::object()})
    {
        TestDocument doc;
        EXPECT_FALSE(doc.loadFromJson(empty, ReflectorOptions::file()));
        EXPECT_EQ(doc.loadsStarted, 0);
        EXPECT_EQ(doc.loadsEnded, 0);
    }
}

TEST(PresetBase, AFailedLoadIsLoggedAndLeavesThePresetAsItWas)
{
    TestDocument doc;
    doc.number = 11;
    doc.text = "before";
    // Matches the number in header(), so the load throws when number is already 7 and text is
    // still unread. Coming back to 11 shows that the earlier values are restored.
    doc.failOn = 7;

    TQ::Test::LogCapture log;
    EXPECT_FALSE(doc.loadFromJson(header("2.0.0"), ReflectorOptions::file()));
    EXPECT_EQ(log.text(), "Preset load error: damaged content\n");
    EXPECT_EQ(doc.number, 11);
    EXPECT_EQ(doc.name, "Init");
    EXPECT_EQ(doc.text, "before");
    // Compares the two counts with each other and does not fix how many loads there were; what
    // matters is that a failure cannot leave a load open.
    EXPECT_EQ(doc.loadsStarted, doc.loadsEnded); // every load that began also ended
}

TEST(PresetBase, ValidateChecksVersionAndProduct)
{
    struct Case
    {
        const char* document;
        bool valid;
        const char* logged; // start of the logged text
    };
    const Case cases[] = {
        {R"({"version": "0.2.3", "product": "Tambrix"})", true, ""},
        {R"({"version": "0.2.2", "product": "Tambrix"})", false, "Preset load error: Invalid Version\n"},
        {R"({"version": "0.3.0", "product": "tambrix"})", false, "Preset load error: Invalid Product\n"},
        {R"({"product": "Tambrix"})", false, "Preset load error: [json.exception"},
        {R"({"version": 1, "product": "Tambrix"})", false, "Preset load error: [json.exception.type_error"},
        {R"({"version": "0.3.0"})", false, "Preset load error: [json.exception"},
        {R"([1, 2])", false, "Preset load error: [json.exception"},
        {"null", false, "Preset load error: [json.exception"},
    };
    TestDocument doc;
    // With this minimum, 0.2.3 is just accepted and 0.2.2 just refused. A missing version is
    // refused here whatever the minimum, while loadFromJson() can accept one.
    doc.minimum = {0, 2, 3};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.document);
        TQ::Test::LogCapture log;
        EXPECT_EQ(doc.validate(nlohmann::json::parse(c.document)), c.valid);
        // Only the start is compared, as the rest of these messages is worded by the JSON library.
        EXPECT_TRUE(log.text().startsWith(c.logged)) << log.text();
        // Every text starts with an empty one, so the check above proves nothing for a valid
        // document. This one demands that success logs nothing and that failure logs something.
        EXPECT_EQ(log.text().isEmpty(), c.valid);
    }
}

TEST(PresetBase, LoadFromFileRefusesWhatIsNotADocumentOfItsType)
{
    const auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("PresetBaseFiles");
    // Files left by an interrupted run would otherwise mix with the new ones.
    folder.deleteRecursively();
    ASSERT_TRUE(folder.createDirectory().wasOk());
    const auto good = folder.getChildFile("My Kit.json");
    Json::writeFile(header("1.0.0"), good);
    // The content is good; the file is refused for its extension alone, which is compared with
    // regard to case.
    const auto shouting = folder.getChildFile("Loud.JSON");
    Json::writeFile(header("1.0.0"), shouting);
    auto otherProduct = header("1.0.0");
    otherProduct["product"] = "Other";
    const auto foreign = folder.getChildFile("Foreign.json");
    Json::writeFile(otherProduct, foreign);
    const auto notJson = folder.getChildFile("Broken.json");
    notJson.replaceWithText("{ not json");

    // An empty path, a missing file, a folder and a wrong extension are all refused before the
    // document is touched, so even its name stays.
    for (const auto& refused : {juce::File(), folder.getChildFile("missing.json"), folder, shouting})
    {
        TestDocument doc;
        EXPECT_TRUE(doc.loadFromFile(refused, false).is_null());
        EXPECT_EQ(doc.name, "Init");
        EXPECT_EQ(doc.loadsStarted, 0);
    }

    TestDocument doc;
    EXPECT_EQ(doc.loadFromFile(good, true).value("number", 0), 7);
    EXPECT_EQ(doc.number, 7);
    EXPECT_EQ(doc.name, "My Kit"); // the file name wins over the stored name

    TestDocument broken;
    EXPECT_TRUE(broken.loadFromFile(notJson, false).is_null());
    EXPECT_EQ(broken.loadsStarted, 0);
    // The file name is taken over even though its text cannot be parsed and no load starts.
    EXPECT_EQ(broken.name, "Broken");

    {
        TQ::Test::LogCapture log;
        TestDocument strict;
        EXPECT_TRUE(strict.loadFromFile(foreign, true).is_null());
        EXPECT_EQ(strict.number, 0);
        EXPECT_EQ(log.text(), "Preset load error: Invalid Product\n");
        EXPECT_EQ(strict.loadFromFile(foreign, false).value("number", 0), 7); // only validation reads "product"
    }
    folder.deleteRecursively();
}

TEST(Screen, DefaultsAndSizesThatCountAsNotSet)
{
    Presets::Screen base;
    EXPECT_EQ(base.getMinimumSize(), (Dimensions<int>{400, 300}));
    EXPECT_TRUE(base.isResizable() && base.keepsAspectRatio() && base.hasSizeLimits() && base.showsResizeCorner());
    EXPECT_EQ(base.getMaximumSize(), (Dimensions<int>{0, 0}));

    struct Wide : Presets::Screen
    {
        Dimensions<int> getDefaultSize() const override { return {960, 540}; }
    } wide;
    // The minimum follows the overridden default at half its size: 960 x 540 gives 480 x 270.
    EXPECT_EQ(wide.getMinimumSize(), (Dimensions<int>{480, 270}));

    // One side of zero or less is enough to count as not set, while 1 x 1 is already a real size.
    for (auto d : {Dimensions<int>{-1, -1}, Dimensions<int>{0, 300}, Dimensions<int>{300, 0}})
    {
        base.dimensions = d;
        EXPECT_FALSE(base.hasDimensions());
    }
    base.dimensions = {1, 1};
    EXPECT_TRUE(base.hasDimensions());
}
