#pragma once

// The transport the user sees and edits: the playing flag, the own tempo, the
// musical and sample positions, and the two swing parameters. Once per audio
// block syncWithPlayHead either drives the block's TransportState from the
// own clock or takes the host's transport over into the control, so that the
// control always shows what really plays.
//
// Threads: `playing`, `beatPosition` and `samplePosition` are written by the
// audio thread (every block) and by the message thread (transport buttons and
// keys), each store one atomic operation, no lock. The audio thread stores
// the advanced positions only where nobody else wrote since it read them at
// the start of the block, so a rewind made during a block is never
// overwritten: the next own-clock block sees it and reports a jump. The tempo
// is written by the editor and, while a host is followed, by the audio
// thread. `useInternalClock` is read on the audio thread only. The swing
// parameters are read on the message thread when the sequencer renders.

#include "plugin/params/ParamHolder.h"
#include "plugin/transport/TransportParameters.h"
#include "plugin/transport/TransportState.h"

#include "foundation/serializing/Reflector.h"

#include <atomic>
#include <cstdint>

namespace TQ::Sequencer
{
class TransportControl
{
public:
    TransportControl();
    ~TransportControl() = default;

    TransportControl(const TransportControl&) = delete;
    TransportControl& operator=(const TransportControl&) = delete;

    // At the start of every block that renders, before any MIDI or audio
    // work: host is the processor's play head (null in the standalone
    // program). Audio thread; allocates nothing.
    void syncWithPlayHead(juce::AudioPlayHead* host, Audio::TransportState& state, int numSamples);

    // "BPM" (the tempo's own serialisation), "Swing" and "SwingRef" (the
    // holders' value texts); a missing child leaves its value alone.
    void reflect(Reflector& r);

    // The transport actions of the editor and the standalone program's keys.
    // Message thread.
    void pauseOrResume();      // positions kept
    void stopOrStartFromTop(); // playing: stop and rewind; stopped: play from 0
    void stopAndRewind();

    // The swing amount's normalised value (0.5 = none) and the reference's index.
    float getSwingNormalised() const;
    int getSwingRefIndex() const;

    std::atomic<bool> playing{false};
    BPMParameter tempo{100.0f};
    std::atomic<bool> useInternalClock{false};
    std::atomic<double> beatPosition{0.0};
    std::atomic<std::int64_t> samplePosition{0};
    Audio::ParamHolder<SwingParam> swing{"Swing"};
    Audio::ParamHolder<juce::AudioParameterChoice> swingRef{"SwingRef", "SwingRef", getSwingRefChoices(),
                                                            defaultSwingRefIndex};
};
} // namespace TQ::Sequencer
