#pragma once

// Moves every channel message of a block to the MIDI channel the user chose
// (0 = leave them alone); used on the instrument's MIDI output and by the
// MIDI-file export. When the chosen channel changes, the previous channel
// gets an All Notes Off, so that nothing keeps sounding there.
//
// Threads: one thread per object (the processor's on the audio thread, the
// export's own). process() allocates nothing: the scratch buffer is
// reserved and its result is copied back into the block's own storage.

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

namespace TQ::Midi
{
class ChannelRemap
{
public:
    ChannelRemap();

    // Channel 1…16 moves the messages there and drops system-exclusive
    // messages; 0 leaves the block as it is. Values outside 0…16 are taken
    // as the nearest end.
    void process(juce::MidiBuffer& block, int channel);

    int getLastChannel() const { return lastChannel; }

private:
    // Moves the block's messages where it holds channel messages only; false
    // (the block untouched) otherwise.
    static bool moveInPlace(juce::MidiBuffer& block, int channel);

    juce::MidiBuffer scratch;
    std::int32_t lastChannel = 0;
};
} // namespace TQ::Midi
