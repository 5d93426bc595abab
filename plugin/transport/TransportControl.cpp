/*
 * Keeps tempo, play state and position in step between audio blocks and the transport controls. A
 * block takes the stored positions at its start, gets its timing from the internal values or the
 * host, and stores the new positions at its end. The controls only write the shared values, which
 * a later block picks up.
 */
#include "plugin/transport/TransportControl.h"

namespace TQ::Sequencer
{
TransportControl::TransportControl() = default;

void TransportControl::syncWithPlayHead(juce::AudioPlayHead* host, Audio::TransportState& state, int numSamples)
{
    const double beatSeen = beatPosition.load();
    const std::int64_t sampleSeen = samplePosition.load();

    if (host == nullptr || useInternalClock.load())
    {
        const float t = tempo.getTempo();
        state.position.setBpm((double) t);
        // At 44100 Hz and 120 BPM a beat lasts 22050 samples, giving 1/22050; an unset sample rate
        // gives 0 instead of a division by zero.
        state.beatsPerSample = state.sampleRate > 0.0 ? 1.0 / (state.sampleRate * 60.0 / (double) t) : 0.0;
        state.position.setIsPlaying(playing.load());

        // A rewind from the editor or the keys: the block reports a jump and
        // the beat restarts; the state keeps counting its own samples.
        if (sampleSeen != state.position.getTimeInSamples().orFallback(0))
        {
            state.position.setTimeInSamples(sampleSeen);
            state.forceJump = true;
        }
        // The beat is what this thread stored last block unless someone moved
        // it; a move whose sample store was lost still counts as a jump.
        if (beatSeen != state.position.getPpqPosition().orFallback(0.0))
            state.forceJump = true;
        state.position.setPpqPosition(beatSeen);
        state.update(nullptr, numSamples);
    }
    else
    {
        state.update(host, numSamples);
        if (auto bpm = state.position.getBpm())
        {
            // A host tempo below 1 is ignored and the last one kept.
            if (*bpm >= 1.0)
                tempo.setTempo((float) *bpm);
        }
        else
        {
            tempo.setTempo(100.0f);
        }
        playing.store(state.position.getIsPlaying());
    }

    double expectedBeat = beatSeen;
    // Stores only if the position is still the one read at the start. If 8.0 was read and a rewind
    // wrote 0.0 meanwhile, the exchange fails and the rewind survives.
    beatPosition.compare_exchange_strong(expectedBeat, state.blockEndBeat);
    std::int64_t expectedSample = sampleSeen;
    samplePosition.compare_exchange_strong(expectedSample, state.position.getTimeInSamples().orFallback(0));
}

void TransportControl::reflect(Reflector& r)
{
    r.addChildWith("BPM", [this](Reflector& child) { tempo.serialize(child); });
    r.addChildWith("Swing", [this](Reflector& child) { swing.reflectValue(child); });
    r.addChildWith("SwingRef", [this](Reflector& child) { swingRef.reflectValue(child); });
}

void TransportControl::pauseOrResume()
{
    playing.store(!playing.load());
}

void TransportControl::stopOrStartFromTop()
{
    // Read before the stop below, since it decides the outcome: a running transport ends stopped,
    // a stopped one starts from zero.
    const bool wasPlaying = playing.load();
    playing.store(false);
    samplePosition.store(0);
    beatPosition.store(0.0);
    if (!wasPlaying)
        playing.store(true);
}

void TransportControl::stopAndRewind()
{
    playing.store(false);
    samplePosition.store(0);
    beatPosition.store(0.0);
}

float TransportControl::getSwingNormalised() const
{
    const juce::AudioProcessorParameter& p = *swing;
    return p.getValue();
}

int TransportControl::getSwingRefIndex() const
{
    return swingRef->getIndex();
}
} // namespace TQ::Sequencer
