#pragma once

// The amplitude envelope of the pad and layer voices: attack, decay, sustain
// and release with a minimum time held in the sustain stage, and a one-shot
// switch that starts the release after that time even while the note is held.
// Every note starts from level 0; the release falls from the level reached,
// in the release time.
//
// Threads: owned by one voice on the audio thread; allocates nothing.

#include <juce_audio_basics/juce_audio_basics.h>

namespace TQ::Audio
{
class ADSREnvelope
{
public:
    enum State : int
    {
        idle = 0,
        attack = 1,
        decay = 2,
        sustain = 3,
        release = 4
    };

    // What a voice sets before every note; copyable as one group.
    struct Parameters
    {
        float attack = 0.01f;  // seconds
        float hold = 0.0f;     // least time in sustain before the release, seconds
        float decay = 1.0f;    // seconds
        float sustain = 1.0f;  // level 0..1
        float release = 0.1f;  // seconds
        bool oneShot = false;
    };

    ADSREnvelope() { recalculate(); }

    // Rates from the parameters and the sample rate; moves on from a stage
    // that has become empty.
    void recalculate();
    void noteOn();
    void noteOff();
    float getNextSample();
    // The next n values of getNextSample, stage by stage: the same numbers,
    // without a stage switch per sample.
    void fill(float* out, int n);
    // A stretch of values that move by one constant step: value k (from 0)
    // is level + (k + 1) · step, the product and the sum in float (a falling
    // stage's step is negative: the same numbers as level − (k + 1) · |step|).
    struct Run
    {
        float level = 0.0f;
        float step = 0.0f;
        int count = 0;
        float at(int k) const noexcept { return level + (float) (k + 1) * step; }
    };
    // fill, up to the next long run: writes the values before it into out
    // and returns how many; where a run follows (run.count > 0, at least 8
    // values, at most n minus those written), it is handed over instead of
    // written and the envelope moves past it, as fill would. A caller that
    // works a run out itself so skips writing and reading it back.
    int fillUntilRun(float* out, int n, Run& run);
    // Where the next n values are one level (a held sustain), moves past
    // them as fill would and gives that level; otherwise false, nothing done.
    bool holds(int n, float& value) noexcept;
    // Multiplies every channel by the envelope; an idle envelope clears the
    // buffer (once).
    void applyTo(juce::AudioBuffer<float>& buffer);

    // What the last run of a stage left known (for the envelope's own use):
    // from `level` on, `steps` more values of that run (by `step`, at that
    // rate and limit, falling or rising) stay in the run. A run's reach is a
    // function of those alone, so the next block, which starts where the run
    // stopped, takes it up without working it out again.
    struct RunMemo
    {
        float level = 0.0f;
        float rate = 0.0f;
        float limit = 0.0f;
        float step = 0.0f;
        bool falling = false;
        int steps = 0;
    };

    int getState() const { return state; }
    float getLevel() const { return level; }
    bool isActive() const { return state != idle; }

    Parameters parameters;
    double sampleRate = 44100.0;

private:
    void goIdle();
    int fillPart(float* out, int n, Run* run);

    int state = idle;
    bool held = false;
    int holdSamples = 0;
    int sustainCount = 0;
    float level = 0.0f;
    float attackRate = -1.0f;
    float decayRate = -1.0f;
    float releaseRate = -1.0f;
    RunMemo memo;
};
} // namespace TQ::Audio
