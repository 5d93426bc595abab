#pragma once

#include "sampler/voices/MPESynthVoice.h"
#include "sampler/voices/NoteTracker.h"

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <utility>

namespace TQ::Audio
{
namespace Detail
{
// Lets the synthesiser own its note tracker and still hand it to JUCE's base,
// which takes the instrument by reference in its constructor.
struct NoteTrackerMember
{
    NoteTracker noteTracker;
};
} // namespace Detail

// The synthesiser template of both levels of the drum sampler: a fixed array
// of voices, started, updated and stopped from the notes of its MIDI, each
// rendered into the render buffer and mixed into the output.
//
// Notes start on the exact sample of their MIDI event: the base would merge
// events closer than 32 samples into one sub-block; here every event splits
// the block. A block longer than the prepared size is rendered in pieces of
// at most that size, so that nothing sized by prepare is overrun.
//
// Threads: construction and destruction on the thread that owns the
// sampler; prepare, process and everything they call on the audio thread.
// Nothing allocates after prepare.
template <class Voice, class Stealer>
class MPESynth : private Detail::NoteTrackerMember, public juce::MPESynthesiserBase
{
public:
    explicit MPESynth(int numVoicesToUse)
        : juce::MPESynthesiserBase(noteTracker), numVoices(juce::jmax(0, numVoicesToUse)),
          voices(new Voice[(size_t) numVoices])
    {
        noteTracker.setListener(this);
        enableLegacyMode(2, {1, 17});
        setMinimumRenderingSubdivisionSize(1, true);
        controllerValues.fill(0.0f);
    }

    ~MPESynth() override { noteTracker.setListener(nullptr); }

    void noteAdded(juce::MPENote newNote) override
    {
        if (auto* voice = chooseVoice(newNote))
            startVoice(*voice, newNote);
    }

    void notePressureChanged(juce::MPENote note) override
    {
        forVoicesOf(note, [](Voice& v) { v.notePressureChanged(); });
    }

    void notePitchbendChanged(juce::MPENote note) override
    {
        for (int i = 0; i < numVoices; ++i)
        {
            auto& v = voices[(size_t) i];
            if (mayBeActive(i) && v.isActive())
            {
                v.takePitchbend(note.totalPitchbendInSemitones);
                v.notePitchbendChanged();
            }
        }
    }

    void noteTimbreChanged(juce::MPENote note) override
    {
        forVoicesOf(note, [](Voice& v) { v.noteTimbreChanged(); });
    }

    void noteKeyStateChanged(juce::MPENote note) override
    {
        forVoicesOf(note, [](Voice& v) { v.noteKeyStateChanged(); });
    }

    void noteReleased(juce::MPENote finishedNote) override
    {
        for (int i = numVoices; --i >= 0;)
        {
            auto& v = voices[(size_t) i];
            if (mayBeActive(i) && v.isActive() && v.note().noteID == finishedNote.noteID)
            {
                v.takeNote(finishedNote);
                v.noteStopped(true);
            }
        }
    }

    void zoneLayoutChanged() override {}

    void setCurrentPlaybackSampleRate(double newRate) override
    {
        if (newRate != getSampleRate())
            noteTracker.releaseAll();
        juce::MPESynthesiserBase::setCurrentPlaybackSampleRate(newRate);
        for (int i = 0; i < numVoices; ++i)
            if (mayBeActive(i) && voices[(size_t) i].isActive())
                voices[(size_t) i].noteStopped(false);
        for (int i = 0; i < numVoices; ++i)
            voices[(size_t) i].setCurrentSampleRate(newRate);
    }

    void handleMidiEvent(const juce::MidiMessage& m) override
    {
        const auto* data = m.getRawData();
        if (m.getRawDataSize() > 0)
        {
            const int status = data[0];
            if ((status & 0xf0) == 0xc0 && m.getRawDataSize() >= 2)
                handleProgramChange((status & 0x0f) + 1, data[1]);
            else if ((status & 0xf0) == 0xb0 && m.getRawDataSize() >= 3)
                handleController((status & 0x0f) + 1, data[1], data[2]);
        }
        instrument.processNextMidiEvent(m);
    }

    void renderNextSubBlock(juce::AudioBuffer<double>&, int, int) override {}

    void renderNextSubBlock(juce::AudioBuffer<float>& output, int startSample, int numSamples) override
    {
        renderVoices(output, startSample, numSamples, true);
    }

    virtual void prepare(int numChannels, double sampleRate, int blockSize)
    {
        prepareRenderBuffer(numChannels, blockSize);
        setCurrentPlaybackSampleRate(sampleRate);
        for (int i = 0; i < numVoices; ++i)
            voices[(size_t) i].prepare(numChannels, sampleRate, blockSize);
    }

    virtual void handleController(int, int controllerNumber, int controllerValue)
    {
        if (juce::isPositiveAndBelow(controllerNumber, 128))
            controllerValues[(size_t) controllerNumber] = (float) controllerValue / 127.0f;
    }

    virtual void handleProgramChange(int, int) {}

    // Renders the whole buffer with the MIDI's events at their sample
    // positions; in pieces of the prepared block size when it is longer.
    virtual void process(juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi)
    {
        const int total = buffer.getNumSamples();
        const int piece = preparedBlockSize > 0 ? preparedBlockSize : total;
        for (int start = 0; start < total; start += piece)
        {
            pieceStart = start;
            renderProcessPiece(buffer, midi, start, juce::jmin(piece, total - start));
        }
        pieceStart = 0;
    }

    // One piece of process: the base's renderNextBlock, under its lock. A
    // synthesiser that only the audio thread touches may render it as
    // renderOwnedBlock does instead.
    virtual void renderProcessPiece(juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, int startSample,
                                    int numSamples)
    {
        renderNextBlock(buffer, midi, startSample, numSamples);
    }

    // What renderNextBlock does (the same sub-blocks, every event splitting
    // the block as the constructor sets, and the same events), without the
    // base's lock: for a synthesiser that only the audio thread ever touches,
    // such as a voice's own. An event that startsSubBlock declines is taken
    // at the start of the sub-block it falls in.
    void renderOwnedBlock(juce::AudioBuffer<float>& output, const juce::MidiBuffer& midi, int startSample,
                          int numSamples)
    {
        int previous = startSample;
        const int end = startSample + numSamples;
        // Most blocks of a voice's own synthesiser bring no event at all.
        if (midi.isEmpty())
        {
            if (previous < end)
                renderNextSubBlock(output, previous, end - previous);
            return;
        }
        for (auto it = midi.findNextSamplePosition(startSample); it != midi.cend(); ++it)
        {
            const auto event = *it;
            if (event.samplePosition >= end)
                break;
            const auto message = event.getMessage();
            if (event.samplePosition > previous && startsSubBlock(message))
            {
                renderNextSubBlock(output, previous, event.samplePosition - previous);
                previous = event.samplePosition;
            }
            handleMidiEvent(message);
        }
        if (previous < end)
            renderNextSubBlock(output, previous, end - previous);
    }

    // Whether the event ends the sub-block before it: false only where
    // taking it at that sub-block's start instead changes nothing rendered.
    virtual bool startsSubBlock(const juce::MidiMessage&) noexcept { return true; }

    int getNumVoices() const noexcept { return numVoices; }
    Voice& getVoice(int index) noexcept { return voices[(size_t) index]; }
    const Voice& getVoice(int index) const noexcept { return voices[(size_t) index]; }
    Voice* getVoices() noexcept { return voices.get(); }

    float getControllerValue(int number) const noexcept { return controllerValues[(size_t) number]; }
    juce::uint32 getStartCounter() const noexcept { return startCounter; }
    int getPreparedBlockSize() const noexcept { return preparedBlockSize; }
    const juce::AudioBuffer<float>& getRenderBuffer() const noexcept { return renderBuffer; }
    const NoteTracker& getNoteTracker() const noexcept { return noteTracker; }

    void setVoiceStealingEnabled(bool shouldSteal) noexcept { voiceStealingEnabled = shouldSteal; }
    void setStopStolenVoiceFirst(bool shouldStop) noexcept { stopStolenVoiceFirst = shouldStop; }

protected:
    // The first free voice in array order, else the stealer's choice (stopped
    // without tail-off first), else none. A voice out of the bit set is free
    // without a look at it.
    Voice* chooseVoice(const juce::MPENote& note)
    {
        for (int i = 0; i < numVoices; ++i)
            if (! mayBeActive(i) || ! voices[(size_t) i].isActive())
                return &voices[(size_t) i];

        if (! voiceStealingEnabled)
            return nullptr;
        auto* stolen = Stealer::findVoiceToSteal(numVoices, voices.get(), note, startCounter);
        if (stolen != nullptr && stopStolenVoiceFirst)
            stolen->noteStopped(false);
        return stolen;
    }

    // Copies the note in and gives the voice its start number; the caller
    // then runs noteStarted (after routing the voice, where it must). Every
    // voice starts here.
    void assignVoice(Voice& voice, const juce::MPENote& note) noexcept
    {
        const auto index = &voice - voices.get();
        if (index >= 0 && index < maskedVoices)
            startedVoices |= std::uint64_t{1} << index;
        voice.startNote(note, startCounter++);
    }

    // Whether voice i may sound: false only where it has not started since
    // it was last found silent, so that the block's loops need not look at
    // voices that do not sound (each a cache line of its own).
    bool mayBeActive(int i) const noexcept { return i >= maskedVoices || ((startedVoices >> i) & 1u) != 0; }
    // Whether any voice sounds (the bit set's voices, then any past it).
    bool anyVoiceActive() const noexcept
    {
        for (auto started = startedVoices; started != 0; started &= started - 1)
            if (voices[(size_t) std::countr_zero(started)].isActive())
                return true;
        for (int i = maskedVoices; i < numVoices; ++i)
            if (voices[(size_t) i].isActive())
                return true;
        return false;
    }
    // The voices of the bit set that renderVoices has visited since the last
    // call (only they can have rendered, so only they can have ended in a
    // render); forgets them. Voices past the bit set are not in it.
    std::uint64_t takeRenderedVoices() noexcept { return std::exchange(renderedVoices, 0); }
    static constexpr int maskedVoices = 64;
    // Voice i was found silent.
    void foundInactive(int i) noexcept
    {
        if (i < maskedVoices)
            startedVoices &= ~(std::uint64_t{1} << i);
    }
    // After voice i rendered (its state still in the cache): out of the bit
    // set if the render ended it, so that finding a free voice or passing a
    // note-off on need not look at it again.
    void leaveIfEnded(int i) noexcept
    {
        if (! voices[(size_t) i].isActive())
            foundInactive(i);
    }

    void startVoice(Voice& voice, const juce::MPENote& note)
    {
        assignVoice(voice, note);
        voice.noteStarted();
    }

    void prepareRenderBuffer(int numChannels, int blockSize)
    {
        renderBuffer.setSize(juce::jmax(0, numChannels), juce::jmax(0, blockSize), false, false, false);
        preparedBlockSize = juce::jmax(0, blockSize);
    }

    // Where the current piece of the output starts: buffers sized by prepare
    // are indexed relative to it.
    int getPieceStart() const noexcept { return pieceStart; }

    // clearFirst: the output's range is cleared before the voices add into
    // it. A voice that adds straight into the output can write the whole range
    // instead, with what the add into zeros would give; so the clear waits
    // for a voice that needs it.
    void renderVoices(juce::AudioBuffer<float>& output, int startSample, int numSamples, bool clearFirst = false)
    {
        const int asked = numSamples;
        bool toClear = clearFirst;
        const auto clearNow = [&] {
            if (toClear)
                output.clear(startSample, asked);
            toClear = false;
        };
        const int local = startSample - pieceStart;
        numSamples = juce::jmin(numSamples, renderBuffer.getNumSamples() - local);
        if (numSamples <= 0 || local < 0)
        {
            clearNow();
            return;
        }
        renderedVoices |= startedVoices;
        const int channels = juce::jmin(output.getNumChannels(), renderBuffer.getNumChannels());
        const bool wholeRange = numSamples == asked && channels == output.getNumChannels();
        const auto renderVoice = [&](int i) {
            auto& v = voices[(size_t) i];
            if (! v.isActive())
            {
                foundInactive(i);
                return;
            }
            // A voice that can add its block straight into the output, in
            // one pass and with the numbers of the steps below, does so.
            if constexpr (requires { v.renderAdding(output, startSample, local, numSamples, channels, false); })
            {
                if (v.renderAdding(output, startSample, local, numSamples, channels, toClear && wholeRange))
                {
                    toClear = false;
                    leaveIfEnded(i);
                    return;
                }
            }
            clearNow();
            renderBuffer.clear(local, numSamples);
            v.renderNextBlock(renderBuffer, local, numSamples);
            for (int c = 0; c < channels; ++c)
                output.addFrom(c, startSample, renderBuffer, c, local, numSamples);
            leaveIfEnded(i);
        };
        // The voices that may sound, in index order: those of the bit set,
        // then any past it.
        for (auto started = startedVoices; started != 0; started &= started - 1)
            renderVoice(std::countr_zero(started));
        for (int i = maskedVoices; i < numVoices; ++i)
            renderVoice(i);
        clearNow();
    }

private:
    template <class Handler> void forVoicesOf(const juce::MPENote& note, Handler&& handler)
    {
        for (int i = 0; i < numVoices; ++i)
        {
            auto& v = voices[(size_t) i];
            if (mayBeActive(i) && v.isActive() && v.note().noteID == note.noteID)
            {
                v.takeNote(note);
                handler(v);
            }
        }
    }

    int numVoices;
    std::unique_ptr<Voice[]> voices;
    std::array<float, 128> controllerValues;
    bool perNotePitchbend = false;
    bool stopStolenVoiceFirst = true;
    bool voiceStealingEnabled = true;
    juce::uint32 startCounter = 0;
    std::uint64_t startedVoices = 0; // bit i: voice i may be active (i < maskedVoices)
    std::uint64_t renderedVoices = 0; // of those, the ones visited since takeRenderedVoices
    juce::AudioBuffer<float> renderBuffer;
    int preparedBlockSize = 0;
    int pieceStart = 0;
};
} // namespace TQ::Audio
