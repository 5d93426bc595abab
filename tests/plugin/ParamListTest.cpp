/*
 * Tests groups of held JUCE parameters: how they are saved to JSON, loaded back, merged, nested
 * and counted. Saving and loading both go through the list's one reflect call; the reflector
 * passed in decides the direction, and its options decide between a file and the host state.
 * Values travel as the texts the parameters display, so several tests pin those texts exactly. The
 * last test relies on a write counter shared by all held parameters and therefore compares
 * differences, not totals.
 */
#include "plugin/params/ParamList.h"
#include "plugin/parameters/Connector.h"
#include "plugin/parameters/Kinds.h"
#include "plugin/params/ValueParameters.h"

#include "foundation/json/Json.h"

#include <gtest/gtest.h>

using TQ::Audio::ParamHolder;
using TQ::Audio::ParamList;

namespace
{
using FloatHolder = ParamHolder<juce::AudioParameterFloat>;

// A group of two parameters and a nested group of one.
struct Inner : ParamList
{
    FloatHolder depth{"Depth", "Depth", 0.0f, 1.0f, 0.25f};
    Inner() { add(depth); }
};

// The members are added in the constructor body, when they already exist. The list keeps pointers
// to them, so they must live as long as it does.
struct Outer : ParamList
{
    FloatHolder gain{"Gain", "Gain", 0.0f, 10.0f, 1.0f};
    ParamHolder<juce::AudioParameterBool> bypass{"Bypass", "Bypass", false};
    Inner inner;
    Outer()
    {
        add(gain);
        add(bypass);
        addList(inner, "Inner");
    }
};

nlohmann::json save(ParamList& list, TQ::ReflectorOptions options)
{
    TQ::Json::Saver saver(options, {});
    list.reflect(saver);
    return saver.getResult();
}

void load(ParamList& list, const nlohmann::json& document, TQ::ReflectorOptions options)
{
    // The loader gets a pointer to the document, which must stay alive until reflect returns.
    TQ::Json::Loader loader(options, &document);
    list.reflect(loader);
}
} // namespace

TEST(ParamList, SavesTextsAndSubLists)
{
    Outer list;
    *list.gain = 2.5f;
    const auto saved = save(list, TQ::ReflectorOptions::file());
    EXPECT_EQ(saved, nlohmann::json::parse(R"({"Bypass":"Off","Gain":"2.50","Inner":{"Depth":"0.25"}})"));
}

TEST(ParamList, MissingKeysRestoreDefaultsButMissingSubListsKeepTheirValues)
{
    Outer list;
    *list.gain = 7.0f;
    *list.bypass = true;
    *list.inner.depth = 0.9f;
    // Gain is absent and falls back to its default of 1, but the whole Inner group is absent too,
    // and its depth stays at 0.9.
    load(list, nlohmann::json::parse(R"({"Bypass":"On"})"), TQ::ReflectorOptions::file());
    EXPECT_FLOAT_EQ(list.gain->get(), 1.0f);
    EXPECT_TRUE(list.bypass->get());
    EXPECT_FLOAT_EQ(list.inner.depth->get(), 0.9f);

    // Here Inner is present but empty, which is enough for its depth to return to the default
    // 0.25. Bypass, now absent, goes back to off.
    load(list, nlohmann::json::parse(R"({"Gain":"3","Inner":{}})"), TQ::ReflectorOptions::file());
    EXPECT_FLOAT_EQ(list.gain->get(), 3.0f);
    EXPECT_FLOAT_EQ(list.inner.depth->get(), 0.25f);
    EXPECT_FALSE(list.bypass->get());
}

TEST(ParamList, HoldersExcludedFromFilesTakePartInTheState)
{
    Outer list;
    list.gain.includeInFiles = false;
    *list.gain = 4.0f;
    const auto file = save(list, TQ::ReflectorOptions::file());
    EXPECT_FALSE(file.contains("Gain"));
    // For a file the excluded gain is skipped on loading as well, so its absence does not reset it
    // and 4 stays. With the host state below, the same document puts it back to 1.
    load(list, nlohmann::json::object({{"Bypass", "On"}}), TQ::ReflectorOptions::file());
    EXPECT_FLOAT_EQ(list.gain->get(), 4.0f);

    const auto state = save(list, TQ::ReflectorOptions::hostState());
    EXPECT_EQ(state["Gain"], "4.00");
    load(list, nlohmann::json::object({{"Bypass", "On"}}), TQ::ReflectorOptions::hostState());
    EXPECT_FLOAT_EQ(list.gain->get(), 1.0f);
}

TEST(ParamList, AddReplacesByIdAndAddListMergesOrRefers)
{
    FloatHolder a{"Same", "A", 0.0f, 1.0f, 0.1f};
    FloatHolder b{"Same", "B", 0.0f, 1.0f, 0.2f};
    ParamList list;
    list.add(a);
    list.add(b);
    ASSERT_EQ(list.getEntries().size(), 1u);
    // Same ID, so the later holder takes the place of the earlier one and the list still has a
    // single entry.
    EXPECT_EQ(list.getEntries()[0].holder, &b);

    ParamList merged;
    ParamList other;
    FloatHolder c{"C", "C", 0.0f, 1.0f, 0.3f};
    other.add(c);
    // An empty name merges the entries present at this moment, so d, added to the source
    // afterwards, does not appear.
    merged.addList(other, "");
    FloatHolder d{"D", "D", 0.0f, 1.0f, 0.3f};
    other.add(d);
    EXPECT_EQ(merged.getEntries().size(), 1u);

    ParamList referring;
    // A named group is kept by reference: adding it twice leaves one sub-list, and e, added later,
    // is still saved.
    referring.addList(other, "Group");
    referring.addList(other, "Group");
    EXPECT_EQ(referring.getSubLists().size(), 1u);
    FloatHolder e{"E", "E", 0.0f, 1.0f, 0.3f};
    other.add(e);
    const auto saved = save(referring, TQ::ReflectorOptions::file());
    EXPECT_TRUE(saved["Group"].contains("E"));
}

TEST(ParamList, LongTextsAreSavedWhole)
{
    const juce::String longText = juce::String::repeatedString("x", 500);
    ParamHolder<juce::AudioParameterFloat> holder{
        "Long", "Long", juce::NormalisableRange<float>(0.0f, 1.0f), 0.5f,
        juce::AudioParameterFloatAttributes().withStringFromValueFunction(
            [longText](float, int maximumLength) { return (longText + "tail").substring(0, maximumLength); })};
    ParamList list;
    list.add(holder);
    const auto saved = save(list, TQ::ReflectorOptions::file());
    EXPECT_EQ(saved["Long"].get<std::string>().size(), 500u);
}

TEST(ParamHolder, ValueChildAndAdoption)
{
    // Made with new so that the holder can be destroyed before its parameter, as the end of the
    // test needs.
    auto* holder = new ParamHolder<juce::AudioParameterFloat>{"Swing", "Swing", 0.0f, 1.0f, 0.5f};
    TQ::Json::Saver saver(TQ::ReflectorOptions::file(), {});
    holder->reflectValue(saver);
    EXPECT_EQ(saver.getResult(), nlohmann::json({{"Value", "0.50"}}));

    TQ::Parameters::Connector c(*holder);
    c.setValueNotifyingHost(0.25f);
    EXPECT_FLOAT_EQ(holder->getParameter()->get(), 0.25f);

    // Takes over the parameter as a processor would. It is declared after the connector and so
    // destroyed first, which is why the connector must let go of the parameter before the scope
    // ends.
    std::unique_ptr<juce::AudioProcessorParameter> adopted(holder->getParameter());
    // Without this the holder would delete the parameter too, and it would be freed twice.
    holder->ownedByProcessor = true;
    // The connector's adaptor must go before the parameter it listens to.
    c = TQ::Parameters::Connector(static_cast<TQ::Parameters::Parameter*>(new TQ::Parameters::Default()));
    delete holder;
    EXPECT_FLOAT_EQ(adopted->getValue(), 0.25f);
}

TEST(ParamList, FloatsShownAsPlainNumbersComeBackExactly)
{
    // Two decimals when they keep the value, the digits it takes otherwise;
    // older documents' two-decimal texts load as they did.
    struct Case
    {
        float value;
        const char* text;
    };
    const Case cases[] = {{2.5f, "2.50"},     {0.0f, "0.00"},         {10.0f, "10.00"}, {2.3456789f, "2.3456788"},
                          {1.0e-7f, "1e-07"}, {9.999999f, "9.999999"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        Outer list;
        *list.gain = c.value;
        // Assignment passes through the normalised range and may shift the last digits, so the
        // loaded value is compared with what the parameter really holds, and exactly. With two
        // decimals 9.999999 would be saved as "10.00" and come back changed.
        const float held = list.gain->get();
        const auto saved = save(list, TQ::ReflectorOptions::file());
        EXPECT_EQ(saved["Gain"], c.text);
        Outer loaded;
        load(loaded, saved, TQ::ReflectorOptions::file());
        EXPECT_EQ(loaded.gain->get(), held);
    }

    Outer old;
    load(old, nlohmann::json::parse(R"({"Gain":"2.35","Inner":{"Depth":"0.85"}})"), TQ::ReflectorOptions::file());
    EXPECT_EQ(old.gain->get(), 2.35f);
    EXPECT_EQ(old.inner.depth->get(), 0.85f);
}

// A value kept from a held parameter may be used while the count of writes
// stays: every kind of held parameter counts its making and each way a value
// reaches it (quietly, through the host, by assignment, by loading).
TEST(ParamList, HeldParametersCountTheirMakingAndEveryValue)
{
    using TQ::Audio::parameterWrites;
    struct Holders
    {
        FloatHolder continuous{"Continuous", "Continuous", 0.0f, 1.0f, 0.5f};
        ParamHolder<juce::AudioParameterInt> count{"Count", "Count", 0, 10, 5};
        ParamHolder<juce::AudioParameterBool> on{"On", "On", false};
        ParamHolder<juce::AudioParameterChoice> mode{"Mode", "Mode", juce::StringArray{"A", "B", "C"}, 0};
        ParamHolder<TQ::Audio::VolumeParameter> volume{"Volume", "Volume", -100.0f, 6.0f, -12.0f, 0.0f};
    };
    // The counter runs on across all parameters and tests, so only its growth says anything;
    // making five holders must add exactly five.
    const auto before = parameterWrites();
    Holders h;
    EXPECT_EQ(parameterWrites() - before, 5u);

    juce::AudioProcessorParameter* parameters[] = {h.continuous.getParameter(), h.count.getParameter(),
                                                   h.on.getParameter(), h.mode.getParameter(), h.volume.getParameter()};
    // Leaves each parameter at its low end, which matters for the assignments that follow.
    for (auto* p : parameters)
    {
        SCOPED_TRACE(p->getName(20).toStdString());
        auto counted = parameterWrites();
        p->setValue(1.0f);
        EXPECT_EQ(parameterWrites(), counted + 1);
        p->setValueNotifyingHost(0.0f);
        EXPECT_EQ(parameterWrites(), counted + 2);
    }
    // JUCE ignores an assignment equal to the current value, so all four differ from what the loop
    // left behind.
    const auto assigned = parameterWrites();
    *h.continuous = 0.25f;
    *h.count = 3;
    *h.on = true;
    *h.mode = 2;
    EXPECT_EQ(parameterWrites() - assigned, 4u);

    const auto loading = parameterWrites();
    Outer list;
    const auto made = parameterWrites();
    EXPECT_EQ(made - loading, 3u);
    load(list, nlohmann::json::parse(R"({"Gain":"3.00","Bypass":"On","Inner":{"Depth":"0.50"}})"),
         TQ::ReflectorOptions::file());
    // A lower bound only: loading must count each of the three values, but may write one more than
    // once.
    EXPECT_GE(parameterWrites() - made, 3u);
}
