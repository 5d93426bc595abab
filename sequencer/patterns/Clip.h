#pragma once

// A clip cuts a window out of one child node and moves it to time 0; a timed
// clip places a clip at a span of a longer timeline. The clip's child is where
// a node is saved by its type name.

#include "sequencer/nodes/Base.h"

namespace TQ::Sequencer::Modifiers
{
// The owned child of a clip as it is saved: under the type name of its
// class, one of "StepPulseSequencer", "LoopFitter", "TimedSteps", "Pattern"
// and "NoteList". Loading a known type name replaces the child with a new
// node of that kind (of several, the last in that order wins); a child of any
// other kind is saved as nothing and is kept when loading finds no known name.
struct Holder
{
    OwningPointer<Base>& node;

    void reflect(Reflector& r);
};

class Clip : public Cloneable<Base, Clip>
{
public:
    static constexpr const char* typeName = "Clip";

    Clip() = default;
    explicit Clip(OwningPointer<Base> child, Ranges::Span<double> window = {});
    // Name, enabled flag and window, and a clone of the child.
    Clip(const Clip& other);
    Clip& operator=(const Clip& other);

    // The child, clipped to the window and moved to time 0; the window's
    // length when it has one. A disabled clip adds nothing.
    void render(RenderResult& out) const override;

    // "Mod" (the child by type name), then "Time" (the window). The enabled
    // flag is not saved.
    void reflect(Reflector& r) override;

    // Replaces the child; a null child becomes an Empty.
    void setMod(OwningPointer<Base> child);

    bool enabled = true;
    OwningPointer<Base> mod = std::make_unique<Empty>(); // never null
    Ranges::Span<double> time;                           // length ≤ 0: the whole child
};

class TimedClip : public Cloneable<Base, TimedClip>
{
public:
    static constexpr const char* typeName = "TimedClip";

    TimedClip() = default;
    // A copy of the clip, placed at the span, or at {0, the clip's window
    // length} when the span has no length.
    TimedClip(const Clip& source, Ranges::Span<double> span);

    // The clip cut to this span's length and moved to its start, appended to
    // out; out's start and length stay.
    void render(RenderResult& out) const override;

    // "Time", then "Clip" (with its name).
    void reflect(Reflector& r) override;

    Clip clip;
    Ranges::Span<double> time;
};
} // namespace TQ::Sequencer::Modifiers
