#include "sequencer/midi/MidiBuffers.h"

#include <cstring>

namespace TQ::Audio::Midi
{
void copyBuffer(juce::MidiBuffer& destination, const juce::MidiBuffer& source)
{
    destination.clear();
    destination.addEvents(source, 0, -1, 0);
}

void takeEvents(juce::MidiBuffer& destination, juce::MidiBuffer& source, int offset)
{
    if (offset == 0 && destination.isEmpty() && (source.isEmpty() || source.getFirstEventTime() >= 0))
        destination.swapWith(source);
    else
        destination.addEvents(source, 0, -1, offset);
}

void addEventsWithOffset(juce::MidiBuffer& destination, const std::uint8_t* data, std::size_t numBytes, int offset)
{
    constexpr std::size_t header = sizeof(std::int32_t) + sizeof(std::uint16_t);
    std::size_t at = 0;
    while (data != nullptr && at + header <= numBytes)
    {
        std::int32_t sample;
        std::uint16_t size;
        std::memcpy(&sample, data + at, sizeof(sample));
        std::memcpy(&size, data + at + sizeof(sample), sizeof(size));
        at += header;
        if (at + size > numBytes)
            return;
        destination.addEvent(data + at, (int) size, sample + offset);
        at += size;
    }
}
} // namespace TQ::Audio::Midi
