#include "sequencer/playback/LiveSlots.h"

#include "foundation/events/GarbageCollector.h"
#include "foundation/files/DevFolder.h"

namespace TQ::Sequencer
{
std::shared_ptr<LiveSlots> LiveSlots::create()
{
    auto slots = std::make_shared<LiveSlots>();
    slots->multiSeq = DevFolder::getFlag("MultiSeq.txt");
    if (auto* collector = Events::GarbageCollector::getInstance())
        collector->add(slots);
    return slots;
}
} // namespace TQ::Sequencer
