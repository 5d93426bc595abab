/*
 * Checks how parameter kinds turn a plain variable, an atomic or a pair of functions into a
 * normalised value, whole-number steps and texts. Most tests bind a kind to a local variable, set
 * it through one entry point and read back the variable, the parameter's own views or both. Case
 * tables cover the edges: integers out of range, exactly one half, text without a number. A kind
 * that refers to a variable needs it to live longer, so the variable is declared first.
 */
#include "plugin/parameters/Connector.h"
#include "plugin/parameters/Kinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace TQ::Parameters;

// An integer outside the range jumps to the opposite end however far out it lies; it is neither
// clamped nor taken modulo the range. With 1 to 4, both 5 and 100 give 1, and both 0 and -7 give
// 4.
TEST(IntRef, WrapsAroundAtBothEnds)
{
    struct Case
    {
        int set;
        int expected;
    };
    const std::vector<Case> cases = {{5, 1}, {0, 4}, {4, 4}, {1, 1}, {-7, 4}, {100, 1}};
    for (const auto& c : cases)
    {
        // Both setters start from 2, which no case expects, so a setter that does nothing cannot
        // pass.
        int value = 2;
        IntRef<int> p(value, 1.0f, 4.0f);
        p.setIntValue(c.set);
        EXPECT_EQ(value, c.expected) << "setIntValue " << c.set;
        value = 2;
        p.setInt(c.set);
        EXPECT_EQ(value, c.expected) << "setInt " << c.set;
    }
}

TEST(IntRef, RangeStepsAndTexts)
{
    int value = 71;
    IntRef<int> p(value, 15.0f, 127.0f);
    EXPECT_TRUE(p.isDiscrete());
    // The range 15 to 127 has 127 - 15 = 112 steps, and 71 lies (71 - 15) / 112 = 0.5 along it.
    // The choice texts are the same 112 in number, so they end at 126, one below the upper bound.
    EXPECT_EQ(p.getNumSteps(), 112);
    EXPECT_FLOAT_EQ(p.getValue(), 0.5f);
    EXPECT_EQ(p.getCurrentValueAsText(), "71");
    EXPECT_EQ(p.getFloat(), 71.0f);
    const auto texts = p.getChoiceTexts();
    ASSERT_EQ(texts.size(), 112u);
    EXPECT_EQ(texts.front(), "15");
    EXPECT_EQ(texts.back(), "126");
    p.setValueNotifyingHost(0.0f);
    EXPECT_EQ(value, 15);
    EXPECT_FALSE(p.isUndoable());
}

TEST(IntRef, SingleValueRangeStaysFinite)
{
    int value = 3;
    IntRef<int> p(value, 3.0f, 3.0f);
    // With equal bounds, (value - low) / (high - low) would be zero over zero; 0 is expected
    // instead of NaN.
    EXPECT_FLOAT_EQ(p.getValue(), 0.0f);
    EXPECT_EQ(p.getNumSteps(), 0);
    p.setValueNotifyingHost(0.7f);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(p.getTextForStep(0), "0");
}

TEST(BoolRef, ThresholdTextsAndMenu)
{
    bool flag = true;
    BoolRef p(flag);
    // One half itself counts as off. The flag starts true, so this set must really write.
    p.setValueNotifyingHost(0.5f);
    EXPECT_FALSE(flag);
    p.setValueNotifyingHost(0.51f);
    EXPECT_TRUE(flag);
    EXPECT_EQ(p.getTextForStep(0), "Off");
    EXPECT_EQ(p.getTextForStep(1), "On");
    EXPECT_EQ(p.getText(0.5f), "Off");
    EXPECT_EQ(p.getCurrentValueAsText(), "On");

    auto menu = p.getMenuChoices();
    ASSERT_EQ(menu.children.size(), 2u);
    EXPECT_EQ(menu.children[0].text, "Off");
    EXPECT_EQ(menu.children[1].text, "On");
    menu.children[0].func();
    EXPECT_FALSE(flag);
    // Selection is worked out when asked, not when the menu is built, so the same items follow the
    // flag after each choice.
    EXPECT_TRUE(menu.children[0].isSelected());
    menu.children[1].func();
    EXPECT_TRUE(flag);
    EXPECT_TRUE(menu.children[1].isSelected());
}

TEST(BoolRefChoices, OwnTextsInTheMenu)
{
    bool flag = true;
    BoolRefChoices p(flag, "A", "B");
    EXPECT_EQ(p.getCurrentValueAsText(), "A");
    const auto menu = p.getMenuChoices();
    ASSERT_EQ(menu.children.size(), 2u);
    // The first text belongs to true, yet the menu lists the false choice first, hence "B" before
    // "A".
    EXPECT_EQ(menu.children[0].text, "B");
    EXPECT_EQ(menu.children[1].text, "A");
}

TEST(Kinds, ValueMappingTable)
{
    // Each row: a kind, what is set, and the normalised value read back.
    struct Case
    {
        const char* name;
        std::function<float(float)> setThenGet;
        float set;
        float expected;
    };
    // The AtomicBool row returns -1 unless the atomic itself was set, so it checks the write as
    // well as the read.
    const std::vector<Case> cases = {
        {"Default keeps any value", [](float x) { Default p(0.2f); p.setValueNotifyingHost(x); return p.getValue(); }, 3.5f, 3.5f},
        {"Utility<Default>", [](float x) { Utility<Default> p(0.2f); p.setValueNotifyingHost(x); return p.getValue(); }, -1.0f, -1.0f},
        {"Utility<DefaultBool> above half", [](float x) { Utility<DefaultBool> p; p.setValueNotifyingHost(x); return p.getValue(); }, 0.6f, 1.0f},
        {"Utility<DefaultBool> at half", [](float x) { Utility<DefaultBool> p; p.setValueNotifyingHost(x); return p.getValue(); }, 0.5f, 0.0f},
        {"AtomicBool", [](float x) { TQ::Atomic<bool> a{false}; AtomicBool p(a); p.setValueNotifyingHost(x); return a.load() ? p.getValue() : -1.0f; }, 0.9f, 1.0f},
        {"BoolFunc", [](float x) { bool b = false; BoolFunc p(b, [&b](bool v) { b = v; }); p.setValueNotifyingHost(x); return p.getValue(); }, 1.0f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.setThenGet(c.set), c.expected) << c.name;
}

TEST(BoolFunc, EmptyFunctionsThrow)
{
    BoolFunc p(std::function<bool()>{}, std::function<void(bool)>{});
    EXPECT_THROW(p.getValue(), std::bad_function_call);
    EXPECT_THROW(p.setBool(true), std::bad_function_call);
}

TEST(FuncToggleParam, EverySetRunsTheActionAndItStaysOff)
{
    int runs = 0;
    FuncToggleParam p([&runs] { ++runs; });
    p.setBool(true);
    p.setBool(false);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(p.getBool());
    EXPECT_FLOAT_EQ(p.getValue(), 0.0f);
}

TEST(PercentParam, UnitsTextsAndParsing)
{
    float normalised = 0.625f;
    PercentParam p(normalised, 0.5f, {-100.0f, 100.0f, 1.0f});
    // 0.625 of the way from -100 to 100 is -100 + 0.625 * 200 = 25. Parsing goes back the same
    // way: "50%" gives (50 + 100) / 200 = 0.75, and text without a number counts as 0%, which is
    // 0.5.
    EXPECT_EQ(p.getCurrentValueAsText(), "25%");
    EXPECT_FLOAT_EQ(p.getFloat(), 25.0f);
    EXPECT_FLOAT_EQ(p.getDefaultValue(), 0.5f);

    p.setValueFromText("50%");
    EXPECT_FLOAT_EQ(normalised, 0.75f);
    p.setValueFromText("none");
    EXPECT_FLOAT_EQ(normalised, 0.5f);
    EXPECT_EQ(p.getCurrentValueAsText(), "0%");
    // Number words that JUCE would read as numbers count as none.
    for (const auto* word : {"nan", "inf", "-inf"})
    {
        normalised = 0.1f;
        p.setValueFromText(word);
        EXPECT_FLOAT_EQ(normalised, 0.5f) << word;
    }
    // setFloat keeps the default chain: the argument is the normalised value.
    p.setFloat(0.25f);
    EXPECT_FLOAT_EQ(normalised, 0.25f);
}

TEST(IntFunc, OnlySetIntAndTextsReachTheSetter)
{
    std::vector<int> set;
    int current = 4;
    IntFunc p([&] { return current; }, [&](int v) { set.push_back(v); });
    // The value is the raw integer, not a share of a range, and the two sets below must leave the
    // setter uncalled.
    EXPECT_FLOAT_EQ(p.getValue(), 4.0f);
    p.setValueNotifyingHost(0.9f);
    p.setBool(true);
    EXPECT_TRUE(set.empty());
    p.setValueFromText("7");
    p.setValueFromText("x");
    p.setInt(-3);
    EXPECT_EQ(set, (std::vector<int>{7, 0, -3}));
}

TEST(IntFunc, OverAnAtomic)
{
    TQ::Atomic<int> a{5};
    std::unique_ptr<IntFunc> p(createAtomicParam(a));
    EXPECT_EQ(p->getInt(), 5);
    p->setInt(9);
    EXPECT_EQ(a.load(), 9);
}

TEST(ConnectedState, OnWhenTheIntHoldsItsValue)
{
    int value = 3;
    IntRef<int> target(value, 0.0f, 10.0f);
    // The 3 is the integer that reads as on and is written by on; the 0 is written by off.
    ConnectedState p(Connector(target), 3, 0);
    EXPECT_FLOAT_EQ(p.getValue(), 1.0f);
    p.setBool(false);
    EXPECT_EQ(value, 0);
    EXPECT_FLOAT_EQ(p.getValue(), 0.0f);
    p.setBool(true);
    EXPECT_EQ(value, 3);

    p.beginGesture();
    EXPECT_TRUE(target.isGestureActive());
    p.endGesture();
    EXPECT_FALSE(p.isGestureActive());
}

// What the state reads for a held value, and what a set writes (the test is
// strictly above one half).
TEST(ConnectedState, ReadsAndWritesOfItsValue)
{
    struct Case
    {
        int held;
        float set;
        float readBefore;
        int heldAfter;
    };
    for (const auto c : {Case{3, 1.0f, 1.0f, 3}, Case{2, 0.0f, 0.0f, 0}, Case{-1, 0.5f, 0.0f, 0},
                         Case{2, 0.51f, 0.0f, 3}, Case{3, 0.5f, 1.0f, 0}})
    {
        int value = c.held;
        // The range starts at -1 so that the held -1 is a legal value of the target and nothing
        // wraps.
        IntRef<int> target(value, -1.0f, 10.0f);
        ConnectedState p(Connector(target), 3, 0);
        EXPECT_FLOAT_EQ(p.getValue(), c.readBefore) << c.held;
        p.setValueNotifyingHost(c.set);
        EXPECT_EQ(value, c.heldAfter) << c.held << " " << c.set;
    }
}
