#include "instrument/processor/BlockMidi.h"

#include <algorithm>

namespace TQ::Audio::Plugins::Tambrix::BlockMidi
{
void split(const juce::MidiBuffer& input, const PadNotes& pads, juce::MidiBuffer& padNotes, juce::MidiBuffer& hostNotes)
{
    for (const auto meta : input)
    {
        const auto* data = meta.data;
        if (meta.numBytes < 3 || (data[0] & 0xE0) != 0x80)
            continue;
        const int note = data[1];
        const bool forPad = std::find(pads.begin(), pads.end(), note) != pads.end();
        (forPad ? padNotes : hostNotes).addEvent(data, meta.numBytes, meta.samplePosition);
    }
}

void addRange(juce::MidiBuffer& destination, const juce::MidiBuffer& source, int start, int end, int shift)
{
    for (auto it = source.findNextSamplePosition(start); it != source.cend(); ++it)
    {
        const auto meta = *it;
        if (meta.samplePosition >= end)
            break;
        destination.addEvent(meta.data, meta.numBytes, meta.samplePosition + shift);
    }
}
} // namespace TQ::Audio::Plugins::Tambrix::BlockMidi
