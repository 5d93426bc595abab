#pragma once

#include "plugin/audio/ADSREnvelope.h"
#include "sampler/samples/Stream.h"
#include "sampler/voices/LinearRamp.h"
#include "sampler/voices/SamplePlayback.h"

#include <cstdint>

namespace TQ::Audio::DrumSampler
{
// The playback of one hit of one sample layer, without the kit around it:
// the layer voice reads the pad's and the layer's parameters and hands plain
// values in. It reads the sample through its stream at the pitch ratio with
// the kernel of its interpolation settings, then applies its envelope and
// the layer gain (gliding over 0.1 s).
//
// A block plays only when the stream holds every frame the block reads, the
// kernel's look-ahead included; otherwise the block is silent while the
// position still moves on, so a late stream costs a gap, never a click of
// stale audio. Audio thread only; prepare is the only call that allocates.
class LayerPlayer
{
public:
    static constexpr float releaseSeconds = 0.1f;

    // What the voice knows of the layer at note start.
    struct Note
    {
        bool valid = false;              // the layer's sample can sound at all
        std::int64_t lengthFrames = 0;   // 0 when the source does not open
        double sourceRate = 0.0;
        const Sampler::Stream::Origin* origin = nullptr; // null: the buffer does not stream
        float volume = 1.0f;             // the layer's linear gain
        ADSREnvelope::Parameters envelope;
    };

    // The layer envelope: its attack, decay and sustain with a 0.1 s release;
    // a one-shot pad decays to 0 over (1 − length) × (longest − 0.01) + 0.01 s,
    // where longest is the duration of the pad's longest playable layer.
    static ADSREnvelope::Parameters envelopeFor(float attack, float decay, float sustain, bool oneShot,
                                                float length, double longestSeconds) noexcept;

    explicit LayerPlayer(Sampler::Stream* streamToUse = nullptr) : stream(streamToUse) {}

    void setStream(Sampler::Stream* newStream) noexcept { stream = newStream; }
    Sampler::Stream* getStream() const noexcept { return stream; }

    void prepare(int numChannels, double sampleRate, int blockSize);

    void start(const Note& note) noexcept;

    // Renders view.getNumSamples() samples (at most the prepared block size)
    // at the ratio, gain gliding towards volume. Returns whether the hit goes
    // on; when it does not, the player has already stopped its stream.
    bool render(juce::AudioBuffer<float>& view, double ratio, float volume) noexcept;

    // A note-off with tail: release over 0.1 s, unless the pad is one-shot.
    void release(bool oneShot) noexcept;

    // Ends the hit at once.
    void stop() noexcept;

    // Of the block that ended the hit (render or addUntuned returned false):
    // one past its last sample that the sample's data and the envelope still
    // reached, so that what follows the hit can stop on that very sample
    // wherever the block ends. The block's length while the hit goes on.
    int getSoundEnd() const noexcept { return soundEnd; }

    bool isStarted() const noexcept { return started; }
    bool isPlaying() const noexcept { return playing; }
    std::int64_t getFramesPlayed() const noexcept { return framesPlayed; }
    const PlaybackPosition& getPosition() const noexcept { return position; }
    const ADSREnvelope& getEnvelope() const noexcept { return envelope; }
    InterpolationSettings& getSettings() noexcept { return settings; }

    // Adding a block straight into an output (the layer synthesiser's mix):
    // where the block is a copy of the untuned audio (canAddUntuned),
    // addUntuned gives the output what render into a cleared view and an add
    // of its channels would, in one pass. Into says what the output holds:
    // samples to add to; zeros (cleared: its first channel is written rather
    // than added to, as an add into a cleared buffer does); or anything, all
    // of it to be written as that add into zeros would (overwriting: the first
    // channel y, the others 0 + y). Returns whether the hit goes on.
    static constexpr int maxAddedChannels = 8;
    enum class Into { adding, cleared, overwriting };
    bool canAddUntuned(int n, double ratio) const noexcept;
    bool addUntuned(float* const* output, int channels, Into into, int n, double ratio, float volume) noexcept;

    // Whether the last block was copied from the sample's untuned copy.
    bool playedUntuned() const noexcept { return positionBehind; }

private:
    // addUntuned's blocks in every other case: pieces of at most 512 samples,
    // split where the gain settles and where the sample ends.
    void addUntunedPieces(float* const* output, int channels, Into into, int n, int first, int available) noexcept;
    bool interpolates() noexcept;
    void produce(juce::AudioBuffer<float>& view, int n) noexcept;
    bool produceUntuned(juce::AudioBuffer<float>& view, int n) noexcept;
    // Whether the hit goes on after a block of n samples whose data reached
    // dataEnd; if not, stops it and sets soundEnd (the envelope's values
    // taken again from atStart, the envelope as the block began).
    bool goesOn(const ADSREnvelope& atStart, int dataEnd, int n) noexcept;
    // After a block copied from an untuned copy that is still being made:
    // tells the stream how far an interpolating block up to `outputs` would
    // read, as such a block does, so that an offline render waits for those
    // frames before a block that finds the copy short of them.
    void wantFramesOfCopied(std::int64_t outputs) noexcept;

    Sampler::Stream* stream;
    LinearRamp gain{0.1};
    ADSREnvelope envelope;
    PlaybackPosition position;
    InterpolationSettings settings;
    bool interpolationLatched = false;
    // What the sample sounds like untuned at this rate, made by this very
    // kernel at these very positions: while the ratio has been exactly 1
    // since the start, a block is a copy of it. The position then lags
    // behind and is taken from it when a block interpolates again.
    const Sampler::DecodedSample::Untuned* untuned = nullptr;
    bool untunedSoFar = false;
    bool positionBehind = false;
    bool playing = false;
    bool started = false;
    int dataEnd = 0; // of the block just produced: one past its last sample of data
    int soundEnd = 0;
    std::int64_t framesPlayed = 0;
};
} // namespace TQ::Audio::DrumSampler
