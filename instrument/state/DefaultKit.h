#pragma once

// The kit every new instance plays before a preset or a saved state is
// loaded: 16 named pads on General-MIDI-like drum notes, each filled from
// the factory sample catalogue (entry n of a category, counted from the None
// entry at 0), the kick with its fixed body sample on its first layer.
//
// Threads: message thread (or the thread that builds the processor, before
// any audio runs).

#include "sampler/kit/SamplerState.h"

#include <array>

namespace TQ::Audio::Plugins::Tambrix
{
struct DefaultPad
{
    const char* name;
    int note;             // the mapped note that plays the pad (record 36 + index)
    const char* category; // of the first layer
    int entry;            // in that category's list, None being entry 0
};

inline constexpr int numDefaultPads = 16;
const std::array<DefaultPad, numDefaultPads>& getDefaultPads();

// Records 36 to 51 of the mapping back to the default pad notes.
void setDefaultPadNotes(Midi::NoteMapper::State& mapping);

// A pad init function: one layer, of the category, playing its entry (an
// entry beyond the category's last leaves the layer's sample as it is).
DrumSampler::Pad::InitFunc getPadInit(const juce::String& category, int entry);

// Two layers: the fixed kick body (category "BD-Body") and entry 1 of "BD-Hit".
void initKickPad(DrumSampler::Pad& pad);
// Two layers: entry 1 of "Snare-Body" and of "Snare-Hit".
void initSnarePad(DrumSampler::Pad& pad);

// Turns a sampler state's pads, mapping and pad notes into the default kit
// and publishes the pads: what the kit's constructor does once the sampler
// state exists.
void buildDefaultKit(DrumSampler::SamplerState& sampler);
} // namespace TQ::Audio::Plugins::Tambrix
