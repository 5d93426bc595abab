#pragma once

// Playing the pads from the computer keyboard: a s d f g h j k play pads 0
// to 7 and q w e r t y u i pads 8 to 15, at the editing state's play
// velocity, for as long as the key is held. A press also selects the pad.
// The notes go through the kit's note queue, which the processor plays at
// the start of its next block (as the trigger mode says).
//
// Threads: message thread (key bindings); the queue is shared with the audio
// thread through its own lock.

#include "gui/base/keyboard/Keyboard.h"
#include "plugin/midi/NoteQueue.h"
#include "plugin/sequencer/UIState.h"

#include <array>

namespace TQ::Audio::DrumSampler
{
class Pads;
}

namespace TQ::Audio::Plugins::Tambrix
{
class FingerDrumming
{
public:
    // The keys of pads 0 to 15.
    static constexpr std::array<char, 16> keys{'a', 's', 'd', 'f', 'g', 'h', 'j', 'k',
                                               'q', 'w', 'e', 'r', 't', 'y', 'u', 'i'};

    FingerDrumming(Midi::NoteQueue& queue, Sequencer::UIState::State& uiState, DrumSampler::Pads& pads,
                   GUI::Keyboard::KeyTable& keyTable);

    Midi::NoteQueue& noteQueue;
    Sequencer::UIState::State& uiState;
    DrumSampler::Pads& pads;

private:
    int getNote(int pad) const;
    void press(int pad);
    void release(int pad);

    // The note each held key started, so that its release ends that note
    // even when the pad was given another note meanwhile.
    std::array<int, 16> heldNotes{};
    GUI::Keyboard::Map bindings;
};
} // namespace TQ::Audio::Plugins::Tambrix
