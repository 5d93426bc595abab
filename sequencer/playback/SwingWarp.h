#pragma once

// Swing bends musical time within each swing period: the period's start and
// end stay where they are and its middle moves to `point` of the way through
// (0.5 is straight). The playback slots apply it to every rendered event and
// marker on the message thread; the audio thread only plays the result.

namespace TQ::Sequencer
{
class TransportControl;

struct SwingWarp
{
    double point = 0.5;  // where the middle of each period moves to, 0…1
    double period = 1.0; // beats

    // From the "Swing" parameter's normalised value (0.5 = none), kept within
    // 0.1005…0.8995 so that a period never folds, and the "SwingRef" index
    // (0: 1/8 = half a beat, 1: 1/4 = one beat, 2: 1/2 = two beats, any
    // other: one beat).
    static SwingWarp fromSettings(double swingNormalised, int swingRefIndex);
    static SwingWarp fromTransport(const TransportControl& transport);

    static double pointForSwing(double swingNormalised);
    static double periodForIndex(int swingRefIndex);

    // The warped position of a beat position. A negative position maps to the
    // period boundary nearer zero.
    double apply(double t) const;
};
} // namespace TQ::Sequencer
