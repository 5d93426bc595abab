/*
 * Sorts a block's notes into those that play pads and the rest, keeping their sample positions.
 */
#include "instrument/processor/BlockMidi.h"

#include "sequencer/midi/MidiBuffers.h"

#include <algorithm>

namespace TQ::Audio::Plugins::Tambrix::BlockMidi
{
void split(const juce::MidiBuffer& input, const PadNotes& pads, juce::MidiBuffer& padNotes, juce::MidiBuffer& hostNotes)
{
    for (const auto meta : input)
    {
        const auto* data = meta.data;
        // The mask ignores the channel and the on/off bit: 0x93 gives 0x80 and passes, 0xB0 gives
        // 0xA0 and is dropped.
        if (meta.numBytes < 3 || (data[0] & 0xE0) != 0x80)
            continue;
        const int note = data[1];
        const bool forPad = std::find(pads.begin(), pads.end(), note) != pads.end();
        (forPad ? padNotes : hostNotes).addEvent(data, meta.numBytes, meta.samplePosition);
    }
}

void addRange(juce::MidiBuffer& destination, const juce::MidiBuffer& source, int start, int end, int shift)
{
    Audio::Midi::addRange(destination, source, start, end, shift);
}
} // namespace TQ::Audio::Plugins::Tambrix::BlockMidi
