/*
 * Binds 16 keys to pad presses and releases, which become note-ons and note-offs in the shared
 * queue. The bindings capture this object, and as the last member they are destroyed before the
 * notes they use.
 */
#include "instrument/state/FingerDrumming.h"

#include "sampler/kit/Pads.h"

#include "gui/base/keyboard/ModManager.h"

namespace TQ::Audio::Plugins::Tambrix
{
FingerDrumming::FingerDrumming(Midi::NoteQueue& queue, Sequencer::UIState::State& editingState,
                               DrumSampler::Pads& padList, GUI::Keyboard::KeyTable& keyTable)
    : noteQueue(queue), uiState(editingState), pads(padList), bindings(keyTable)
{
    for (int pad = 0; pad < int(keys.size()); ++pad)
        GUI::Keyboard::ModManager::addKeyListener(
            bindings, keys[size_t(pad)], [this, pad] { press(pad); }, [this, pad] { release(pad); });
}

int FingerDrumming::getNote(int pad) const
{
    return pads[pad].params->note->get();
}

void FingerDrumming::press(int pad)
{
    // If a pad on note 38 moves to 40 while its key is held, the release still ends 38.
    heldNotes[size_t(pad)] = getNote(pad);
    noteQueue.addNoteOn(heldNotes[size_t(pad)], uiState.velocityParam.getValue());
    pads.selected.setInt(pad);
}

void FingerDrumming::release(int pad)
{
    noteQueue.addNoteOff(heldNotes[size_t(pad)]);
}
} // namespace TQ::Audio::Plugins::Tambrix
