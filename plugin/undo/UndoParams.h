#pragma once

// The undo and redo buttons are ordinary parameter-bound toggles: the value
// says whether a step is possible, and any set performs one (every setter of
// the interface ends in setValueNotifyingHost).

#include "plugin/parameters/Parameter.h"
#include "plugin/undo/UndoManager.h"

namespace TQ::Undo
{
class UndoParam : public Parameters::Parameter
{
public:
    explicit UndoParam(Manager& m) : manager(&m) {}

    float getValue() const override { return manager->canUndo() ? 1.0f : 0.0f; }
    void setValueNotifyingHost(float) override { manager->undo(); }

private:
    Manager* manager;
};

class RedoParam : public Parameters::Parameter
{
public:
    explicit RedoParam(Manager& m) : manager(&m) {}

    float getValue() const override { return manager->canRedo() ? 1.0f : 0.0f; }
    void setValueNotifyingHost(float) override { manager->redo(); }

private:
    Manager* manager;
};
} // namespace TQ::Undo
