/*
 * Checks the adaptors that stand between a control and a JUCE parameter: which calls reach the
 * host, how gestures are paired and what menus are offered. HostSide listens to the parameter and
 * records values and gestures, so a test acts through an adaptor and then compares what the host
 * would have seen. Where a listener is used, it is added before the adaptor acts and removed
 * before it or the parameter goes away.
 */
#include "plugin/parameters/AudioParamForwarder.h"
#include "plugin/parameters/Connector.h"

#include <gtest/gtest.h>

#include <vector>

using namespace TQ::Parameters;

namespace
{
// Records what reaches the host side of a JUCE parameter.
struct HostSide : juce::AudioProcessorParameter::Listener
{
    std::vector<float> values;
    int begins = 0;
    int ends = 0;
    void parameterValueChanged(int, float v) override { values.push_back(v); }
    void parameterGestureChanged(int, bool starting) override { (starting ? begins : ends)++; }
};

juce::AudioParameterChoice makeChoice(int count)
{
    juce::StringArray choices;
    for (int i = 0; i < count; ++i)
        choices.add("c" + juce::String(i));
    // Built directly in the caller's variable by the return, which matters because JUCE parameters
    // can't be copied.
    return juce::AudioParameterChoice(juce::ParameterID("choice", 1), "Choice", choices, 0);
}
} // namespace

// The open gesture belongs to the parameter, not to one adaptor: a second begin and an end without
// a begin send nothing, b can end what a began, and a also sees a gesture started on the parameter
// itself. The host so gets matched pairs.
TEST(AudioParamForwarder, GesturesPairAcrossAdaptors)
{
    juce::AudioParameterFloat p(juce::ParameterID("f", 1), "F", 0.0f, 1.0f, 0.5f);
    HostSide host;
    p.addListener(&host);
    AudioParamForwarderBase a(p);
    AudioParamForwarderBase b(p);

    a.endGesture();
    EXPECT_EQ(host.ends, 0);
    a.beginGesture();
    a.beginGesture();
    EXPECT_EQ(host.begins, 1);
    EXPECT_TRUE(b.isGestureActive());
    b.endGesture();
    EXPECT_EQ(host.ends, 1);
    EXPECT_FALSE(a.isGestureActive());

    p.beginChangeGesture();
    EXPECT_TRUE(a.isGestureActive());
    p.endChangeGesture();
    p.removeListener(&host);
}

TEST(AudioParamForwarder, WhichOperationsNotifyTheHost)
{
    juce::AudioParameterFloat p(juce::ParameterID("f", 1), "A long name of forty characters, or more", 0.0f, 10.0f, 5.0f);
    HostSide host;
    p.addListener(&host);
    {
        Connector c(p);
        c.setValue(0.1f);
        c.setFloat(0.2f);
        c.setInt(0);
        EXPECT_TRUE(host.values.empty());
        EXPECT_FLOAT_EQ(p.get(), 0.0f);
        c.setValueNotifyingHost(0.3f);
        c.setBool(true);
        c.setValueFromText("2.5");
        // The values sent are normalised: true becomes 1, and the text 2.5 in a range of 0 to 10
        // becomes 0.25.
        EXPECT_EQ(host.values, (std::vector<float>{0.3f, 1.0f, 0.25f}));
        EXPECT_TRUE(c.isUndoable());
        EXPECT_FALSE(c.isDiscrete());
        EXPECT_EQ(c.getName().length(), 30);
        EXPECT_FLOAT_EQ(c.getDefaultValue(), 0.5f);
        EXPECT_TRUE(c.getMenuChoices().children.empty());
    }
    p.removeListener(&host);
}

TEST(AudioParamForwarder, IntParameterSetsAndMenu)
{
    juce::AudioParameterInt p(juce::ParameterID("i", 1), "I", 1, 4, 3);
    HostSide host;
    p.addListener(&host);
    AudioParamForwarderBase a(p);
    EXPECT_EQ(a.getInt(), 3);
    a.setInt(3);
    EXPECT_TRUE(host.values.empty());
    a.setInt(9); // snapped into the range
    EXPECT_EQ(p.get(), 4);

    auto menu = a.getMenuChoices();
    std::vector<juce::String> texts;
    for (auto& item : menu.children)
    {
        texts.push_back(item.text);
        EXPECT_TRUE(item.undoable);
    }
    EXPECT_EQ(texts, (std::vector<juce::String>{"4", "3", "2", "1"}));
    EXPECT_TRUE(menu.children[0].isSelected());
    const auto sent = host.values.size();
    menu.children[0].func(); // already 4: nothing sent
    EXPECT_EQ(host.values.size(), sent);
    menu.children[2].func();
    EXPECT_EQ(p.get(), 2);
    p.removeListener(&host);
}

TEST(AudioParamForwarder, ChoiceIndexWrapsAround)
{
    struct Case
    {
        int count;
        int set;
        int expected;
    };
    const std::vector<Case> cases = {{3, 3, 0}, {3, -1, 2}, {3, 1, 1}, {1, 5, 0}, {1, -1, 0}};
    for (const auto& c : cases)
    {
        auto p = makeChoice(c.count);
        // Starting at index 1 shows up a set that did nothing, since the wrapping cases with three
        // choices expect 0 and 2.
        p = 1 % c.count;
        setChoiceIndex(p, c.set);
        EXPECT_EQ(p.getIndex(), c.expected) << c.count << " choices, index " << c.set;
    }
}

// With one choice the index range is 0 to 0, so dividing by its length to normalise would be 0 /
// 0. The value has to stay a number, and setting or picking the only choice has to keep index 0.
TEST(AudioParamForwarder, SingleChoiceParameterStaysFinite)
{
    auto p = makeChoice(1);
    AudioChoiceForwarder a(p);
    EXPECT_FALSE(std::isnan(a.getValue()));
    a.setInt(0);
    EXPECT_EQ(a.getInt(), 0);
    auto menu = a.getMenuChoices();
    ASSERT_EQ(menu.children.size(), 1u);
    menu.children[0].func();
    EXPECT_EQ(p.getIndex(), 0);
}

TEST(AudioChoiceForwarder, MenuListsChoicesLastFirstInsideAGesture)
{
    auto p = makeChoice(3);
    HostSide host;
    p.addListener(&host);
    AudioChoiceForwarder a(p);
    EXPECT_EQ(a.getChoiceText(2), "c2");
    EXPECT_EQ(a.getChoiceText(3), "");

    auto menu = a.getMenuChoices();
    ASSERT_EQ(menu.children.size(), 3u);
    EXPECT_EQ(menu.children[0].text, "c2");
    EXPECT_EQ(menu.children[2].text, "c0");
    EXPECT_TRUE(menu.children[2].isSelected());
    menu.children[0].func();
    EXPECT_EQ(p.getIndex(), 2);
    EXPECT_EQ(host.begins, 1);
    EXPECT_EQ(host.ends, 1);
    EXPECT_EQ(host.values.size(), 1u);
    menu.children[0].func(); // unchanged: gesture only
    EXPECT_EQ(host.values.size(), 1u);
    EXPECT_EQ(host.begins, 2);

    // Past the end means the first choice, not the remainder: 5 with three choices gives 0, where
    // 5 % 3 would be 2.
    a.setInt(5);
    EXPECT_EQ(a.getInt(), 0);
    p.removeListener(&host);
}
