/*
 * Checks what a state writes and accepts for the host, for a file and for an undo step. The
 * options passed to toJson and loadFromJson make that choice, and the editor size is the part that
 * tells the three apart: it travels with the host's state alone. The undo test then relies on
 * this, as an undo must not resize the editor.
 */
#include "ProcessorTestSupport.h"

#include "plugin/state/CommercialState.h"
#include "plugin/undo/UndoManager.h"
#include "plugin/undo/UndoParams.h"

#include <gtest/gtest.h>

using namespace TQ;

TEST(StateBase, WhatEachKindOfDocumentCarries)
{
    TQ::Test::TestState state;
    state.screen->dimensions = {900, 600};

    const auto host = state.toJson(ReflectorOptions::hostState());
    EXPECT_EQ(host["Screen"]["Dimensions"], (nlohmann::json{{"height", 600}, {"width", 900}}));
    EXPECT_TRUE(host.contains("Params"));

    const auto undo = state.toJson(ReflectorOptions::undoSnapshot());
    // Accepts an absent "Screen" as well as one without a size. The order of the checks matters:
    // indexing a constant JSON object with a key it lacks is undefined, so contains() has to come
    // first.
    EXPECT_FALSE(undo.contains("Screen") && undo["Screen"].is_object() && undo["Screen"].contains("Dimensions"));
    EXPECT_TRUE(undo.contains("Params"));

    const auto file = state.toJson(ReflectorOptions::file());
    EXPECT_FALSE(file.contains("Screen"));
    EXPECT_TRUE(file["Params"].contains("Master"));

    // The base state has no parameter list, and saving it must leave the key out instead of
    // failing.
    Audio::Plugin::StateBase bare;
    EXPECT_FALSE(bare.toJson(ReflectorOptions::hostState()).contains("Params"));
}

TEST(StateBase, ATypedListExistsBeforeTheProductsMembersAndServesTheBase)
{
    // The list belongs to the base class, so it is complete when this struct's own members are
    // initialised. The two entries seen are the gain and the mute, without the nested filter list.
    struct Product : Audio::CommercialPlugins::State<TQ::Test::MasterList>
    {
        // A member that reads the list while it is built.
        std::size_t entriesSeen = params.getEntries().size();
    } product;
    EXPECT_EQ(product.entriesSeen, 2u);

    // The override returns the product's own list type, while a call through the base gives a
    // pointer to the same list.
    static_assert(std::is_same_v<decltype(product.getParams()), TQ::Test::MasterList*>);
    Audio::Plugin::StateBase& base = product;
    EXPECT_EQ(base.getParams(), &product.params);
    EXPECT_EQ(product.getLinks(), Links::Manager::getDefault());

    // 0.25 stands for a gain of 0.5 on the range 0 to 2. Both are exact in binary, so the
    // comparison after the round trip can demand equality.
    TQ::Test::param(product.params.gain).setValue(0.25f);
    const auto saved = base.toJson(ReflectorOptions::file());
    EXPECT_TRUE(saved["Params"].contains("Gain")) << saved.dump();

    Product other;
    other.loadFromJson(saved, ReflectorOptions::file());
    EXPECT_EQ(TQ::Test::param(other.params.gain).getValue(), 0.25f);
}

TEST(StateBase, LoadsLeaveTheEditorSizeAloneUnlessTheyCarryIt)
{
    TQ::Test::TestState state;
    const Dimensions<int> mine{700, 500};
    // The first two carry a size that their options must ignore. The last two may set a size but
    // bring none, one without "Screen" and one with an empty one.
    const std::pair<const char*, ReflectorOptions> documents[] = {
        {R"({"version": "0.2.3", "Screen": {"Dimensions": {"width": 1, "height": 2}}})", ReflectorOptions::file()},
        {R"({"version": "0.2.3", "Screen": {"Dimensions": {"width": 1, "height": 2}}})",
         ReflectorOptions::undoSnapshot()},
        {R"({"version": "0.2.3", "content": 1})", ReflectorOptions::hostState()},
        {R"({"version": "0.2.3", "Screen": {}})", ReflectorOptions::hostState()},
    };
    for (const auto& [text, options] : documents)
    {
        // Set again for each document, so that one wrong load doesn't affect the next check.
        state.screen->dimensions = mine;
        state.loadFromJson(nlohmann::json::parse(text), options);
        EXPECT_EQ(state.screen->dimensions, mine) << text;
    }

    // The counterpart: the same text that was ignored above takes effect with the host's options,
    // so the text itself was not at fault.
    state.loadFromJson(
        nlohmann::json::parse(R"({"version": "0.2.3", "Screen": {"Dimensions": {"width": 1, "height": 2}}})"),
        ReflectorOptions::hostState());
    EXPECT_EQ(state.screen->dimensions, (Dimensions<int>{1, 2}));
}

TEST(StateBase, UndoRestoresParametersButKeepsTheEditorSize)
{
    TQ::Test::TestState state;
    Undo::Manager undo(state);
    // The manager hands out plain pointers that the caller owns.
    std::unique_ptr<Parameters::Parameter> undoParam(undo.createUndoParam());
    std::unique_ptr<Parameters::Parameter> redoParam(undo.createRedoParam());
    EXPECT_EQ(undoParam->getValue(), 0.0f);

    undo.beginTransaction();
    TQ::Test::param(state.master.gain).setValue(0.9f);
    state.content = 5;
    // The content is a plain field written directly, so the manager has to be told of the change
    // before the transaction ends.
    undo.markChanged();
    undo.endTransaction("Edit");
    EXPECT_EQ(undoParam->getValue(), 1.0f);
    EXPECT_EQ(redoParam->getValue(), 0.0f);

    // Changed after the step was recorded, so an undo that carried the size would bring back an
    // older one.
    state.screen->dimensions = {1234, 777};
    undoParam->setBool(false); // any set is one undo
    EXPECT_EQ(state.content, 0);
    EXPECT_EQ(TQ::Test::param(state.master.gain).getValue(), TQ::Test::param(state.master.gain).getDefaultValue());
    EXPECT_EQ(state.screen->dimensions, (Dimensions<int>{1234, 777}));
    EXPECT_EQ(undoParam->getValue(), 0.0f);
    EXPECT_EQ(redoParam->getValue(), 1.0f);

    redoParam->setValue(0.0f); // a redo, whatever the value
    EXPECT_EQ(state.content, 5);
    EXPECT_EQ(TQ::Test::param(state.master.gain).getValue(), 0.9f);
    redoParam->setInt(1); // nothing left to redo
    // The surplus redo does nothing: after one recorded step the index stays at 1.
    EXPECT_EQ(undo.getIndex(), 1);
}
