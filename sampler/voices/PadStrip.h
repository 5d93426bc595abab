#pragma once

#include "sampler/voices/CompressorStage.h"
#include "sampler/voices/LinearRamp.h"

#include <array>
#include <limits>

namespace TQ::Audio::DrumSampler
{
// Turns one pad's rendered block into its share of the mix: constant-power
// pan, the pad compressor, the pad volume (0.3 of the "Volume" gain), level
// meters and the four aux sends, taken after all of these. A pad that did not
// sound and has faded out costs one comparison. Audio thread only.
//
// The strip reads plain values; the pad layer fills them from the pad's
// parameters and playback record and stores the meter readings it returns.
class PadStrip
{
public:
    static constexpr int numSends = 4;
    static constexpr float volumeScale = 0.3f;

    // The pad's real parameter values for this block.
    struct Values
    {
        float volume = 0.0f;                 // linear gain
        float pan = 0.5f;                    // 0 left, 0.5 centre, 1 right
        float compressor = 0.0f;             // amount 0..1
        std::array<float, numSends> sends{}; // linear gains into aux buses 0..3
    };

    // What the strip reads and writes of the pad's playback record.
    struct Pad
    {
        const juce::AudioBuffer<float>& buffer; // the per-pad buffer
        bool sounded;                           // a voice of the pad wrote into it this block
        bool& restart;                          // set by the pad's first voice after silence; cleared here
        Values values;
        // The owner clears the buffer whenever no voice wrote it (sounded is
        // false then and the buffer holds zeros), as the pads synthesiser does.
        bool silentUnlessSounded = false;
    };

    struct Level
    {
        float left = 0.0f;
        float right = 0.0f;
    };

    // RMS readings for the pad's pre-strip and post-strip meters; left alone
    // when the strip returns early. The owner says which meters anyone reads:
    // with neither, the strip measures nothing (updated stays false), as
    // working out levels that no meter shows costs the strip a third of its
    // pass.
    struct Meters
    {
        Level pre, post;
        bool updated = false;
        bool measurePre = true, measurePost = true;

        bool wanted() const noexcept { return measurePre || measurePost; }
    };

    using AuxBuffers = std::array<juce::AudioBuffer<float>*, numSends>;

    PadStrip();

    void prepare(double sampleRate, int blockSize, int numChannels);

    // Renders the pad into working (a view of the block's length) and adds
    // its sends into the aux buffers. Returns false when the pad is silent and
    // faded out; the working buffer is then untouched. Otherwise working
    // need not have been cleared: what the pad does not write in it is.
    // Only the channels and samples that working, the pad buffer and each
    // aux buffer all have are read from them.
    bool process(juce::AudioBuffer<float>& working, Pad& pad, const AuxBuffers& aux, Meters& meters) noexcept;

    // process in two steps, for an owner that runs the compressors of several
    // strips together. begin returns what process returns and, when the pad
    // goes on, renders it up to its compressor, giving that compressor (or
    // null when the strip has run it itself or it is off) for
    // Compressor::processTogether on working's samples; finish, for a pad
    // that went on, does the rest with the values begin was given. The pad's
    // buffer must stay as it is between the two, and working is read only
    // through the compressor begin gives (with none, begin may leave even the
    // copy into working to finish).
    bool begin(juce::AudioBuffer<float>& working, Pad& pad, Compressor*& compressor) noexcept;
    // begin, for an owner that passes owed on to processTogether with the
    // compressor: where it is not null, working is owed the settled pan's
    // copy of the pad buffer, which the compressors together write only if
    // they must and finish otherwise writes in its own pass.
    bool begin(juce::AudioBuffer<float>& working, Pad& pad, Compressor*& compressor,
               const Compressor::Owed*& owed) noexcept;
    void finish(juce::AudioBuffer<float>& working, const AuxBuffers& aux, Meters& meters) noexcept;
    // finish, and for an owner that then adds all of working into out
    // (addFrom on each of their channels): true when that add was done here,
    // in the same pass; out holds none of the pad's buffers or aux buses.
    // When it returns true, working need not hold the pad's samples: the
    // pass writes them there only where a send still reads them.
    bool finish(juce::AudioBuffer<float>& working, const AuxBuffers& aux, Meters& meters,
                juce::AudioBuffer<float>* out) noexcept;

    static Level rms(const juce::AudioBuffer<float>& buffer, int numSamples) noexcept;
    static float rmsOf(const float* data, int numSamples) noexcept;
    // meters.post = rms(post, n) and meters.pre = rms(pre, n), in one pass
    // over the channels of both.
    static void readMeters(const juce::AudioBuffer<float>& post, const juce::AudioBuffer<float>& pre, int numSamples,
                           Meters& meters) noexcept;

    const LinearRamp& getVolumeRamp() const noexcept { return volumeRamp; }
    const LinearRamp& getPanRamp() const noexcept { return panRamp; }
    const LinearRamp& getSendRamp(int i) const noexcept { return sendRamps[(size_t) i]; }
    const CompressorStage& getCompressorStage() const noexcept { return compressorStage; }

private:
    bool begin(juce::AudioBuffer<float>& working, Pad& pad, Compressor*& compressor, const Compressor::Owed*& owed,
               bool mayOwe) noexcept;
    void applyPan(juce::AudioBuffer<float>& working, int numSamples, float pan) noexcept;
    // Every send is at 0 and stays there in this block.
    bool sendsRestAtZero(const Values& v) const noexcept;
    // cos and sin of a settled pan, worked out again only when it changes.
    void settledPanGains(float pan, float& left, float& right) noexcept;
    void applyMakeUpAndVolume(juce::AudioBuffer<float>& working, int numSamples) noexcept;
    // What finish does with each send: the settled ones (their gains) in one
    // pass, the others one by one; othersAdd when one of those adds anything.
    struct Sends
    {
        float gains[numSends];
        int settled[numSends];
        int others[numSends];
        int count = 0, otherCount = 0;
        bool othersAdd = false;
    };
    // For a stereo strip whose volume and make-up have settled: the copy
    // begin left (or the compressed working), make-up, volume, the meters,
    // the settled sends (setting sent) and the add into out where it can
    // (setting added) in one pass; false (nothing done) where that pass does
    // not apply.
    bool settledPass(juce::AudioBuffer<float>& working, int n, Meters& meters, const AuxBuffers& aux,
                     const Sends& sends, juce::AudioBuffer<float>* out, bool& added, bool& sent) noexcept;
    void addSend(int index, const juce::AudioBuffer<float>& working, int numSamples,
                 juce::AudioBuffer<float>* aux) noexcept;

    std::array<LinearRamp, numSends> sendRamps;
    LinearRamp panRamp{0.05, 0.5f};
    LinearRamp volumeRamp{0.1};
    CompressorStage compressorStage;
    float panOfGains = std::numeric_limits<float>::quiet_NaN(), panLeft = 0.0f, panRight = 0.0f;
    // What begin leaves to finish.
    const juce::AudioBuffer<float>* beganWith = nullptr;
    Values began;
    int beganSamples = 0;
    // begin left the settled pan's copy to finish (the compressor is off, or
    // it runs together and has not had to write it).
    bool copyLeft = false;
    Compressor::Owed owedCopy{};
};
} // namespace TQ::Audio::DrumSampler
