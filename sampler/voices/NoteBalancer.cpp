/*
 * Copies a MIDI block event by event into a second buffer, passing, dropping or adding note events
 * by a table of held notes, then swaps the two. The table carries over, so blocks must come in
 * time order and each only once.
 */
#include "sampler/voices/NoteBalancer.h"

#include "sequencer/midi/MidiBuffers.h"

namespace TQ::Audio::DrumSampler
{
NoteBalancer::NoteBalancer()
{
    balanced.ensureSize((size_t) reservedBytes);
}

void NoteBalancer::process(juce::MidiBuffer& block)
{
    balanced.clear();
    for (const auto meta : block)
    {
        const auto* data = meta.data;
        const int kind = data[0] & 0xF0;
        if (meta.numBytes < 3 || (kind != 0x80 && kind != 0x90))
        {
            Midi::appendEvent(balanced, data, meta.numBytes, meta.samplePosition);
            continue;
        }
        bool& isHeld = held[(size_t) (data[0] & 0x0F)][(size_t) (data[1] & 0x7F)];
        const int velocity = data[2];
        if (kind == 0x90 && velocity > 0)
        {
            // Two note-ons at velocity 100 become on, off at velocity 100, on, the last two at one
            // sample position.
            if (isHeld)
            {
                const juce::uint8 off[3] = {(juce::uint8)(0x80 | (data[0] & 0x0F)), data[1],
                                            (juce::uint8) juce::jmin(127, velocity)};
                Midi::appendEvent(balanced, off, 3, meta.samplePosition);
            }
            isHeld = true;
            Midi::appendEvent(balanced, data, meta.numBytes, meta.samplePosition);
        }
        else if (isHeld)
        {
            isHeld = false;
            Midi::appendEvent(balanced, data, meta.numBytes, meta.samplePosition);
        }
    }
    block.swapWith(balanced);
}
} // namespace TQ::Audio::DrumSampler
