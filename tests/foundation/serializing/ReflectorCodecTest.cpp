/*
 * Checks how values travel through a Reflector: out of fields, into a back end's store, and back.
 * One reflect function serves both directions, so the tests hand such functions to a back end as
 * callbacks and compare the fields afterwards. The parameterised tests run against the back ends
 * listed by allBackEnds, while the plain ones use a recording saver, a JSON loader or the Version
 * and file conversions directly. Between them they fix three outcomes that must stay distinct: a
 * missing key keeps the field, an unparsable text stores zero, and a value of an unusable kind
 * keeps the field.
 */
#include "BackEnds.h"

#include "foundation/types/Span.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace
{
using TQ::Reflector;
using TQ::ReflectorValue;
using TQ::Version;
using Kind = ReflectorValue::Kind;

// Every kind of scalar field, each starting away from its zero value so that
// "left alone" and "set to zero" can be told apart.
struct Fields
{
    bool flag = true;
    std::atomic<bool> atomicFlag{true};
    int number = 7;
    std::uint8_t byte = 9;
    float ratio = 1.5f;
    double amount = 2.5;
    juce::String title = "keep";
    std::string note = "keep";
    Version version{1, 2, 3};

    // Passes the fields by reference, so the same calls write them out when r is a saver and
    // overwrite them when r is a loader. A field added to the struct needs a line here and one in
    // expectSameFields, or the tests pass without covering it.
    void reflect(Reflector& r)
    {
        r.addProperty("flag", flag);
        r.addProperty("atomicFlag", atomicFlag);
        r.addProperty("number", number);
        r.addProperty("byte", byte);
        r.addProperty("ratio", ratio);
        r.addProperty("amount", amount);
        r.addProperty("title", title);
        r.addProperty("note", note);
        r.addProperty("version", version);
    }
};

// Uses EXPECT rather than ASSERT so that one run reports all differing fields. The floating-point
// fields are compared exactly, which means a back end that stores text must write enough digits to
// restore the same value.
void expectSameFields(const Fields& actual, const Fields& expected)
{
    EXPECT_EQ(actual.flag, expected.flag);
    EXPECT_EQ(actual.atomicFlag.load(), expected.atomicFlag.load());
    EXPECT_EQ(actual.number, expected.number);
    EXPECT_EQ(actual.byte, expected.byte);
    EXPECT_EQ(actual.ratio, expected.ratio);
    EXPECT_EQ(actual.amount, expected.amount);
    EXPECT_EQ(actual.title, expected.title);
    EXPECT_EQ(actual.note, expected.note);
    EXPECT_EQ(actual.version, expected.version);
}

// Records what the property functions hand to a saver.
struct RecordingSaver : Reflector
{
    // Kept in call order and with repeated keys, so a test can look entries up by position.
    std::vector<std::pair<std::string, ReflectorValue>> written;
    void write(const std::string& key, const Value& value) override { written.emplace_back(key, value); }
};

// Empty because the back end arrives through GetParam(); the tests of this suite run only because
// of the instantiation further down.
class ReflectorCodec : public ::testing::TestWithParam<TQ::Test::BackEnd>
{
};

TEST(ReflectorValues, SavedKindsFollowTheFieldType)
{
    RecordingSaver saver;
    bool b = true;
    int i = -5;
    float f = 0.25f;
    juce::String s = "a";
    TQ::Version v{1, 6, 2};
    saver.addProperty("b", b);
    saver.addProperty("i", i);
    saver.addProperty("f", f);
    saver.addProperty("s", s);
    saver.addProperty("v", v);

    // An ASSERT, since the indexing below would run past the end of a shorter vector.
    ASSERT_EQ(saver.written.size(), 5u);
    EXPECT_EQ(saver.written[0].second, ReflectorValue(true));
    EXPECT_EQ(saver.written[1].second.getKind(), Kind::Int);
    EXPECT_EQ(saver.written[1].second.getInt(), std::int64_t(-5));
    EXPECT_EQ(saver.written[2].second.getKind(), Kind::Double);
    // 0.25 is a power of two, so widening it from float to double is exact; 0.1f would not equal
    // 0.1 here.
    EXPECT_EQ(saver.written[2].second.getDouble(), 0.25);
    EXPECT_EQ(saver.written[3].second.getKind(), Kind::String);
    EXPECT_EQ(saver.written[3].second.getString(), "a");
    // A version has no kind of its own and is saved as dotted text.
    EXPECT_EQ(saver.written[4].second.getString(), "1.6.2");

    EXPECT_TRUE(ReflectorValue().isNone());
    EXPECT_EQ(ReflectorValue("x").toString(), juce::String("x"));
    EXPECT_EQ(ReflectorValue(3).toString(), juce::String()); // not text: no text payload
}

TEST_P(ReflectorCodec, RoundTripKeepsEveryField)
{
    Fields saved;
    saved.flag = false;
    saved.atomicFlag = false;
    // The lowest int has no positive counterpart, so reading its digits as an int and negating
    // afterwards would overflow.
    saved.number = INT_MIN;
    saved.byte = 255;
    // 0.1f has no exact binary form, so too few stored digits would give back a neighbouring
    // float.
    saved.ratio = 0.1f;
    saved.amount = -1234.5;
    // The literal is split because a hex escape takes in as many hex digits as follow: joined up,
    // the "e" would become part of \x9f. The quotes inside the text also need escaping in JSON and
    // in XML attributes.
    saved.title = juce::String::fromUTF8("Gr\xc3\xbc\xc3\x9f"
                                         "e \"1\"");
    saved.note = "a<b>&c";
    saved.version = {2, 0, 11};

    Fields loaded;
    GetParam().roundTrip([&](Reflector& r) { saved.reflect(r); }, [&](Reflector& r) { loaded.reflect(r); });

    expectSameFields(loaded, saved);
}

TEST_P(ReflectorCodec, MissingKeysLeaveEveryFieldAlone)
{
    Fields fields;
    GetParam().loadEmpty([&](Reflector& r) { fields.reflect(r); });

    // Compared with a fresh Fields, whose defaults are not zero, so a loader that resets a field
    // on a missing key fails.
    expectSameFields(fields, Fields());
}

struct TextCase
{
    const char* text;
    // True exactly when the int parsed from the same text is above zero. "-1" is therefore false,
    // and so is "0.5abc", whose int is 0 although its double is 0.5.
    bool flag;
    // The leading whole number, up to the first character that cannot belong to it: "1e3" gives 1.
    // A number outside the int range gives 0 instead of the nearest limit, so 2147483647 is kept
    // but 2147483648 becomes 0.
    int number;
    // The leading decimal number with its exponent, so "1e3" gives 1000 here. An exponent too
    // large or too small for a double, as in 1e400 and 1e-400, gives 0.
    double amount;
};

// Each text is loaded into a bool, an int and a double that all start away
// from zero; a failed parse stores 0 or false.
const TextCase textCases[] = {
    {"2", true, 2, 2.0},
    {"1", true, 1, 1.0},
    {"0", false, 0, 0.0},
    {"-1", false, -1, -1.0},
    {"yes", false, 0, 0.0},
    {"", false, 0, 0.0},
    {" 42xyz", true, 42, 42.0},
    {"12abc", true, 12, 12.0},
    {"+7", true, 7, 7.0},
    {"99999999999", false, 0, 99999999999.0},
    {"2147483647", true, INT_MAX, 2147483647.0},
    {"2147483648", false, 0, 2147483648.0},
    {"-2147483648", false, INT_MIN, -2147483648.0},
    {"0.5abc", false, 0, 0.5},
    {"-.5", false, 0, -0.5},
    {"1e3", true, 1, 1000.0},
    {"1e400", true, 1, 0.0},
    {"1e-400", true, 1, 0.0},
    {"inf", false, 0, 0.0},
    {"nan", false, 0, 0.0},
    {"0x10", false, 0, 0.0},
    {"--5", false, 0, 0.0},
    {"\t\n 3", true, 3, 3.0},
};

TEST_P(ReflectorCodec, NumbersStoredAsTextAreParsed)
{
    for (const auto& c : textCases)
    {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        bool flag = true;
        // Starts opposite to the expected result, and 77 below is not an expected number in the
        // table, so a field the loader skipped shows up as a failure.
        std::atomic<bool> atomicFlag{!c.flag};
        int number = 77;
        double amount = 77.0;
        float ratio = 77.0f;
        GetParam().loadTexts(
            {{"flag", c.text}, {"atomic", c.text}, {"number", c.text}, {"amount", c.text}, {"ratio", c.text}},
            [&](Reflector& r)
            {
                r.addProperty("flag", flag);
                r.addProperty("atomic", atomicFlag);
                r.addProperty("number", number);
                r.addProperty("amount", amount);
                r.addProperty("ratio", ratio);
            });
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(atomicFlag.load(), c.flag);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(amount, c.amount);
        // The expected double is narrowed the same way, because a float cannot hold 2147483647
        // exactly and rounds it to 2147483648.
        EXPECT_EQ(ratio, float(c.amount));
    }
}

TEST_P(ReflectorCodec, VersionAndTextFieldsTakeTheText)
{
    // Starts with a patch of 9 to show that the part missing from "1.6" is set to 0 and not left
    // as it was.
    Version version{9, 9, 9};
    juce::String title = "old";
    GetParam().loadTexts({{"version", "1.6"}, {"title", "12"}},
                         [&](Reflector& r)
                         {
                             r.addProperty("version", version);
                             r.addProperty("title", title);
                         });
    EXPECT_EQ(version, Version(1, 6, 0));
    EXPECT_EQ(title, juce::String("12"));
}

TEST_P(ReflectorCodec, ObjectsAsChildren)
{
    TQ::Ranges::Span<double> span{0.25, 1.5};
    juce::String text = "hello";
    TQ::Ranges::Span<double> loadedSpan{9.0, 9.0};
    juce::String loadedText;
    // Starts true, so the false checked below can only come from the lookup of the absent child.
    bool missingFound = true;
    GetParam().roundTrip(
        [&](Reflector& r)
        {
            r.addChild("time", span);
            r.addChild("label", text);
        },
        [&](Reflector& r)
        {
            r.addChild("time", loadedSpan);
            r.addChild("label", loadedText);
            missingFound = r.addChild("absent", loadedSpan);
        });
    EXPECT_EQ(loadedSpan, span);
    // The second constructor argument is a length, not an end: 0.25 + 1.5 = 1.75. The failed
    // "absent" lookup was given the same span and must not have changed it.
    EXPECT_EQ(loadedSpan.getEnd(), 1.75);
    EXPECT_EQ(loadedText, text);
    EXPECT_FALSE(missingFound);
}

// The back end's name becomes the test's suffix, so GoogleTest needs it to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, ReflectorCodec, ::testing::ValuesIn(TQ::Test::allBackEnds()),
                         [](const auto& info) { return info.param.name; });

// Values of another kind than the field's only come from hand-edited JSON;
// numbers convert numerically and text fields ignore non-text.
TEST(ReflectorCodecMixedKinds, NumbersConvertTextFieldsIgnoreThem)
{
    const auto document = nlohmann::json::parse(R"({
        "intFromDouble": 1.9, "intFromHuge": 1e20, "intFromWide": 4294967301, "intFromBool": true,
        "floatFromInt": 3, "boolFromInt": 1, "boolFromZero": 0, "boolFromDouble": 0.5,
        "byteFromInt": 257, "byteFromText": "258",
        "textFromNumber": 5, "versionFromNumber": 2, "textFromNull": null, "intFromArray": [1]
    })");

    // The starting 5 and 6 tell two outcomes apart: a huge number overwrites its field with 0,
    // while an array leaves its field alone.
    int intFromDouble = 0, intFromHuge = 5, intFromWide = 0, intFromBool = 0, intFromArray = 6;
    float floatFromInt = 0;
    bool boolFromInt = false, boolFromZero = true, boolFromDouble = false;
    std::uint8_t byteFromInt = 0, byteFromText = 0;
    juce::String textFromNumber = "keep", textFromNull = "keep";
    Version versionFromNumber{1, 1, 1};

    TQ::Json::Loader r(TQ::ReflectorOptions::file(), &document);
    r.addProperty("intFromDouble", intFromDouble);
    r.addProperty("intFromHuge", intFromHuge);
    r.addProperty("intFromWide", intFromWide);
    r.addProperty("intFromBool", intFromBool);
    r.addProperty("intFromArray", intFromArray);
    r.addProperty("floatFromInt", floatFromInt);
    r.addProperty("boolFromInt", boolFromInt);
    r.addProperty("boolFromZero", boolFromZero);
    r.addProperty("boolFromDouble", boolFromDouble);
    r.addProperty("byteFromInt", byteFromInt);
    r.addProperty("byteFromText", byteFromText);
    r.addProperty("textFromNumber", textFromNumber);
    r.addProperty("textFromNull", textFromNull);
    r.addProperty("versionFromNumber", versionFromNumber);

    EXPECT_EQ(intFromDouble, 1);
    EXPECT_EQ(intFromHuge, 0);
    EXPECT_EQ(intFromWide, 5); // the low 32 bits
    EXPECT_EQ(intFromBool, 1);
    EXPECT_EQ(intFromArray, 6);
    EXPECT_EQ(floatFromInt, 3.0f);
    EXPECT_TRUE(boolFromInt);
    EXPECT_FALSE(boolFromZero);
    // A JSON number is tested against zero without first becoming an int, so 0.5 is true here
    // although the text "0.5abc" loads as false.
    EXPECT_TRUE(boolFromDouble);
    // Only the low 8 bits are kept: 257 is 256 + 1. The text "258" is parsed first and then cut
    // down the same way, leaving 2.
    EXPECT_EQ(byteFromInt, 1);
    EXPECT_EQ(byteFromText, 2);
    EXPECT_EQ(textFromNumber, juce::String("keep"));
    EXPECT_EQ(textFromNull, juce::String("keep"));
    EXPECT_EQ(versionFromNumber, Version(1, 1, 1));
}

TEST(Versions, FromStringToleratesShortAndOddTexts)
{
    struct Case
    {
        const char* text;
        Version expected;
    };
    // Parts are split at the dots and parsed separately, so a bad or empty one becomes 0 without
    // disturbing the next: "1.x.3" is 1, 0, 3. A fourth part is dropped. A part too large for an
    // int becomes INT_MAX, unlike an int field, which gets 0.
    const Case cases[] = {
        {"1.6.2", {1, 6, 2}},   {"1.6", {1, 6, 0}},
        {"2", {2, 0, 0}},       {"", {0, 0, 0}},
        {"1.x.3", {1, 0, 3}},   {"1..3", {1, 0, 3}},
        {"1.6.2.9", {1, 6, 2}}, {" 4rc.5", {4, 5, 0}},
        {"-1.2.3", {-1, 2, 3}}, {"99999999999999999999.1", {INT_MAX, 1, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Version::fromString(c.text), c.expected) << c.text;

    EXPECT_EQ(Version(1, 6, 2).toString(), juce::String("1.6.2"));
    EXPECT_EQ(Version(-1, 0, 2).toString(), juce::String("-1.0.2"));
}

TEST(Versions, OrderByMajorThenMinorThenPatch)
{
    EXPECT_GT(Version(1, 6, 2), Version(1, 6, 0));
    // Parts compare as numbers; as text, "10" would sort before "6".
    EXPECT_LT(Version(1, 6, 2), Version(1, 10, 0));
    EXPECT_LT(Version(1, 99, 99), Version(2, 0, 0));
    EXPECT_EQ(Version::fromString("1.6.0"), Version::fromString("1.6"));
}

TEST(ReflectFile, MissingPathGivesAnEmptyFile)
{
    auto file = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("x.json");
    const auto saved = TQ::Json::save(file);
    EXPECT_EQ(saved, nlohmann::json({{"path", file.getFullPathName().toStdString()}}));

    juce::File loaded;
    TQ::Json::load(loaded, saved);
    EXPECT_EQ(loaded, file);

    // loaded still holds the path from above, so this shows that a missing path clears the file,
    // where a missing key keeps a scalar field.
    TQ::Json::load(loaded, nlohmann::json::object());
    EXPECT_EQ(loaded, juce::File());
}
} // namespace
