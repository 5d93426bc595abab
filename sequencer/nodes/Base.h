#pragma once

// The sequencer node interface. A pattern is a tree of nodes; every node can
// copy itself, render itself into a flat render result, and save or load its
// content through the reflector. A node owns its children (always copied
// deeply, except the target of a ModRef); its broadcaster fires when those
// who show it must refresh after its content changed.
//
// Nodes are made, edited and rendered on the message thread only.

#include "foundation/events/Broadcaster.h"
#include "foundation/serializing/Reflector.h"
#include "sequencer/nodes/Cloneable.h"
#include "sequencer/nodes/RenderResult.h"

#include <juce_core/juce_core.h>

namespace TQ::Sequencer::Modifiers
{
class Base : public Events::HasBroadcaster, public CloneableInterface<Base>
{
public:
    Base() = default;
    // A copy has the name and a broadcaster of its own, with no listeners.
    Base(const Base& other) : name(other.name) {}
    Base& operator=(const Base& other)
    {
        name = other.name;
        return *this;
    }
    ~Base() override = default;

    // Adds the node's events and markers to out and sets its start and length.
    virtual void render(RenderResult& out) const = 0;

    // The node's content (not its name).
    virtual void reflect(Reflector& r) {}

    // "name", then the content: the form in which every node is saved as the
    // child of another.
    void reflectNamed(Reflector& r);

    juce::String name;
};

// A reference to a node that someone else owns and keeps alive for the
// reference's whole life. It renders, saves and loads the target in its place.
class ModRef : public Base
{
public:
    ModRef() = default;
    explicit ModRef(Base* targetToUse) : target(targetToUse) {}

    // A new reference to the same target, with an empty name.
    OwningPointer<Base> clone() const override { return std::make_unique<ModRef>(target); }
    void render(RenderResult& out) const override;
    void reflect(Reflector& r) override;

    Base* target = nullptr;
};

// Renders and saves nothing: the child of a new clip.
class Empty : public Cloneable<Base, Empty>
{
public:
    void render(RenderResult&) const override {}
};
} // namespace TQ::Sequencer::Modifiers
