#pragma once

// The undo transaction of one gesture, closed exactly once: by the release,
// or by the view's destructor when the view goes mid-gesture. It remembers
// the history it opened on, since a view being deleted may already have
// lost the parents through which it found it; a history that has gone in
// the meantime is left alone.
//
// Threads: message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::Undo
{
class Interface;
}

namespace TQ::GUI::Sequencer
{
class OpenTransaction
{
public:
    OpenTransaction() = default;
    ~OpenTransaction();

    // Opens a transaction on the history above the component, unless one is
    // open already.
    void open(const juce::Component& component);
    // Closes it under the name; nothing when none is open.
    void close(const juce::String& name);

    bool isOpen() const { return opened; }

    OpenTransaction(const OpenTransaction&) = delete;
    OpenTransaction& operator=(const OpenTransaction&) = delete;

private:
    // The history's component, or null for the do-nothing interface.
    juce::Component::SafePointer<juce::Component> holder;
    Undo::Interface* history = nullptr;
    bool opened = false;
};
} // namespace TQ::GUI::Sequencer
