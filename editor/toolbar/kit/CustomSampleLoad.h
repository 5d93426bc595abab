#pragma once

// Loading a user's audio file into a drum pad without holding up the editor:
// the file is decoded on the shared pool and installed on the message thread,
// then recorded as one undo step "Load Custom Sample". A drop on a pad and the
// sound editor's load button both start their loads here.
//
// - The newest request for a pad wins: an older one still decoding is
//   dropped when it finishes.
// - The view that asked (the pad, the load button) may be gone when the
//   decode ends: the pad still gets its sound, the step goes to the history
//   while that history's holder lives, and no view is touched.
// - A file that cannot be used changes nothing and, while the view lives,
//   shows the sampler's reason in the toolkit's "Warning" box.
//
// Threads: start and results on the message thread; only the decode runs on
// the pool, and it touches no pad.

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::Audio::DrumSampler
{
class Pad;
class Pads;
} // namespace TQ::Audio::DrumSampler

namespace TQ::GUI::Plugins::Tambrix::CustomSample
{
// Starts loading the file into the pad. The view finds the undo history and
// update container, as an edit on it would.
void load(juce::Component& view, Audio::DrumSampler::Pad& pad, const juce::File& file);

// The same for the kit's pad at the index; false, starting nothing, for an
// index outside the kit.
bool load(juce::Component& view, Audio::DrumSampler::Pads& pads, int padIndex, const juce::File& file);

// Whether a load for the pad (known by address only: it may be gone) has
// been started and has not finished.
bool isLoading(const Audio::DrumSampler::Pad* pad);
} // namespace TQ::GUI::Plugins::Tambrix::CustomSample
