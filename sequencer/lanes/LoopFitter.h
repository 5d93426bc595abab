#pragma once

#include "sequencer/lanes/EventsContainer.h"

#include <memory>

namespace TQ::Sequencer::Modifiers
{
// One pattern of the pattern list: its events container, marked as a whole
// for the play-head display.
class LoopFitter : public Cloneable<Base, LoopFitter>
{
public:
    static constexpr const char* typeName = "LoopFitter";

    LoopFitter() { PlayHead::create(playHead); }
    // Copies the name and the container and shares the play head.
    LoopFitter(const LoopFitter& other) = default;
    LoopFitter& operator=(const LoopFitter&) = delete;

    // The container, one marker over the pattern's bars, all sorted.
    void render(RenderResult& out) const override;

    // The child "Events": the container with its name.
    void reflect(Reflector& r) override
    {
        r.addChildWith("Events", [this](Reflector& c) { container.reflectNamed(c); });
    }

    double getLength() const { return container.time.getLength(); }

    EventsContainer container;
    std::shared_ptr<PlayHead> playHead;
};

// Puts a new default pattern into the slot, deleting what it held; returns it.
LoopFitter* makeLoopFitter(OwningPointer<LoopFitter>& slot);
} // namespace TQ::Sequencer::Modifiers
