/*
 * Keeps whole-state snapshots in a vector, with index marking the current one. A markChanged call
 * makes the next outermost endTransaction append an entry, while undo and redo move index and load
 * the entry it then points at.
 */
#include "plugin/undo/UndoManager.h"

#include "plugin/presets/PresetBase.h"
#include "plugin/undo/UndoParams.h"

#include <algorithm>

namespace TQ::Undo
{
Manager::Manager(Presets::Base& s, int maxSteps) : state(s), maxEntries(std::max(1, maxSteps) + 1)
{
    history.push_back(snapshot("Init"));
}

Manager::Entry Manager::snapshot(const juce::String& name)
{
    Entry entry{name, {}, {}};
    entry.snapshot = state.toJson(ReflectorOptions::undoSnapshot(&entry.objects));
    return entry;
}

Manager::~Manager() = default;

void Manager::beginTransaction()
{
    ++depth;
}

void Manager::markChanged()
{
    changed = true;
}

void Manager::endTransaction(const juce::String& name)
{
    const int d = depth;
    depth = d - 1;
    if (d > 1)
        return;
    // An end without a matching begin would otherwise leave the depth below 0.
    depth = 0;

    if (!changed)
        return;

    // Entries past index are the redo steps, which a new change discards.
    history.erase(history.begin() + index + 1, history.end());
    history.push_back(snapshot(name));
    // With maxSteps 100 the limit is 101 entries, so a 102nd drops the oldest.
    if ((int) history.size() > maxEntries)
        history.erase(history.begin(), history.begin() + ((int) history.size() - maxEntries));
    index = (int) history.size() - 1;
    broadcaster.trigger();
    changed = false;
}

void Manager::undo()
{
    if (!canUndo())
        return;
    // index moves before the load, so the broadcaster's listeners already see the new position.
    load(--index);
}

void Manager::redo()
{
    if (!canRedo())
        return;
    load(++index);
}

void Manager::load(int entry)
{
    auto& e = history[(size_t) entry];
    state.loadFromJson(e.snapshot, ReflectorOptions::undoSnapshot(&e.objects));
    broadcaster.trigger();
}

Parameters::Parameter* Manager::createUndoParam()
{
    return new UndoParam(*this);
}

Parameters::Parameter* Manager::createRedoParam()
{
    return new RedoParam(*this);
}

bool Manager::canUndo() const
{
    return index > 0;
}

bool Manager::canRedo() const
{
    return index < (int) history.size() - 1;
}
} // namespace TQ::Undo
