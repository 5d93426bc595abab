#pragma once

// A parameter of any kind that counts the host gestures it is given and how
// many are still open, with a name and an undoable flag of the test's choice.

#include <juce_core/juce_core.h>

#include <utility>

namespace TQ::Test
{
template <class Base>
struct GestureCounting : Base
{
    template <class... Args>
    GestureCounting(juce::String name, bool canUndo, Args&&... args)
        : Base(std::forward<Args>(args)...), paramName(std::move(name)), undoable(canUndo)
    {
    }
    juce::String getName() const override { return paramName; }
    bool isUndoable() const override { return undoable; }
    void beginGesture() override
    {
        ++gestures;
        ++open;
    }
    void endGesture() override { --open; }

    juce::String paramName;
    bool undoable;
    int gestures = 0;
    int open = 0;
};
} // namespace TQ::Test
