#pragma once

// Runs the processor inside the audio device's callback: prepares it for the
// device's rate, block size and channels, hands it one block of audio and
// MIDI per callback, measures how long each block took and passes its MIDI
// output to the MIDI sender.
//
// Until the processor has been prepared for a running device, every block is
// silence and the processor is not called. A callback longer than the
// prepared block size is played in pieces of at most that size, so neither
// the player's buffers nor the processor's are ever run past.
//
// Threads: the audio device's thread runs the block callback; the thread that
// starts and stops the device (the message thread) runs the start and stop
// calls; MIDI input threads add their messages to the collector. The block,
// start and stop hold the player's spin flag for their whole work, so a block
// never runs while the processor is prepared or released. The block neither
// allocates nor waits on anything but that flag and the collector's short lock.

#include "standalone/player/MidiSender.h"
#include "standalone/synth/TestSynth.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <utility>
#include <vector>

namespace TQ::Standalone
{
class ProcessorPlayer : public juce::AudioIODeviceCallback, public juce::MidiInputCallback
{
public:
    using Channels = std::pair<int, int>; // {inputs, outputs}

    // The MIDI bytes a block may carry in without growing its buffers.
    static constexpr int midiBytesPerBlock = 16384;

    ProcessorPlayer(juce::AudioProcessor& processorToPlay, juce::AudioProcessLoadMeasurer& loadMeasurer);
    ~ProcessorPlayer() override;

    void audioDeviceIOCallbackWithContext(const float* const* inputChannelData, int numInputChannels,
                                          float* const* outputChannelData, int numOutputChannels,
                                          int numSamples,
                                          const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart(juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;

    void handleIncomingMidiMessage(juce::MidiInput* source, const juce::MidiMessage& message) override;

    // Message thread. The device manager's default MIDI output, or none.
    void setMidiOutput(juce::MidiOutput* output);
    juce::MidiOutput* getMidiOutput() const noexcept { return midiOutput; }
    // Message thread: where the processor's MIDI output goes (tests); empty
    // for nowhere.
    void setMidiSink(MidiSender::Output sink);

    bool isPrepared() const noexcept { return prepared; }
    double getSampleRate() const noexcept { return sampleRate; }
    int getBlockSize() const noexcept { return blockSize; }
    Channels getDeviceChannels() const noexcept { return deviceChannels; }
    Channels getProcessorChannels() const noexcept { return actualProcessorChannels; }
    const MidiSender& getMidiSender() const noexcept { return sender; }
    Audio::TestSynth& getTestSynth() noexcept { return testSynth; }

    // Holds the player's spin flag (the holder swaps the MIDI output under it).
    class ScopedLock
    {
    public:
        explicit ScopedLock(ProcessorPlayer& p) noexcept;
        ~ScopedLock();

    private:
        ProcessorPlayer& player;
    };

private:
    Channels findLayout() const;
    void resizeChannels();
    void playPiece(const float* const* inputs, int numInputs, float* const* outputs, int numOutputs, int offset,
                   int numSamples, double blockStartMs);

    juce::AudioProcessor& processor;
    juce::AudioProcessLoadMeasurer& loadMeter;
    std::atomic<bool> lock{false};

    double sampleRate = 0.0;
    int blockSize = 0;
    bool prepared = false;
    Channels deviceChannels{0, 0};
    Channels defaultProcessorChannels{0, 0};
    Channels actualProcessorChannels{0, 0};
    std::vector<float*> channels;
    juce::AudioBuffer<float> tempBuffer;
    juce::MidiBuffer incomingMidi;
    juce::MidiBuffer pieceMidi;
    juce::MidiMessageCollector messageCollector;
    juce::MidiOutput* midiOutput = nullptr;
    MidiSender sender;
    Audio::TestSynth testSynth;
};
} // namespace TQ::Standalone
