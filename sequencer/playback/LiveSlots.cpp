/*
 * Makes the shared record of live switching, offers the edited slot as a parameter, and saves or
 * loads the switch and the grid. Loading takes the switch from several stored types and brings the
 * grid into range before publishing it. The slot numbers are not saved.
 */
#include "sequencer/playback/LiveSlots.h"

#include "plugin/parameters/Kinds.h"

#include "foundation/events/GarbageCollector.h"
#include "foundation/files/DevFolder.h"

#include <algorithm>
#include <cmath>

namespace TQ::Sequencer
{
std::shared_ptr<LiveSlots> LiveSlots::create()
{
    auto live = std::make_shared<LiveSlots>();
    live->multiSeq = DevFolder::getFlag("MultiSeq.txt");
    // Without a collector the caller's pointer is the only owner.
    if (auto* collector = Events::GarbageCollector::getInstance())
        collector->add(live);
    return live;
}

double LiveSlots::clampQuantize(double beats)
{
    // The finite test comes first because clamp would let NaN through and turn infinity into an
    // end of the range. 0 gives 0.125 and 16 gives 4.0.
    return std::isfinite(beats) ? std::clamp(beats, minQuantize, maxQuantize) : defaultQuantize;
}

Parameters::Connector LiveSlots::createCurrentParam()
{
    // Both functions capture this, so they must not be called after the record is gone.
    return Parameters::Connector(
        new Parameters::IntFunc([this] { return multiSeq ? (int) multiSeqCurrent : (int) current.load(); },
                                [this](int v)
                                {
                                    if (multiSeq)
                                        multiSeqCurrent = v;
                                }));
}

void LiveSlots::reflect(Reflector& r)
{
    // The sequencer's switch is a setting: undo snapshots leave it out.
    const bool withSwitch = r.getOptions().carriesSettings();
    if (r.isLoading())
    {
        const auto stored = withSwitch ? r.read("enable") : ReflectorValue();
        using Kind = ReflectorValue::Kind;
        switch (stored.getKind())
        {
        case Kind::Bool:
            enable.exchange(stored.getBool() ? 1 : 0);
            break;
        case Kind::Int:
            enable.exchange(stored.getInt() > 0 ? 1 : 0);
            break;
        case Kind::Double:
            enable.exchange(stored.getDouble() > 0.0 ? 1 : 0);
            break;
        case Kind::String:
            // Text counts by its leading integer: "1" is on, while "true" reads as 0 and is off.
            enable.exchange(stored.toString().getIntValue() > 0 ? 1 : 0);
            break;
        case Kind::None:
            break;
        }

        // Starting from the current grid lets a missing key leave it unchanged. The local copy
        // also keeps an unclamped value from ever reaching the atomic.
        double q = quantize.load();
        r.addProperty("quantize", q);
        quantize.exchange(clampQuantize(q));
        return;
    }
    bool on = enable.load() != 0;
    if (withSwitch)
        r.addProperty("enable", on);
    double q = quantize.load();
    r.addProperty("quantize", q);
}
} // namespace TQ::Sequencer
