/*
 * Pins down what a parameter kind inherits when it overrides very little. Small recording kinds
 * implement the required methods and log or store what reaches them, so the tests can see how the
 * base class routes setters, derives its bool, integer and text views, builds menus and
 * serializes. The last test covers the helper that hooks a common action onto a whole menu tree.
 * Nothing is shared between tests; each one makes its own parameter and log.
 */
#include "plugin/parameters/Kinds.h"

#include "foundation/json/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TQ::Parameters;

namespace
{
// The smallest complete kind: getValue and the main setter, recording the
// calls that reach it.
struct Recording : Parameter
{
    float value = 0.0f;
    std::vector<std::string> calls;

    float getValue() const override { return value; }
    void setValueNotifyingHost(float x) override
    {
        calls.push_back("notify " + std::to_string(x));
        value = x;
    }
};

// A discrete kind of three steps that logs its gestures and integer sets.
struct ThreeSteps : DefaultGesture
{
    int current = 0;
    // Must point to a log before a set or a gesture, since those write through it unchecked.
    std::vector<std::string>* log = nullptr;

    float getValue() const override { return float(current) / 3.0f; }
    void setValueNotifyingHost(float) override {}
    void setInt(int i) override
    {
        log->push_back("setInt " + std::to_string(i));
        current = i;
    }
    int getInt() const override { return current; }
    bool isDiscrete() const override { return true; }
    int getNumSteps() const override { return 3; }
    void beginGesture() override { log->push_back("begin"); }
    void endGesture() override { log->push_back("end"); }
};

// Keeps the float view apart from the normalised value, so a test can tell which of the two the
// integer view is taken from.
struct FloatUnits : Recording
{
    float units = 0.0f;
    float getFloat() const override { return units; }
};

nlohmann::json saveParameter(Parameter& p)
{
    TQ::Json::Saver saver(TQ::ReflectorOptions::file(), {});
    p.serialize(saver);
    return saver.getResult();
}

// The same serialize call serves loading and saving; the reflector passed in decides which.
void loadParameter(Parameter& p, const nlohmann::json& document)
{
    TQ::Json::Loader loader(TQ::ReflectorOptions::file(), &document);
    p.serialize(loader);
}

// Supplies just the integer getter and setter; range, steps, texts and float conversions come from
// the base.
struct IntRecorder : IntLike
{
    int stored = 0;
    int getIntValue() const override { return stored; }
    void setIntValue(int v) override { stored = v; }
};
} // namespace

TEST(Parameter, SettersFunnelIntoTheMainSetter)
{
    struct Case
    {
        const char* name;
        std::function<void(Parameter&)> call;
        float expected;
    };
    const std::vector<Case> cases = {
        {"setInt", [](Parameter& p) { p.setInt(3); }, 3.0f},
        {"setFloat", [](Parameter& p) { p.setFloat(0.25f); }, 0.25f},
        {"setValue", [](Parameter& p) { p.setValue(0.75f); }, 0.75f},
        {"setBool true", [](Parameter& p) { p.setBool(true); }, 1.0f},
        {"setBool false", [](Parameter& p) { p.setBool(false); }, 0.0f},
        {"text", [](Parameter& p) { p.setValueFromText("0.5 units"); }, 0.5f},
        {"text without number", [](Parameter& p) { p.setValueFromText("none"); }, 0.0f},
    };
    for (const auto& c : cases)
    {
        Recording p;
        // 9 is expected by no case, and exactly one recorded call rules out both a lost set and a
        // doubled one. Text is read up to its leading number, so "0.5 units" gives 0.5, and text
        // without one gives 0.
        p.value = 9.0f;
        c.call(p);
        ASSERT_EQ(p.calls.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(p.value, c.expected) << c.name;
    }
}

TEST(Parameter, DefaultViewsAndTexts)
{
    Recording p;
    p.value = 0.5f;
    EXPECT_FALSE(p.getBool());
    p.value = 0.50001f;
    EXPECT_TRUE(p.getBool());

    FloatUnits f;
    f.units = -2.7f;
    // The integer view cuts toward zero, so -2.7 gives -2 and not -3.
    EXPECT_EQ(f.getInt(), -2);

    // Six significant digits without trailing zeros, turning to an exponent at a million.
    const std::vector<std::pair<float, const char*>> texts = {
        {0.5f, "0.5"}, {1.0f, "1"}, {1.0f / 3.0f, "0.333333"}, {1.0e6f, "1e+06"}};
    for (const auto& [v, text] : texts)
    {
        p.value = v;
        EXPECT_EQ(p.getText(0.9f), text);
        EXPECT_EQ(p.getCurrentValueAsText(), text);
    }

    EXPECT_FALSE(p.isDiscrete());
    EXPECT_EQ(p.getNumSteps(), 2147483647);
    EXPECT_EQ(p.getTextForStep(1), "");
    const auto menu = p.getMenuChoices();
    EXPECT_EQ(menu.kind, TQ::MenuItems::Item::subMenu);
    EXPECT_TRUE(menu.children.empty());
    EXPECT_FALSE(p.isUndoable());
    EXPECT_FLOAT_EQ(p.getDefaultValue(), 0.0f);
}

TEST(Parameter, DiscreteDefaultMenuBracketsEachChoiceInAGesture)
{
    std::vector<std::string> log;
    ThreeSteps p;
    p.log = &log;
    auto menu = p.getMenuChoices();
    ASSERT_EQ(menu.children.size(), 3u);
    // The default getText ignores its argument: every step shows the value.
    for (const auto& item : menu.children)
        EXPECT_EQ(item.text, "0");

    menu.children[1].func();
    // The gesture must open before the value changes and close after it, so a host sees one
    // complete edit.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "setInt 1", "end"}));
    EXPECT_FALSE(menu.children[0].isSelected());
    EXPECT_TRUE(menu.children[1].isSelected());
    EXPECT_FALSE(menu.children[1].undoable);
    EXPECT_TRUE(menu.children[1].isEnabled());
}

TEST(Parameter, IntLikeDefaultRange)
{
    IntRecorder p;
    p.stored = 8;
    // The default range is 0 to 16, so 8 reads as 8 / 16 = 0.5. Setting cuts down: 0.999 * 16 =
    // 15.98 stores 15, and only 1.0 reaches 16, a value the sixteen choice texts, 0 to 15, do not
    // list.
    EXPECT_EQ(p.getNumSteps(), 16);
    EXPECT_FLOAT_EQ(p.getValue(), 0.5f);
    EXPECT_EQ(p.getText(0.5f), "8");
    EXPECT_EQ(p.getTextForStep(-3), "-3");
    p.setValueNotifyingHost(0.999f);
    EXPECT_EQ(p.stored, 15);
    p.setValueNotifyingHost(1.0f);
    EXPECT_EQ(p.stored, 16);
    // In contrast to the normalised setter this takes the number itself, cuts it toward zero and
    // does not hold it inside the range.
    p.setFloat(-2.7f);
    EXPECT_EQ(p.stored, -2);
    const auto texts = p.getChoiceTexts();
    ASSERT_EQ(texts.size(), 16u);
    EXPECT_EQ(texts.front(), "0");
    EXPECT_EQ(texts.back(), "15");
}

TEST(Parameter, SerializeStoresTheValueTextAndLoadsThroughTheParser)
{
    float normalised = 0.625f;
    PercentParam p(normalised, 0.5f, {-100.0f, 100.0f, 1.0f});

    const auto saved = saveParameter(p);
    EXPECT_EQ(saved, nlohmann::json({{"value", "25%"}}));

    // Cleared so that only the load can bring 0.625 back: "25%" is (25 + 100) / 200.
    normalised = 0.0f;
    loadParameter(p, saved);
    EXPECT_FLOAT_EQ(normalised, 0.625f);

    // A missing key hands the empty text to the parser: the number 0.
    loadParameter(p, nlohmann::json({{"other", 1}}));
    EXPECT_FLOAT_EQ(normalised, 0.5f);
}

TEST(Parameter, RecursiveFuncRunsAfterEveryEntry)
{
    std::vector<std::string> log;
    TQ::MenuItems::Item root;
    root.kind = TQ::MenuItems::Item::subMenu;
    TQ::MenuItems::Item sub;
    sub.kind = TQ::MenuItems::Item::subMenu;
    TQ::MenuItems::Item a, b;
    a.func = [&] { log.push_back("a"); };
    b.func = [&] { log.push_back("b"); };
    // The lists take copies, so the functions must be set before this point, and the entries are
    // later run through root, not through a and b.
    sub.children = {a};
    root.children = {sub, b};

    setRecursiveFunc(root, [&] { log.push_back("update"); });
    root.children[0].children[0].func();
    root.children[1].func();
    // The nested entry runs the common action once, not once more for the submenu around it.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "update", "b", "update"}));
}
