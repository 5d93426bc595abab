/*
 * Makes a play head owned jointly by the caller's holder and, when one exists, the garbage
 * collector.
 */
#include "sequencer/time/PlayHead.h"

#include "foundation/events/GarbageCollector.h"

namespace TQ::Sequencer
{
void PlayHead::create(std::shared_ptr<PlayHead>& holder)
{
    holder = std::make_shared<PlayHead>();
    if (auto* collector = Events::GarbageCollector::getInstance())
        collector->add(holder);
}
} // namespace TQ::Sequencer
