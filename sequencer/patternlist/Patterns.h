#pragma once

// The pattern list of the sequencer state: the patterns in play order (at
// most 27), the live slots whose selection it keeps in step when patterns are
// inserted, and the broadcaster the views and the re-render follow.
//
// Message thread only; the one write the audio thread sees is the request in
// insertPattern, an atomic exchange on the live slots.

#include "foundation/containers/OwnedVector.h"
#include "foundation/events/Broadcaster.h"
#include "sequencer/Limits.h"
#include "sequencer/lanes/LoopFitter.h"
#include "sequencer/playback/LiveSlots.h"

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace TQ::Audio::Plugins::Tambrix
{
class Patterns : public Events::HasBroadcaster
{
public:
    static constexpr int maxPatterns = Sequencer::Limits::maxPatterns;

    explicit Patterns(Sequencer::LiveSlots* liveSlots = nullptr) : live(liveSlots) {}

    // A new pattern with three lanes at index (clamped), named by the count
    // ("A" … "Z", then "["); keeps the playing pattern playing by asking for
    // the slot it moved to; notifies. Nothing at 27 patterns.
    void insertPattern(int index);

    // The child "Patterns" (one element per pattern, with its name; at most
    // 27 load). Loading other than the full state sets the live selection
    // back to the first pattern; loading then notifies.
    void reflect(Reflector& r);

    int size() const { return int(patterns.size()); }

    // The process-wide pattern clipboard: the last pattern copied (its
    // "name" and content, file options); null in every new process.
    static nlohmann::json& getClipboard();
    // Replaces the clipboard by pattern index; nothing for an index outside
    // the list.
    static void copyToClipboard(Patterns& patterns, int index);

    Sequencer::LiveSlots* live = nullptr;
    OwnedVector<Sequencer::Modifiers::LoopFitter> patterns;
    // Writes pattern i as a MIDI file with the name; false when there is no
    // such pattern or writing failed. Set by the sequencer state.
    std::function<bool(int, juce::String, juce::OutputStream&)> createMidiFile =
        [](int, juce::String, juce::OutputStream&) { return false; };
};
} // namespace TQ::Audio::Plugins::Tambrix
