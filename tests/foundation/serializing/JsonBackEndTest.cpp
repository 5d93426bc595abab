/*
 * Pins the JSON back end: what the saver writes, what the loader hands back, which texts the
 * parser accepts, and how values are printed and stored in files. Most saver tests go through
 * saveWith(), which runs a reflect function on a fresh saver and returns the finished value.
 * Loader tests parse a document and hand its address to a loader. The last test joins both halves
 * through the save and load helpers.
 */
#include "foundation/json/Json.h"
#include "foundation/serializing/ChildContainerSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using TQ::ChildContainerSerializer;
using TQ::Reflector;
using TQ::ReflectorOptions;
using Kind = TQ::ReflectorValue::Kind;
using nlohmann::json;

json saveWith(const std::function<void(Reflector&)>& reflect, ReflectorOptions options = {})
{
    TQ::Json::Saver saver(options, "");
    reflect(saver);
    json out;
    // With no parent given, the result goes to `out` alone and the saver's empty key plays no
    // part.
    saver.writeTo(out, nullptr);
    return out;
}

TEST(JsonSaver, MembersAreSortedByKeyInByteOrder)
{
    const auto out = saveWith(
        [](Reflector& r)
        {
            // The keys are added out of order on purpose. Byte order puts capitals before small
            // letters, so "Sampler" comes before "a". An int added as a child, not as a property,
            // is wrapped in an object with a "value" member.
            int one = 1;
            r.addProperty("b", one);
            r.addProperty("a", one);
            r.addChild("Sampler", one);
            r.addChild("Params", one);
            r.addChild("FlatParams", one);
        });
    EXPECT_EQ(TQ::Json::toText(out),
              R"({"FlatParams":{"value":1},"Params":{"value":1},"Sampler":{"value":1},"a":1,"b":1})");
}

TEST(JsonSaver, ListsAreArraysAndAnEmptyListIsNull)
{
    // A list becomes an array only when its first element is added, so a list without elements
    // stays null.
    TQ::Vector<int> ints{4, 5, 6};
    TQ::Vector<int> none;
    const auto out = saveWith(
        [&](Reflector& r)
        {
            r.addChild("ints", ChildContainerSerializer("Int", ints));
            r.addChild("none", ChildContainerSerializer("Int", none));
        });
    EXPECT_EQ(out, json::parse(R"({"ints":[{"value":4},{"value":5},{"value":6}],"none":null})"));
}

TEST(JsonSaver, ArrayChildDropsEarlierScalarsAndRefusesLaterOnes)
{
    const auto out = saveWith(
        [](Reflector& r)
        {
            // The first array child turns the node into an array, which drops "before". An array
            // has no named members, so "after" is refused, and the second array child is appended
            // as usual.
            auto* list = r.getChild("list");
            int n = 1;
            list->addProperty("before", n);
            list->addArrayChild("x")->addProperty("value", n);
            list->addProperty("after", n);
            list->addArrayChild("x")->addProperty("value", n);
        });
    EXPECT_EQ(out, json::parse(R"({"list":[{"value":1},{"value":1}]})"));
}

TEST(JsonSaver, ChildrenMergeAfterScalarsAndTheLaterChildWins)
{
    const auto out = saveWith(
        [](Reflector& r)
        {
            // Each getChild("x") starts a new child, and the later one replaces the earlier as a
            // whole, so "first" is lost. Children are written after scalars, so the scalar "x"
            // loses as well even though it was added last. A child that gets no content is written
            // as null.
            int n = 1;
            r.getChild("x")->addProperty("first", n);
            r.getChild("x")->addProperty("second", n);
            r.addProperty("x", n);
            r.getChild("empty");
        });
    EXPECT_EQ(out, json::parse(R"({"x":{"second":1},"empty":null})"));
}

TEST(JsonSaver, WriteToAParentUsesTheSaversKey)
{
    TQ::Json::Saver saver(ReflectorOptions::hostState(), "State");
    bool b = true;
    saver.addProperty("on", b);
    // The JSON library reads a braced list of pairs that start with a string as an object, so this
    // is {"other":1}.
    json parent = {{"other", 1}};
    json out;
    saver.writeTo(out, &parent);
    EXPECT_EQ(out, json::parse(R"({"on":true})"));
    EXPECT_EQ(parent, json::parse(R"({"other":1,"State":{"on":true}})"));

    // An array parent has no use for the key "State": the result is appended as an element.
    json array = json::array();
    saver.writeTo(out, &array);
    EXPECT_EQ(array, json::parse(R"([{"on":true}])"));

    json scalar = "text"; // refuses members: nothing happens
    saver.writeTo(out, &scalar);
    EXPECT_EQ(scalar, json("text"));

    // Children take over the options of their saver, so a nested reflect() can make the same
    // choices as the outer one.
    EXPECT_EQ(saver.getChild("c")->getOptions(), ReflectorOptions::hostState());
}

TEST(JsonLoader, ReadGivesTheKindTheValueWasWrittenWith)
{
    const auto document =
        json::parse(R"({"i":1,"big":18446744073709551615,"d":1.0,"s":"1","b":false,"n":null,"a":[1],"o":{}})");
    TQ::Json::Loader loader(ReflectorOptions::file(), &document);

    EXPECT_EQ(loader.read("i").getKind(), Kind::Int);
    // 18446744073709551615 is 2^64 - 1; read as a signed 64-bit value its bits give -1.
    EXPECT_EQ(loader.read("big").getInt(), -1);
    EXPECT_EQ(loader.read("d").getKind(), Kind::Double);
    EXPECT_EQ(loader.read("s").getKind(), Kind::String);
    EXPECT_EQ(loader.read("b").getKind(), Kind::Bool);
    for (const char* key : {"n", "a", "o", "missing"})
        EXPECT_TRUE(loader.read(key).isNone()) << key;

    // The saver writes empty lists as null, so a null member must count as present. Only then can
    // loading tell an empty list from a missing one.
    EXPECT_NE(loader.getChild("n"), nullptr) << "a null member still gives a child";
    EXPECT_EQ(loader.getChild("missing"), nullptr);
    EXPECT_EQ(loader.getChild("i")->getNumChildren(), 0);
}

TEST(JsonLoader, ObjectsAreWalkedInKeyOrder)
{
    // The JSON library keeps object members sorted by key, so the order in the text is lost: "b"
    // comes first there, yet the values load as 1, 2, 3. The list is also filled from an object
    // here, where the saver would write an array.
    const auto document = json::parse(R"({"list":{"b":{"value":2},"a":{"value":1},"c":{"value":3}}})");
    TQ::Vector<int> ints;
    TQ::Json::Loader loader(ReflectorOptions::file(), &document);
    loader.addChild("list", ChildContainerSerializer("Int", ints));
    EXPECT_EQ(ints, (TQ::Vector<int>{1, 2, 3}));

    auto* list = loader.getChild("list");
    ASSERT_EQ(list->getNumChildren(), 3);
    // Asks for index 2 before index 0, so a lookup must not depend on walking forward. Indices out
    // of range give an empty key or a null child.
    EXPECT_EQ(list->getChildKey(2), "c");
    EXPECT_EQ(list->getChildKey(0), "a");
    EXPECT_EQ(list->getChildKey(3), "");
    EXPECT_EQ(list->getChildAt(3), nullptr);
    EXPECT_EQ(list->getChildAt(-1), nullptr);
}

TEST(JsonLoader, NullNodeReadsNothing)
{
    // Two different cases that must act alike: no node at all, and a node that holds JSON null.
    TQ::Json::Loader loader(ReflectorOptions::file(), nullptr);
    EXPECT_TRUE(loader.read("x").isNone());
    EXPECT_EQ(loader.getNumChildren(), 0);
    EXPECT_EQ(loader.getChild("x"), nullptr);
    EXPECT_EQ(loader.getChildAt(0), nullptr);

    const json null;
    TQ::Json::Loader overNull(ReflectorOptions::file(), &null);
    EXPECT_EQ(overNull.getNumChildren(), 0);
    EXPECT_EQ(overNull.getChildKey(0), "");
}

TEST(JsonParse, StrictTextUpToTheFirstZero)
{
    struct Case
    {
        std::string text;
        json expected;
    };
    // Anything refused gives null: comments, a second value, trailing commas and invalid UTF-8. A
    // leading byte order mark is skipped, and the last of two equal keys wins. The text with a
    // zero inside needs its length of 9, or the string would already end after the 7.
    const Case cases[] = {
        {"", nullptr},
        {"5 // comment", nullptr},
        {"1 2", nullptr},
        {"{\"a\":1,}", nullptr},
        {"5", 5},
        {" [1, 2] \n", json::array({1, 2})},
        {"\xEF\xBB\xBF{}", json::object()},
        {std::string("7\0garbage", 9), 7},
        {R"({"a":1,"a":2})", json({{"a", 2}})},
        {"\"\xFF\"", nullptr}, // not UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(TQ::Json::parse(c.text), c.expected) << c.text;

    EXPECT_EQ(TQ::Json::parse(juce::String("[true]")), json::array({true}));
    // The cast selects the overload for C strings; a null pointer is read as null.
    EXPECT_EQ(TQ::Json::parse(static_cast<const char*>(nullptr)), json());
}

TEST(JsonParse, DeepNestingIsRefusedNotFollowed)
{
    // Puts all opening brackets before the closing ones: depth 3 gives "[[[]]]".
    const auto nested = [](int depth)
    { return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']'); };
    // The limit itself is still accepted, and one level more gives null.
    EXPECT_TRUE(TQ::Json::parse(nested(TQ::Json::maxNestingDepth)).is_array());
    EXPECT_TRUE(TQ::Json::parse(nested(TQ::Json::maxNestingDepth + 1)).is_null());
    EXPECT_TRUE(TQ::Json::parse(nested(1000000)).is_null());

    // Brackets inside strings do not count.
    const auto inString = "[\"" + std::string(2000, '[') + "\\\"\"]";
    // The string ends in an escaped quote followed by the real one, so the depth count has to
    // understand escapes to know where the string stops.
    EXPECT_TRUE(TQ::Json::parse(inString).is_array());
}

TEST(JsonText, NumbersAndIndents)
{
    struct Case
    {
        json value;
        const char* text;
    };
    // Whole doubles keep their ".0", which lets the loader give them back as doubles and not as
    // ints. 0.1f widened to double is not the double 0.1, hence the long digits. NaN and infinity
    // have no JSON form and become null.
    const Case cases[] = {
        {0.25, "0.25"},
        {1.0, "1.0"},
        {-0.0, "-0.0"},
        {double(0.1f), "0.10000000149011612"},
        {1e21, "1e+21"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::int64_t(-5), "-5"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {"a\"b\\\n", R"("a\"b\\\n")"},
        {"\xC3\xBC", "\"\xC3\xBC\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TQ::Json::toText(c.value), c.text);

    // An indent of 0 still puts each member on its own line; only the default gives a single line.
    const json object = {{"b", json::array({1})}, {"a", 1}};
    EXPECT_EQ(TQ::Json::toText(object, 0), "{\n\"a\": 1,\n\"b\": [\n1\n]\n}");
    EXPECT_EQ(TQ::Json::toText(object, 4), "{\n    \"a\": 1,\n    \"b\": [\n        1\n    ]\n}");

    // Bytes that are not UTF-8 never make a save fail.
    EXPECT_EQ(TQ::Json::toText(json("a\xFF")), "\"a\xEF\xBF\xBD\"");
}

TEST(JsonFiles, WriteReplacesAndReadGivesNullForBadFiles)
{
    const auto folder = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("jsonfiles");
    const auto file = folder.getChildFile("sub/prefs.json");

    file.getParentDirectory().createDirectory();
    // The old content is far longer than the new, so any bytes left over from it would show in the
    // comparison.
    file.replaceWithText(std::string(500, 'x'));
    TQ::Json::writeFile(json({{"size", 3}}), file);
    EXPECT_EQ(file.loadFileAsString(), juce::String("{\n    \"size\": 3\n}"));

    json read;
    TQ::Json::readFile(read, file);
    EXPECT_EQ(read, json({{"size", 3}}));

    // `read` still holds the earlier object, so a failed read has to reset it to null and not
    // leave it as it was.
    TQ::Json::readFile(read, folder.getChildFile("missing.json"));
    EXPECT_TRUE(read.is_null());
    folder.getChildFile("bad.json").replaceWithText("{ nope");
    TQ::Json::readFile(read, folder.getChildFile("bad.json"));
    EXPECT_TRUE(read.is_null());

    // Missing parent folders are made.
    const auto deep = folder.getChildFile("a/b/c.json");
    TQ::Json::writeFile(json::array(), deep);
    EXPECT_EQ(deep.loadFileAsString(), juce::String("[]"));
    // The checks above are all EXPECTs, which carry on after a failure, so the folder is still
    // removed.
    folder.deleteRecursively();
}

TEST(JsonSaveLoad, RoundTripThroughTheHelpers)
{
    struct Settings
    {
        bool darkMode = false;
        double scale = 1.0;
        void reflect(Reflector& r)
        {
            r.addProperty("darkMode", darkMode);
            // Default options leave the scale out, and hostState() includes it.
            if (r.getOptions().mode == 1)
                r.addProperty("scale", scale);
        }
    };
    Settings saved{true, 1.25};
    EXPECT_EQ(TQ::Json::save(saved), json({{"darkMode", true}}));
    const auto full = TQ::Json::save(saved, ReflectorOptions::hostState());
    EXPECT_EQ(full, json({{"darkMode", true}, {"scale", 1.25}}));

    Settings loaded;
    // Loading needs the same options as saving: with the defaults, reflect() would skip "scale"
    // and it would stay at 1.0.
    TQ::Json::load(loaded, full, ReflectorOptions::hostState());
    EXPECT_TRUE(loaded.darkMode);
    EXPECT_EQ(loaded.scale, 1.25);
}
} // namespace
