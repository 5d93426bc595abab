#pragma once

// The undo history of one editor. Each closed transaction that changed
// something stores a JSON snapshot of the whole state (undo-snapshot options:
// everything but the editor size, so undo never resizes the editor) under the
// transaction's name; undo and redo load an earlier or later snapshot back.
// The history starts with the entry "Init", the state when the editor opened,
// and keeps at most a fixed number of steps: past that the oldest entries are
// dropped, so hours of editing cannot grow memory without limit.
//
// Threads: message thread only. The manager has no lock of its own.

#include "foundation/events/Broadcaster.h"
#include "foundation/serializing/SnapshotObjects.h"
#include "foundation/undo/UndoInterface.h"

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace TQ::Presets
{
class Base;
}

namespace TQ::Undo
{
class Manager : public Interface
{
public:
    static constexpr int defaultMaxSteps = 100;

    // A snapshot refers to the large unchanging parts of the state (a
    // user's sample) through its objects, which share them with the live
    // state and the other entries, instead of holding their bytes.
    struct Entry
    {
        juce::String name;
        nlohmann::json snapshot;
        SnapshotObjects objects;
    };

    // Takes the first snapshot ("Init"). The state is not owned and outlives
    // the manager. maxSteps (at least 1) bounds the undo steps kept: the
    // history holds at most maxSteps + 1 entries.
    explicit Manager(Presets::Base& state, int maxSteps = defaultMaxSteps);
    ~Manager() override;

    void beginTransaction() override;
    void markChanged() override;
    void endTransaction(const juce::String& name) override;
    void undo() override;
    void redo() override;
    Parameters::Parameter* createUndoParam() override;
    Parameters::Parameter* createRedoParam() override;
    bool canUndo() const override;
    bool canRedo() const override;

    int getIndex() const { return index; }
    int getDepth() const { return depth; }
    bool hasChanges() const { return changed; }
    const std::vector<Entry>& getHistory() const { return history; }

    // Triggered after every change of the history or the current position.
    Events::Broadcaster broadcaster;

private:
    void load(int entry);
    Entry snapshot(const juce::String& name);

    Presets::Base& state;
    int maxEntries;
    int index = 0;
    int depth = 0;
    bool changed = false;
    std::vector<Entry> history;
};
} // namespace TQ::Undo
