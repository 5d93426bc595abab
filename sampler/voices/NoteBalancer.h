#pragma once

// Makes the note stream that reaches the sampler (and the MIDI output)
// balanced: every note-off belongs to a note that sounds, and a note that
// starts again while it sounds is first switched off. The table of held notes
// lives across blocks.
//
// The processor balances every block before the sampler plays it; the
// balanced stream is also the instrument's MIDI output.
//
// Threads: the audio thread only; no allocation while the block fits the
// reserved room.

#include "plugin/midi/MidiReserve.h"
#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace TQ::Audio::DrumSampler
{
class NoteBalancer
{
public:
    static constexpr int reservedBytes = TQ::Midi::blockReserveBytes;

    NoteBalancer();

    // Rewrites block in place (by swapping with the balancer's own buffer,
    // which must be as well reserved as block).
    void process(juce::MidiBuffer& block);

    bool isHeld(int channel, int note) const noexcept { return held[(size_t) (channel - 1)][(size_t) note]; }

private:
    std::array<std::array<bool, 128>, 16> held{};
    juce::MidiBuffer balanced;
};
} // namespace TQ::Audio::DrumSampler
