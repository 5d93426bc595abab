#pragma once

// The pattern list rendered for playback. The message thread renders every
// pattern into a slot (or, in multi-sequence mode, all patterns chained into
// one): a cached render result with swing applied, the loop length at which
// the note player wraps it, and whether it plays and loops. The processor
// copies the whole set into its snapshot ring; the audio thread reads only
// the caches, flags and lengths of its copy.
//
// Threads: building, rendering and reflecting run on the message thread;
// the slot list is not locked, because the audio thread only ever sees
// copies. The LiveSlots record is shared by every copy (see LiveSlots.h).

#include "sequencer/lanes/LoopFitter.h"
#include "sequencer/nodes/RenderResult.h"
#include "sequencer/patterns/Clip.h"
#include "sequencer/playback/LiveSlots.h"
#include "sequencer/playback/PlaybackContext.h"
#include "sequencer/playback/SwingWarp.h"

#include "foundation/containers/OwnedVector.h"

#include <memory>
#include <vector>

namespace TQ::Sequencer
{
struct PlaybackSlot
{
    // The last render, swing applied. The audio thread reads only this,
    // playing, looping and length.
    Modifiers::RenderResult cache;
    // Passes its child's render through unchanged (a window of length 0);
    // the child is a reference to the pattern it plays.
    Modifiers::Clip clip;
    bool playing = true;
    bool looping = true;
    // The loop length in beats: the render's length before swing.
    double length = 4.0;

    // Renders the clip into the cache and bends every event and marker by
    // the swing; a slot that does not play empties its cache's lists and
    // keeps its length.
    void renderWithSwing(const SwingWarp& swing);

    // "Clip" (its name and fields), "playing", "looping". The cache and the
    // length are not stored: the rebuild after loading recomputes them.
    void reflect(Reflector& r);

    SlotView view() const { return {&cache, playing, looping, length}; }
};

class PlaybackSlots
{
public:
    using Slot = PlaybackSlot;

    // With a new LiveSlots from LiveSlots::create().
    PlaybackSlots();
    explicit PlaybackSlots(std::shared_ptr<LiveSlots> liveToShare);

    // Deep copies of the slots (clips' children cloned); the LiveSlots shared.
    PlaybackSlots(const PlaybackSlots&) = default;
    PlaybackSlots& operator=(const PlaybackSlots&) = default;

    // One slot per pattern, each referring to its pattern (the slots refer
    // to the patterns, which must outlive them), or one slot chaining all of
    // them in multi-sequence mode; then every slot rendered with the swing.
    // The caller announces the new slots (the sequencer state's broadcaster).
    void rebuild(const OwnedVector<Modifiers::LoopFitter>& patterns, const SwingWarp& swing);

    // The child "Slots" (one "Slot" per slot; a load resizes the list to the
    // stored count, at most one slot per possible pattern) and the child
    // "Live". Only in the plug-in state's mode (1); presets carry no slots.
    void reflect(Reflector& r);

    int size() const { return (int) slots.size(); }

    std::vector<Slot> slots;
    std::shared_ptr<LiveSlots> live;
};
} // namespace TQ::Sequencer
