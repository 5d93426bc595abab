#pragma once

#include "sampler/voices/PadChain.h"
#include "sampler/voices/PadSynth.h"

#include "plugin/audio/ADSREnvelope.h"

namespace TQ::Audio::DrumSampler
{
// One sounding hit of one pad: its layers, summed by its own layer
// synthesiser, run through the pad chain (high-pass, drive, bit crusher,
// filter), the pad envelope and the velocity gain, and are added into the
// pad's buffer. The hit lives exactly as long as one of its layers sounds.
//
// Notes reach the layers through a small MIDI buffer at sample 0 of the next
// render, which is the sample the pad voice itself starts on. Audio thread
// only after construction.
class PadVoice final : public MPESynthVoice
{
public:
    static constexpr size_t noteBufferBytes = 1504;

    PadVoice();
    ~PadVoice() override;

    // Where the next note plays; set by the pads synthesiser at every start.
    // values: the block's values of the pads, where the owner keeps them
    // (else the voice and its layers read their own).
    void setTarget(const Pads* const* padList, int pad, PadValues* values = nullptr) noexcept;

    void noteStarted() override;
    void noteStopped(bool allowTailOff) override;
    // Whether a note-off (noteStopped with tail-off) changes nothing this
    // hit renders: its pad is a one-shot one, whose envelope, and its
    // layers', run on whatever the key does.
    bool playsOnThroughRelease() const noexcept;
    void notePitchbendChanged() override;
    void render(juce::AudioBuffer<float>& view) override;

    // render in two halves, so that the owner can run the filters of several
    // voices together in between: the first renders the layers and the chain
    // up to its filter and says whether the second is to follow (false: the
    // render is over); the filter to run on the view, if any, goes to filter.
    bool renderBeforeFilter(juce::AudioBuffer<float>& view, Filters::StateVariableFilter*& filter);
    // renderBeforeFilter in two steps, so that the high-passes of several
    // voices can run together in between: the first renders the layers and
    // leaves the high-pass of the whole view to the owner where it can
    // (hipass; Biquad::filterPairsTogether on the view's two channels); the
    // second renders the rest of the chain up to its filter.
    bool renderBeforeHighPass(juce::AudioBuffer<float>& view, Filters::Biquad*& hipass);
    void renderAfterHighPass(juce::AudioBuffer<float>& view, Filters::StateVariableFilter*& filter);
    // Between the two: whether the chain after the high-pass is settled for
    // this block (PadChain::settlesAfterHighPass). If so, the owner runs it
    // (PadChainLanes) in place of the high-pass, renderAfterHighPass and the
    // filter, and goes on with renderAfterFilter.
    bool settlesAfterHighPass(const juce::AudioBuffer<float>& view, PadChain::Settled& settled) noexcept
    {
        return chain.settlesAfterHighPass(view, renderingValues, settled);
    }
    void renderAfterFilter(juce::AudioBuffer<float>& view);
    // The same, for an owner that leaves the pad's block uncleared until a
    // voice needs it: targetToClear says the block is still to be cleared
    // (and comes back false once it is cleared or written whole); keepView
    // false: the view's samples are not read afterwards, only the pad's block.
    void renderAfterFilter(juce::AudioBuffer<float>& view, bool& targetToClear, bool keepView);
    void prepare(int numChannels, double sampleRate, int blockSize) override;

    int getPadIndex() const noexcept { return padIndex; }
    PadSynth& getLayers() noexcept { return layers; }
    const PadSynth& getLayers() const noexcept { return layers; }
    const PadChain& getChain() const noexcept { return chain; }
    const ADSREnvelope& getEnvelope() const noexcept { return envelope; }
    float getVelocityGain() const noexcept { return velocityGain; }

    // The pad's values for its chain in this block; drive: where the caller
    // keeps the drive's normalised value between blocks. A stage that is off
    // keeps the defaults of PadChain::Values in place of its values.
    static PadChain::Values chainValuesOf(const Pad& pad, NormalisedCache* drive = nullptr) noexcept;
    // Every value, the stages' that are off too: what a hit's chain starts
    // from (a stage switched on during the hit goes on from them).
    static PadChain::Values startValuesOf(const Pad& pad) noexcept;

    // What multiplying every channel of view by a held envelope level, then
    // view.applyGain(gain) and target.addFrom(c, 0, view, c, 0, length) for
    // the channels both have give, in one pass. gain is not 0; view is not
    // marked clear. targetToClear: the target is to be cleared first (it is
    // written whole instead where the pass covers it); keepView false: the
    // view's samples are left as they are (only the target is wanted).
    static void scaleAndAdd(juce::AudioBuffer<float>& view, juce::AudioBuffer<float>& target, int length, float held,
                            float gain, bool targetToClear = false, bool keepView = true) noexcept;
    // The same with a moving envelope: its next view.getNumSamples() values
    // scale the block, and the envelope moves past them as applyTo moves it.
    // The envelope is active.
    static void scaleAndAdd(juce::AudioBuffer<float>& view, juce::AudioBuffer<float>& target, int length,
                            ADSREnvelope& envelope, float gain, bool targetToClear = false,
                            bool keepView = true) noexcept;

private:
    const Pad* findPad() const noexcept;
    void addNoteMessage(int status) noexcept;
    void leavePad() noexcept;
    void end() noexcept;

    const Pads* const* padList = nullptr;
    int padIndex = 0;
    PadValues* padValues = nullptr;
    juce::MidiBuffer notes;
    PadSynth layers;
    PadChain chain;
    const Pad* renderingPad = nullptr; // between the two halves of a render
    float velocityGain = 1.0f;
    PadChain::Values renderingValues; // between the two steps before the filter
    // Between the two halves of a render: where the layers' data and
    // envelopes ended in a block that ended them (the block's length while
    // one still sounds).
    int tailEnd = 0;
    // Between the two halves: whether a layer sounds on after this render
    // (nothing between them renders or stops this voice's layers).
    bool layersSound = false;
    ADSREnvelope envelope;
};
} // namespace TQ::Audio::DrumSampler
