#pragma once

// Stand-ins for the machine's audio devices, MIDI inputs and the instrument,
// so that the standalone program's holder, player and windows run in tests:
// - FakeDeviceType / FakeDevice: devices with named channels, rates and
//   buffer sizes, an optional control panel, and opens that can fail; a test
//   drives the device's callback itself (render), standing in for the audio
//   thread.
// - TestProcessor: a processor with inputs that records what it is given,
//   into storage made before it plays.
// - FakeMidiInputs: a list of MIDI inputs and their switches.

#include "standalone/midi/MidiDevices.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <vector>

namespace TQ::Test
{
struct FakeDeviceSpec
{
    juce::String name;
    juce::StringArray outputs{"Out 1", "Out 2"};
    juce::StringArray inputs{"In 1", "In 2"};
    juce::Array<double> rates{44100.0, 48000.0};
    juce::Array<int> sizes{64, 128, 256, 512};
    int defaultSize = 256;
    bool controlPanel = false;
    bool failOpen = false;
    // Reports a current rate and size of 0 once open.
    bool reportsZero = false;
};

// A device of the default channels, rates and sizes under the name.
inline FakeDeviceSpec named(const juce::String& name)
{
    FakeDeviceSpec s;
    s.name = name;
    return s;
}

class FakeDevice : public juce::AudioIODevice
{
public:
    FakeDevice(const juce::String& typeName, FakeDeviceSpec outputSpec, FakeDeviceSpec inputSpec);
    ~FakeDevice() override;

    juce::StringArray getOutputChannelNames() override { return outSpec.outputs; }
    juce::StringArray getInputChannelNames() override { return inSpec.inputs; }
    juce::Array<double> getAvailableSampleRates() override { return outSpec.rates; }
    juce::Array<int> getAvailableBufferSizes() override { return outSpec.sizes; }
    int getDefaultBufferSize() override { return outSpec.defaultSize; }
    juce::String open(const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels,
                      double sampleRate, int bufferSizeSamples) override;
    void close() override;
    bool isOpen() override { return opened; }
    void start(juce::AudioIODeviceCallback* callback) override;
    void stop() override;
    bool isPlaying() override { return callback != nullptr; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return outSpec.reportsZero ? 0 : bufferSize; }
    double getCurrentSampleRate() override { return outSpec.reportsZero ? 0.0 : rate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
    juce::BigInteger getActiveInputChannels() const override { return activeInputs; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }
    bool hasControlPanel() const override { return outSpec.controlPanel; }
    bool showControlPanel() override;

    // One callback of n samples: input channel i holds i + 1 (or 0 with
    // silentInput), the outputs hold 9 before the callback. Returns false
    // while the device does not play.
    bool render(int numSamples, bool silentInput = false);
    const juce::AudioBuffer<float>& getOutput() const { return outputBuffer; }

    int numActiveInputs() const { return activeInputs.countNumberOfSetBits(); }
    int numActiveOutputs() const { return activeOutputs.countNumberOfSetBits(); }
    int controlPanelShown = 0;
    // The names it was made for (empty for a direction it does not have).
    juce::String outputName, inputName;

    // The device that is open now, if any (tests open one at a time).
    static FakeDevice* current();

private:
    FakeDeviceSpec outSpec, inSpec;
    bool opened = false;
    double rate = 44100.0;
    int bufferSize = 256;
    juce::BigInteger activeInputs, activeOutputs;
    juce::AudioIODeviceCallback* callback = nullptr;
    juce::AudioBuffer<float> inputBuffer, outputBuffer;
    std::vector<const float*> inputPointers;
    std::vector<float*> outputPointers;
};

class FakeDeviceType : public juce::AudioIODeviceType
{
public:
    FakeDeviceType(const juce::String& typeName, std::vector<FakeDeviceSpec> devices, bool separateInputsAndOutputs = true);

    void scanForDevices() override { ++scans; }
    juce::StringArray getDeviceNames(bool wantInputNames) const override;
    int getDefaultDeviceIndex(bool) const override { return 0; }
    int getIndexOfDevice(juce::AudioIODevice* device, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override { return separate; }
    juce::AudioIODevice* createDevice(const juce::String& outputDeviceName, const juce::String& inputDeviceName) override;

    int scans = 0;

private:
    const FakeDeviceSpec* find(const juce::String& name) const;

    std::vector<FakeDeviceSpec> specs;
    bool separate;
};

// A device-types factory for the holder: one type "Fake" with the devices,
// or several types.
std::function<void(juce::OwnedArray<juce::AudioIODeviceType>&)> fakeTypes(std::vector<FakeDeviceSpec> devices);
std::function<void(juce::OwnedArray<juce::AudioIODeviceType>&)>
fakeTypes(std::vector<std::pair<juce::String, std::vector<FakeDeviceSpec>>> types);

class TestProcessor : public juce::AudioProcessor
{
public:
    static constexpr int maxRecords = 4096;

    // A processor with an input bus of `ins` channels (none for 0) and an
    // output bus of `outs`; it accepts every layout unless `onlyAccept` says.
    TestProcessor(int ins = 2, int outs = 2,
                  std::function<bool(const BusesLayout&)> onlyAccept = {});
    ~TestProcessor() override
    {
        if (onDestroy)
            onDestroy();
    }

    const juce::String getName() const override { return "Test"; }
    void prepareToPlay(double sampleRate, int blockSize) override;
    void releaseResources() override { ++releases; }
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    bool isBusesLayoutSupported(const BusesLayout& layout) const override;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock& block) override;
    void setStateInformation(const void* data, int size) override;

    struct Block
    {
        int numSamples = 0;
        int numChannels = 0;
        std::array<float, 8> firstInput{}; // the first sample of channels 0..7 as handed in
    };
    struct Event
    {
        int block = 0;
        int position = 0;
        int note = 0;
    };

    std::atomic<int> prepares{0}, releases{0};
    double preparedRate = 0.0;
    int preparedSize = 0;
    std::atomic<int> numBlocks{0}, numEvents{0};
    std::atomic<bool> overran{false};
    std::array<Block, maxRecords> blocks;
    std::array<Event, maxRecords> events;
    // Each block replaces its MIDI by one note-on of this number at sample 0
    // (none while 0).
    std::atomic<int> emitNote{0};
    // The state: one number.
    int value = 0;
    // Resizable editors get a corner resizer.
    bool resizableEditor = false;
    // An editor with the instrument's own size rules: resizable, 960 x 540 at
    // the least, its aspect ratio fixed.
    bool productSizeRules = false;
    std::function<void()> onDestroy;

private:
    static BusesProperties busesFor(int ins, int outs);

    int ins, outs;
    std::function<bool(const BusesLayout&)> accept;
};

class FakeMidiInputs : public Audio::MidiDevices::Inputs
{
public:
    juce::Array<juce::MidiDeviceInfo> getAvailable() override { return available; }
    bool isEnabled(juce::AudioDeviceManager&, const juce::String& id) override { return enabled[id]; }
    void setEnabled(juce::AudioDeviceManager&, const juce::String& id, bool on) override
    {
        enabled[id] = on;
        calls.push_back({id, on});
    }

    juce::Array<juce::MidiDeviceInfo> available;
    std::map<juce::String, bool> enabled;
    std::vector<std::pair<juce::String, bool>> calls;
};
} // namespace TQ::Test
