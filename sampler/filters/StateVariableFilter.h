#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

#include <xmmintrin.h>

namespace TQ::Audio::Filters
{
// A cascade of identical trapezoidal state-variable stages with one shared
// coefficient set (g = tan(π·cutoff/fs), k = 1/resonance) and state for two
// channels. The pad voice runs three low-pass stages, the master section two.
// Coefficients are recomputed only when cutoff, resonance or rate change.
// Audio thread only, no allocation.
class StateVariableFilter
{
public:
    enum Mode
    {
        lowPass = 0,
        bandPass = 1,
        highPass = 2
    };

    static constexpr int maxStages = 4;

    // The cutoff is kept below this share of the sample rate: tan() has its
    // pole at fs/2, and a cutoff above it would turn the filter unstable.
    static constexpr float maxCutoffRatio = 0.45f;

    explicit StateVariableFilter(int numStages, int mode = lowPass) noexcept;

    // Stores the rate and recomputes the coefficients from the stored cutoff
    // and resonance. A rate not above 0 is ignored.
    void setSampleRate(double rate) noexcept;

    // Recomputes the coefficients when either value differs from the one last used.
    void setParameters(float cutoff, float resonance) noexcept;

    void reset() noexcept;

    // Filters channels 0 and 1 of the first numSamples samples in place; any
    // further channel is left as it is.
    void process(juce::AudioBuffer<float>& buffer) noexcept;
    void process(juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept;

    // Several filters at once, each on channels 0 and 1 of its own buffer's
    // first numSamples samples: to the bit what each filter's process gives.
    // The channels of four filters at a time share vector lanes, so the
    // chains of different filters run side by side. Filters whose stage count
    // or mode differ from the first one's run on their own.
    static void processTogether(StateVariableFilter* const* filters, juce::AudioBuffer<float>* const* buffers,
                                int count, int numSamples) noexcept;

    // One sample through one trapezoidal stage; for a float, or for a vector
    // of floats lane by lane with the same operations in the same order.
    template <int Mode, class T> static T stepStage(T x, T& s1, T& s2, T g, T h, T kg) noexcept
    {
        const T hp = (x - kg * s1 - s2) * h;
        const T bp = g * hp + s1;
        const T lp = g * bp + s2;
        s1 = g * hp + bp;
        s2 = g * bp + lp;
        return Mode == lowPass ? lp : (Mode == bandPass ? bp : hp);
    }

    // process on two channels, sample by sample, for an owner that runs it
    // inside a loop of its own (the master section). Each stage's state of
    // both channels sits in the lanes of one register (left, right, left,
    // right); step takes one sample of each channel in lanes 0 and 1 through
    // the stages with process's operations in their order. takeStereo gives
    // the state and coefficients process would start from; giveStereo stores
    // the state back as process leaves it.
    struct Stereo
    {
        __m128 s1[maxStages], s2[maxStages];
        __m128 g, h, kg;

        template <int Mode, int Stages> __m128 step(__m128 x) noexcept
        {
    #pragma GCC unroll 4
            for (int st = 0; st < Stages; ++st)
                x = stepStage<Mode, __m128>(x, s1[st], s2[st], g, h, kg);
            return x;
        }
    };
    Stereo takeStereo() const noexcept;
    void giveStereo(const Stereo& stereo) noexcept;
    int getMode() const noexcept { return mode; }

    // For a caller that runs the stages itself, in vector lanes: channel c's
    // state (s1 and s2 of each stage in turn), and the state after the steps,
    // kept as process keeps it.
    void stateOf(int channel, float (&s)[2 * maxStages]) const noexcept;
    void keepState(int channel, const float (&s)[2 * maxStages]) noexcept;

    double getSampleRate() const noexcept { return sampleRate; }
    float getCutoff() const noexcept { return cutoff; }
    float getResonance() const noexcept { return resonance; }
    float getG() const noexcept { return g; }
    float getH() const noexcept { return h; }
    float getK() const noexcept { return k; }
    int getNumStages() const noexcept { return stages; }
    float getState(int channel, int stage, int index) const noexcept
    {
        return state[(size_t) channel][(size_t) stage][(size_t) index];
    }

private:
    void recompute() noexcept;

    double sampleRate = 44100.0;
    float g = 0.0f, h = 0.0f, k = 0.0f;
    int stages;
    int mode;
    float cutoff = 1000.0f;
    float resonance = 0.1f;
    std::array<std::array<std::array<float, 2>, maxStages>, 2> state{};
};
} // namespace TQ::Audio::Filters
