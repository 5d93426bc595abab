/*
 * Drives Undo::Manager against a TestDocument and checks the history it builds. An edit opens a
 * transaction, alters the document, marks the change and ends the transaction under a name. The
 * outermost end then stores a snapshot as a new entry and tells the listener. Undo and redo move
 * the index through these entries and load the snapshot they reach back into the document. Entry 0
 * is the starting state, so the index equals the number of steps that can be undone.
 */
#include "PluginTestSupport.h"

#include "plugin/undo/UndoManager.h"

#include <gtest/gtest.h>

using namespace TQ;

namespace
{
class UndoTest : public ::testing::Test
{
protected:
    // Declared before the manager so that it outlives it: members are destroyed in reverse order.
    TQ::Test::TestDocument doc;
    std::unique_ptr<Undo::Manager> undo;
    int triggers = 0;
    Events::Listener told;

    void make(int maxSteps = Undo::Manager::defaultMaxSteps)
    {
        // Calling this again starts a new history from the document's present state; the listener
        // has to be added to the new manager's broadcaster.
        undo = std::make_unique<Undo::Manager>(doc, maxSteps);
        told.callback = [this] { ++triggers; };
        undo->broadcaster.add(told);
    }

    void SetUp() override { make(); }

    // One recorded edit: the number becomes the value.
    void edit(int value, const juce::String& name)
    {
        undo->beginTransaction();
        doc.number = value;
        // Without this mark the end of the transaction would record no entry.
        undo->markChanged();
        undo->endTransaction(name);
    }

    std::vector<juce::String> names() const
    {
        std::vector<juce::String> result;
        for (const auto& e : undo->getHistory())
            result.push_back(e.name);
        return result;
    }
};
} // namespace

TEST_F(UndoTest, StartsWithInitAndNothingToUndo)
{
    EXPECT_EQ(names(), std::vector<juce::String>{"Init"});
    EXPECT_EQ(undo->getIndex(), 0);
    EXPECT_FALSE(undo->canUndo());
    EXPECT_FALSE(undo->canRedo());
    undo->undo();
    undo->redo();
    EXPECT_EQ(triggers, 0);
}

TEST_F(UndoTest, TransactionsRecordOnlyChangesAndOnlyAtTheOutermostEnd)
{
    undo->beginTransaction();
    undo->endTransaction("Nothing");
    EXPECT_EQ(names().size(), 1u);
    EXPECT_EQ(triggers, 0);

    undo->beginTransaction();
    undo->beginTransaction();
    doc.number = 1;
    undo->markChanged();
    undo->endTransaction("inner");
    EXPECT_EQ(names().size(), 1u);
    EXPECT_EQ(undo->getDepth(), 1);
    undo->endTransaction("outer");
    EXPECT_EQ(names(), (std::vector<juce::String>{"Init", "outer"}));
    EXPECT_EQ(undo->getIndex(), 1);
    EXPECT_EQ(undo->getDepth(), 0);
    EXPECT_EQ(triggers, 1);
    EXPECT_TRUE(undo->canUndo());
    // The fallback of -1 makes a snapshot without the key fail too.
    EXPECT_EQ(undo->getHistory().back().snapshot.value("number", -1), 1);

    // A change marked outside any transaction is recorded by an unmatched end,
    // which also leaves the depth at 0.
    doc.number = 2;
    undo->markChanged();
    undo->endTransaction("loose");
    EXPECT_EQ(names().back(), "loose");
    EXPECT_EQ(undo->getDepth(), 0);
    EXPECT_FALSE(undo->hasChanges());
}

TEST_F(UndoTest, UndoAndRedoReloadSnapshotsAndANewEditCutsTheRedoEntries)
{
    edit(1, "A");
    edit(2, "B");
    edit(3, "C");
    undo->undo();
    undo->undo();
    EXPECT_EQ(doc.number, 1);
    EXPECT_EQ(undo->getIndex(), 1);
    EXPECT_TRUE(undo->canRedo());
    EXPECT_EQ(doc.loadsEnded, 2); // each step is an ordinary load

    undo->redo();
    EXPECT_EQ(doc.number, 2);
    undo->undo();

    // At this point the index is 1 (A), so recording D removes B and C before it is appended as
    // entry 2.
    edit(9, "D");
    EXPECT_EQ(names(), (std::vector<juce::String>{"Init", "A", "D"}));
    EXPECT_EQ(undo->getIndex(), 2);
    EXPECT_FALSE(undo->canRedo());

    undo->undo();
    undo->undo();
    EXPECT_EQ(doc.number, 0); // "Init": the state when the history began
    EXPECT_FALSE(undo->canUndo());
}

TEST_F(UndoTest, UndoAndRedoWaitWhileATransactionIsOpen)
{
    // A gesture in progress (a press on a step) keeps its model: undo and
    // redo do nothing until it closes.
    edit(5, "A");
    // With no transaction open, this pair does work: 5 to 0 and back to 5, leaving the index at 1.
    undo->undo();
    undo->redo();
    undo->beginTransaction();
    doc.number = 6;
    undo->undo();
    EXPECT_EQ(doc.number, 6);
    EXPECT_EQ(undo->getIndex(), 1);
    undo->markChanged();
    undo->endTransaction("B");
    EXPECT_EQ(undo->getIndex(), 2);

    undo->undo();
    EXPECT_EQ(doc.number, 5);
    undo->beginTransaction();
    undo->redo();
    EXPECT_EQ(doc.number, 5);
    EXPECT_EQ(undo->getDepth(), 1);
    // Ending without a marked change records nothing, so the redo entry B survives and can be
    // reached now.
    undo->endTransaction("nothing");
    undo->redo();
    EXPECT_EQ(doc.number, 6);
}

TEST_F(UndoTest, HistoryKeepsAFixedNumberOfStepsDroppingTheOldest)
{
    // Three steps need four entries, since the oldest one is the state to return to. E4 pushes out
    // Init and E5 pushes out E1.
    make(3);
    for (int i = 1; i <= 5; ++i)
        edit(i, "E" + juce::String(i));
    EXPECT_EQ(names(), (std::vector<juce::String>{"E2", "E3", "E4", "E5"}));
    EXPECT_EQ(undo->getIndex(), 3);

    // Only the first three calls move the index, from 3 to 0; the other two do nothing.
    for (int i = 0; i < 5; ++i)
        undo->undo();
    EXPECT_EQ(doc.number, 2); // the oldest kept step
    EXPECT_FALSE(undo->canUndo());
    EXPECT_EQ(undo->getIndex(), 0);
}
