/*
 * Moves messages between MIDI buffers by working on their stored bytes, with addEvent as the
 * fallback where a message may need its place searched for. Each message is a 6-byte header and
 * its payload, so a walk advances by storedSize. copyBuffer and takeEvents reach addRange through
 * addAll, which starts at sample 0, so messages before that are not carried over. The direct
 * appends are right only while the destination stays in time order.
 */
#include "sequencer/midi/MidiBuffers.h"

#include <algorithm>
#include <cstring>

namespace TQ::Audio::Midi
{
namespace
{
// A stored message: its sample, its size, then its bytes.
constexpr std::size_t headerBytes = sizeof(std::int32_t) + sizeof(std::uint16_t);

std::int32_t sampleAt(const std::uint8_t* d)
{
    std::int32_t s;
    // Messages are packed without padding, so the number may be unaligned and is copied out
    // bytewise.
    std::memcpy(&s, d, sizeof(s));
    return s;
}

std::size_t storedSize(const std::uint8_t* d)
{
    std::uint16_t n;
    std::memcpy(&n, d + sizeof(std::int32_t), sizeof(n));
    return headerBytes + n;
}
} // namespace

void addRange(juce::MidiBuffer& destination, const juce::MidiBuffer& source, int start, std::int64_t end, int shift)
{
    // The messages lie in time order: the range is one run of bytes.
    const auto* from = source.data.begin();
    const auto* const last = source.data.end();
    while (from < last && sampleAt(from) < start)
        from += storedSize(from);
    const auto* to = from;
    while (to < last && sampleAt(to) < end)
        to += storedSize(to);
    if (from == to)
        return;

    // A stored message's size is what addEvent would take of it again.
    if (destination.isEmpty() || destination.getLastEventTime() <= sampleAt(from) + shift)
    {
        // An index rather than a pointer, because addArray may move the storage. Equal times may
        // be appended as well, since addEvent also places a message after those at the same
        // sample.
        const int at = destination.data.size();
        destination.data.addArray(from, (int) (to - from));
        if (shift != 0)
            for (auto* d = destination.data.begin() + at; d < destination.data.end(); d += storedSize(d))
            {
                const std::int32_t moved = sampleAt(d) + shift;
                std::memcpy(d, &moved, sizeof(moved));
            }
        return;
    }
    for (const auto* d = from; d < to; d += storedSize(d))
        destination.addEvent(d + headerBytes, (int) (storedSize(d) - headerBytes), sampleAt(d) + shift);
}

void appendEvent(juce::MidiBuffer& destination, const std::uint8_t* data, int maxBytes, int sample)
{
    const std::uint8_t status = maxBytes > 0 ? data[0] : 0;
    if (status < 0x80 || status >= 0xF0)
    {
        destination.addEvent(data, maxBytes, sample);
        return;
    }
    // The size addEvent stores for a channel message.
    const int n = std::min(maxBytes, juce::MidiMessage::getMessageLengthFromFirstByte(status));
    // Three bytes are enough for any channel message: a note-on offered with 5 bytes keeps 3, a
    // program change keeps 2.
    std::uint8_t stored[headerBytes + 3];
    const std::int32_t at = sample;
    const auto size = (std::uint16_t) n;
    std::memcpy(stored, &at, sizeof(at));
    std::memcpy(stored + sizeof(at), &size, sizeof(size));
    std::memcpy(stored + headerBytes, data, (std::size_t) n);
    destination.data.addArray(static_cast<const std::uint8_t*>(stored), (int) headerBytes + n);
}

void copyBuffer(juce::MidiBuffer& destination, const juce::MidiBuffer& source)
{
    // Emptying it first also sends addRange down its append path.
    destination.clear();
    addAll(destination, source, 0);
}

void takeEvents(juce::MidiBuffer& destination, juce::MidiBuffer& source, int offset)
{
    // The swap leaves source empty, while addAll leaves its messages there, so the caller must not
    // count on either.
    if (offset == 0 && destination.isEmpty() && (source.isEmpty() || source.getFirstEventTime() >= 0))
        destination.swapWith(source);
    else
        addAll(destination, source, offset);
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
        // With 8 bytes in all, a header announcing 3 ends the walk here, as 6 + 3 exceeds 8.
        if (at + size > numBytes)
            return;
        destination.addEvent(data + at, (int) size, sample + offset);
        at += size;
    }
}
} // namespace TQ::Audio::Midi
