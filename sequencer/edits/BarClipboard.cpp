/*
 * Turns the copied bar and beats from JSON back into objects, and beats into JSON. Loading and
 * saving beats use the same element name, limit and factory, so the two must change together.
 */
#include "sequencer/edits/BarClipboard.h"

#include "foundation/json/Json.h"
#include "foundation/singletons/Singleton.h"
#include "sequencer/Limits.h"
#include "sequencer/nodes/NodeLists.h"

namespace TQ::Sequencer::Modifiers
{
BarClipboard* BarClipboard::getInstance()
{
    static Singleton::Holder<BarClipboard> holder;
    return holder.get();
}

std::optional<Bar> BarClipboard::getBar() const
{
    // Before the first copy the JSON is null rather than an object.
    if (!bar.is_object())
        return std::nullopt;
    Bar result;
    Json::load(result, bar);
    return result;
}

Pulses BarClipboard::getBeats(int lane) const
{
    Pulses beats;
    if (lane < 0 || lane >= int(lanes.size()))
        return beats;
    // Every call builds new beats from the JSON, so the results of two calls share no nodes.
    Json::Loader loader({}, &lanes[std::size_t(lane)]);
    reflectNodeElements(loader, "Step", beats, Limits::maxBeatsPerLane,
                        [] { return std::make_unique<StepPulseSequencer>(); });
    return beats;
}

nlohmann::json BarClipboard::saveBeats(Pulses& beats)
{
    Json::Saver saver({}, {});
    reflectNodeElements(saver, "Step", beats, Limits::maxBeatsPerLane,
                        [] { return std::make_unique<StepPulseSequencer>(); });
    return saver.getResult();
}
} // namespace TQ::Sequencer::Modifiers
