#pragma once

// The processor's pattern controller. In live mode a note-on from note 60
// upwards is a meta-note: it selects pattern (note − 60) instead of playing,
// queued for the next quantize boundary while the transport plays and at
// once while it is stopped. The same rule serves a pending request from the
// editor (PatternController::takeRequest).
//
// Threads: audio thread only (see PatternController).

#include "sequencer/playback/PatternController.h"

namespace TQ::Audio::Plugins::Tambrix
{
class MidiMetaSlot final : public Sequencer::PatternController
{
public:
    static constexpr int firstMetaNote = 60;

    using Sequencer::PatternController::PatternController;

    // A note-on of velocity above 0 and note 60 or higher.
    static bool isMetaNote(const juce::uint8* data, int numBytes) noexcept
    {
        return numBytes >= 3 && (data[0] & 0xF0) == 0x90 && data[2] != 0 && data[1] >= firstMetaNote;
    }

    bool accepts(const juce::MidiMessage& m) override { return isMetaNote(m.getRawData(), m.getRawDataSize()); }

    void handle(const juce::MidiMessage& m, const Audio::TransportSegment& block,
                Sequencer::PlaybackSlots& slots) override
    {
        selectPattern(m.getNoteNumber() - firstMetaNote, block.isPlaying(), slots);
    }
};
} // namespace TQ::Audio::Plugins::Tambrix
