#pragma once

// Undo and redo work on transactions: an edit calls beginTransaction, changes
// the model, calls markChanged when something really changed, and closes with
// endTransaction and a short action name ("Add Bar"). Transactions nest; only
// the outermost close can record a step. Edits talk to the nearest
// Undo::Interface of their component tree; where there is no history they get
// the base class itself, whose every operation does nothing.
//
// The history (Undo::Manager) keeps whole-state snapshots; it lives with the
// plug-in framework because it saves the preset state and offers its undo and
// redo buttons as parameters.
//
// Threads: message thread only.

#include <juce_core/juce_core.h>

namespace TQ::Parameters
{
class Parameter;
}

namespace TQ::Undo
{
class Interface
{
public:
    virtual ~Interface() = default;

    virtual void beginTransaction() {}
    virtual void markChanged() {}
    virtual void endTransaction(const juce::String& name) {}
    virtual void undo() {}
    virtual void redo() {}

    // New parameters whose value tells whether undo (redo) is possible and
    // whose setting performs one. The caller owns the result (wrap it in a
    // std::unique_ptr at once) and keeps it no longer than this interface.
    // Null here.
    virtual Parameters::Parameter* createUndoParam() { return nullptr; }
    virtual Parameters::Parameter* createRedoParam() { return nullptr; }

    virtual bool canUndo() const { return false; }
    virtual bool canRedo() const { return false; }
};

// The interface that records nothing, shared by everyone who has no history.
Interface& getDoNothingInterface();

// Components that carry an undo interface for the components inside them.
class Holder
{
public:
    virtual ~Holder() = default;
    virtual Interface* getUndoInterface() = 0;
};

// A holder whose edits are not recorded (panels whose changes must not become
// undo steps).
class DummyHolder : public Holder
{
public:
    Interface* getUndoInterface() override { return &doNothing; }

private:
    Interface doNothing;
};

// One transaction around a scope: begins on construction and ends with the
// name when the scope closes. markChanged is left to the code inside.
class ScopedTransaction
{
public:
    ScopedTransaction(Interface& undoInterface, const juce::String& actionName) : undo(undoInterface), name(actionName)
    {
        undo.beginTransaction();
    }
    ~ScopedTransaction() { undo.endTransaction(name); }

    ScopedTransaction(const ScopedTransaction&) = delete;
    ScopedTransaction& operator=(const ScopedTransaction&) = delete;

private:
    Interface& undo;
    juce::String name;
};
} // namespace TQ::Undo
