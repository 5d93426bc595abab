#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace TQ::Audio
{
// The voice base of both synthesiser levels of the drum sampler. A voice
// renders into a view of its synthesiser's render buffer that covers exactly
// the sub-block it is asked for, so a voice never needs to know where in the
// host block it is. After every render it publishes whether it is still
// active, for readers on other threads. Audio thread only otherwise.
class MPESynthVoice : public juce::MPESynthesiserVoice
{
public:
    MPESynthVoice() = default;
    ~MPESynthVoice() override = default;

    // True while the current note is a valid one (channel 1..16, note below
    // 128): MPENote::isValid, written here so that it inlines (it is asked of
    // every voice several times a block).
    bool isActive() const override
    {
        const auto& n = currentlyPlayingNote;
        return n.midiChannel > 0 && n.midiChannel <= 16 && n.initialNote < 128;
    }

    void noteStarted() override {}
    void noteStopped(bool allowTailOff) override;
    void notePressureChanged() override {}
    void notePitchbendChanged() override {}
    void noteTimbreChanged() override {}
    void noteKeyStateChanged() override {}

    void renderNextBlock(juce::AudioBuffer<double>&, int, int) override {}

    // Records the range, renders into a view of [startSample, startSample +
    // numSamples) and publishes the active flag.
    void renderNextBlock(juce::AudioBuffer<float>& buffer, int startSample, int numSamples) override;

    virtual void renderBlock(juce::AudioBuffer<float>& view) { render(view); }

    // For a synthesiser that renders its voices in steps of its own: what
    // renderNextBlock records before rendering and publishes after it.
    void recordRender(int startSample, int numSamples) noexcept
    {
        renderStart = startSample;
        renderLength = numSamples;
    }
    void publishActive() noexcept { publishedActive.store(isActive(), std::memory_order_release); }
    virtual void render(juce::AudioBuffer<float>& view);
    virtual void prepare(int numChannels, double sampleRate, int blockSize);
    virtual bool clearsNoteWhenEnvelopeEnds() const { return true; }

    // What the synthesiser does to a voice (a voice starts only through its
    // synthesiser, which keeps track of the voices it started).
    void startNote(const juce::MPENote& note, juce::uint32 number) noexcept
    {
        currentlyPlayingNote = note;
        startNumber = number;
    }
    void takeNote(const juce::MPENote& note) noexcept { currentlyPlayingNote = note; }
    void takePitchbend(float semitones) noexcept { currentlyPlayingNote.totalPitchbendInSemitones = semitones; }
    const juce::MPENote& note() const noexcept { return currentlyPlayingNote; }

    juce::uint32 getStartNumber() const noexcept { return startNumber; }
    bool isPublishedActive() const noexcept { return publishedActive.load(std::memory_order_acquire); }
    int getLastRenderStart() const noexcept { return renderStart; }
    int getLastRenderLength() const noexcept { return renderLength; }

protected:
    void clearNote() noexcept { clearCurrentNote(); }

private:
    std::atomic<bool> publishedActive{false};
    int renderStart = 0;
    int renderLength = 0;
    juce::uint32 startNumber = 0;
};
} // namespace TQ::Audio
