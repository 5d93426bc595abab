/*
 * Renders a pattern with its play-head marker and puts new patterns into a caller's slot.
 */
#include "sequencer/lanes/LoopFitter.h"

namespace TQ::Sequencer::Modifiers
{
void LoopFitter::render(RenderResult& out) const
{
    container.render(out);
    out.markers.push_back({0.0, container.time.getLength(), playHead, true, nullptr});
    // The marker is pushed last yet starts at 0.
    out.sort();
}

LoopFitter* makeLoopFitter(OwningPointer<LoopFitter>& slot)
{
    slot = std::make_unique<LoopFitter>();
    return slot.get();
}
} // namespace TQ::Sequencer::Modifiers
