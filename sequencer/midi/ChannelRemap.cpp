#include "sequencer/midi/ChannelRemap.h"
#include "plugin/midi/MidiReserve.h"

#include "sequencer/midi/MidiBuffers.h"

#include <algorithm>
#include <cstring>

namespace TQ::Midi
{
ChannelRemap::ChannelRemap()
{
    scratch.ensureSize((size_t) blockReserveBytes);
}

bool ChannelRemap::moveInPlace(juce::MidiBuffer& block, int channel)
{
    // A stored message: its sample, its size, then its bytes. Where every
    // message is a channel message no longer than its status byte asks, the
    // copy below would keep each one, in its place and of its size, with only
    // the status byte's channel changed: that byte is changed where it lies.
    constexpr int header = (int) (sizeof(std::int32_t) + sizeof(std::uint16_t));
    auto* const begin = block.data.begin();
    auto* const end = block.data.end();
    const auto sizeAt = [](const std::uint8_t* d)
    {
        std::uint16_t n;
        std::memcpy(&n, d + sizeof(std::int32_t), sizeof(n));
        return (int) n;
    };
    for (auto* d = begin; d < end; d += header + sizeAt(d))
    {
        const int n = sizeAt(d);
        const std::uint8_t status = d[header];
        if (n < 1 || status < 0x80 || status >= 0xF0 || n > juce::MidiMessage::getMessageLengthFromFirstByte(status))
            return false;
    }
    for (auto* d = begin; d < end; d += header + sizeAt(d))
        d[header] = (std::uint8_t)((d[header] & 0xF0) | (channel - 1));
    return true;
}

void ChannelRemap::process(juce::MidiBuffer& block, int channel)
{
    // A stored 17 must not reach the status byte.
    channel = std::clamp(channel, 0, 16);

    if (channel > 0 && !moveInPlace(block, channel))
    {
        scratch.clear();
        for (const auto meta : block)
        {
            const std::uint8_t status = meta.numBytes > 0 ? meta.data[0] : 0;
            if (status == 0xF0)
                continue;
            if (status >= 0x80 && status < 0xF0 && meta.numBytes <= 3)
            {
                std::uint8_t bytes[3] = {(std::uint8_t)((status & 0xF0) | (channel - 1)), 0, 0};
                for (int i = 1; i < meta.numBytes; ++i)
                    bytes[i] = meta.data[i];
                scratch.addEvent(bytes, meta.numBytes, meta.samplePosition);
            }
            else
            {
                scratch.addEvent(meta.data, meta.numBytes, meta.samplePosition);
            }
        }
        Audio::Midi::copyBuffer(block, scratch);
    }

    if (channel != lastChannel && lastChannel > 0)
    {
        const std::uint8_t allNotesOff[3] = {(std::uint8_t)(0xB0 | (std::min((int) lastChannel, 16) - 1)), 123, 0};
        block.addEvent(allNotesOff, 3, 0);
    }
    lastChannel = channel;
}
} // namespace TQ::Midi
