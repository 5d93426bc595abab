/*
 * Inserts patterns and loads or saves the list, settling the live slots before the broadcaster
 * tells listeners about a change.
 */
#include "sequencer/patternlist/Patterns.h"

#include "sequencer/nodes/NodeLists.h"

#include <algorithm>

namespace TQ::Audio::Plugins::Tambrix
{
void Patterns::insertPattern(int index)
{
    if (size() >= maxPatterns)
        return;
    const auto at = std::clamp(index, 0, size());
    auto slot = patterns.insert(patterns.begin() + at, nullptr);
    auto* pattern = Sequencer::Modifiers::makeLoopFitter(*slot);

    if (live != nullptr)
    {
        const auto current = live->current.load();
        const auto b = live->multiSeq ? live->multiSeqCurrent : current;
        // Patterns at or after the insertion point move up by one: with slot 2 playing and an
        // insert at 1, slot 3 is requested. size() already counts the new pattern, so a first
        // pattern requests nothing.
        if (b >= at && size() > 1 && current != b + 1)
            live->requested.exchange(b + 1);
    }

    pattern->name = juce::String::charToString(juce::juce_wchar(65 + size() - 1));
    for (int lane = 0; lane < 3; ++lane)
        pattern->container.insertLane(lane);
    broadcaster.trigger();
}

void Patterns::reflect(Reflector& r)
{
    Sequencer::Modifiers::reflectNodeList(r, "Patterns", "Pattern", patterns, maxPatterns,
                                          [] { return std::make_unique<Sequencer::Modifiers::LoopFitter>(); });
    if (!r.isLoading())
        return;
    // Slot numbers refer to positions in the old list, so pending switches are dropped with -1 and
    // play returns to slot 0. A load in mode 1 keeps them.
    if (r.getOptions().mode != 1 && live != nullptr)
    {
        live->current.exchange(0);
        live->queued.exchange(-1);
        live->requested.exchange(-1);
    }
    broadcaster.trigger();
}
} // namespace TQ::Audio::Plugins::Tambrix
