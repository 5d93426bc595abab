#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <vector>

namespace TQ::Audio::DrumSampler
{
// How a layer voice reads its sample: the kernel kind and when to take the
// interpolating path. Every layer voice uses Catmull-Rom, always.
struct InterpolationSettings
{
    enum Kind
    {
        linear = 0,
        cubic = 1,
        catmullRom = 2,
        lagrange = 3
    };

    int kind = catmullRom;
    bool interpolateAlwaysA = true;
    bool interpolateAlwaysB = true;
    bool loadSynchronously = false;
};

// Where a layer voice is in its sample. Positions run from 0 (first frame) to
// 1 (last frame); a block's positions are computed once, in double precision,
// into storage sized by prepare. Past the last frame every position is 2.
class PlaybackPosition
{
public:
    static constexpr double pastEnd = 2.0;

    // r = 2^((round(tune) + 2 × fine − 1) / 12), tune rounded half to even.
    static double ratioFor(float tune, float fineNormalised) noexcept;

    void prepare(double outputRate, int blockSize);

    // The sample's length in frames and its rate; a sample that cannot play
    // has length 0. Frames 0 … L − 1 lie at positions k / (L − 1), so at ratio 1
    // every output sample lands on the next frame.
    void start(std::int64_t lengthFrames, double sourceRate) noexcept;

    // Stores the ratio and recomputes the increment when it changed.
    void setRatio(double newRatio) noexcept;

    // Fills positions for n samples (at most the prepared block size).
    void advance(int n) noexcept;

    // For a player that took its block's samples from elsewhere: goes on
    // from position p, or ends as advance would have.
    void resumeAt(double p) noexcept
    {
        position = p;
        done = false;
    }
    void finish() noexcept
    {
        position = pastEnd;
        done = true;
    }

    const double* getPositions() const noexcept { return positions.data(); }
    int getCapacity() const noexcept { return (int) positions.size(); }
    bool isDone() const noexcept { return done; }
    // Of the last advance: how many of its samples lie at or before the last
    // frame (all of them while the sample goes on).
    int getSoundingCount() const noexcept { return soundingCount; }
    double getRatio() const noexcept { return ratio; }
    double getIncrement() const noexcept { return increment; }
    double getPosition() const noexcept { return position; }
    // The sample's length in seconds (0 when it cannot play).
    double getDuration() const noexcept { return duration; }
    double getOutputRate() const noexcept { return outputRate; }

private:
    void recomputeIncrement() noexcept;

    double ratio = 1.0;
    double increment = 0.0;
    bool done = false;
    int soundingCount = 0;
    double outputRate = 44100.0;
    double duration = 0.0;
    double span = 0.0; // seconds from the first frame to the last
    double position = 0.0;
    std::vector<double> positions;
};

// Reading sample data at block positions. Output channel i comes from source
// channel i mod C, so a mono sample feeds both sides.
namespace Interpolation
{
struct Source
{
    const float* const* channels = nullptr;
    int numChannels = 0;
    int numFrames = 0;
};

// For a float, or for a vector of floats that takes the same operations in
// the same order lane by lane (so both give the same numbers).
template <class T> inline T catmullRom(T ym1, T y0, T y1, T y2, T f) noexcept
{
    return 0.5f * (2.0f * y0 + (y1 - ym1) * f + (2.0f * ym1 - 5.0f * y0 + 4.0f * y1 - y2) * f * f
                   + (-ym1 + 3.0f * y0 - 3.0f * y1 + y2) * f * f * f);
}

// One output sample of one channel at position p.
float sampleAt(const float* x, int numFrames, double p, int kind) noexcept;

// Writes n samples of every output channel from the positions.
void render(const Source& source, const double* positions, int n, juce::AudioBuffer<float>& out, int kind) noexcept;

// Frame by frame from frame `first`, zeros past the end.
void copy(const Source& source, std::int64_t first, int n, juce::AudioBuffer<float>& out) noexcept;

// How many frames from frame 0 a render at these positions reads, the
// kernel's look-ahead included: the number of frames a stream must hold.
std::int64_t framesNeeded(const double* positions, int n, int numFrames) noexcept;
} // namespace Interpolation
} // namespace TQ::Audio::DrumSampler
