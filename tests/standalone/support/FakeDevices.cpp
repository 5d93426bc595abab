/*
 * Stands in for audio hardware and for the hosted instrument, so that tests run without either. A
 * device type creates devices from specs, and a device goes through open, start, render and stop.
 * Each render call runs one block on the calling thread, where a real driver would use its own.
 * Constant sample values show where a signal came from: inputs carry their channel number from 1,
 * untouched outputs 9, and the processor writes 10 plus the channel index.
 */
#include "standalone/support/FakeDevices.h"

namespace TQ::Test
{
namespace
{
// The device opened last, not owned. Closing clears it, and the destructor closes, so it never
// points to a deleted device.
FakeDevice* openDevice = nullptr;

class TestEditor : public juce::AudioProcessorEditor
{
public:
    TestEditor(juce::AudioProcessor& p, bool resizable, bool sizeRules) : juce::AudioProcessorEditor(p)
    {
        // As the instrument's editor, which takes the keys.
        setWantsKeyboardFocus(true);
        if (sizeRules)
        {
            setResizable(true, false);
            setResizeLimits(960, 540, 3840, 2160);
            getConstrainer()->setFixedAspectRatio(960.0 / 540.0);
            setSize(960, 540);
            // Set after setSize, so the resized call that setSize makes does not yet apply the
            // rules.
            productSizeRules = true;
            return;
        }
        setResizable(resizable, resizable);
        setSize(400, 300);
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::darkgrey); }

    // As the instrument's editor does: a size its rules refuse is replaced by
    // the nearest one they allow.
    void resized() override
    {
        // Setting corrected bounds calls resized again; this ends because a size that already fits
        // is not changed.
        if (productSizeRules)
            getConstrainer()->setBoundsForComponent(this, getBounds(), false, false, false, false);
    }

private:
    bool productSizeRules = false;
};
} // namespace

FakeDevice::FakeDevice(const juce::String& typeName, FakeDeviceSpec outputSpec, FakeDeviceSpec inputSpec)
    : juce::AudioIODevice(outputSpec.name.isNotEmpty() ? outputSpec.name : inputSpec.name, typeName),
      outSpec(std::move(outputSpec)), inSpec(std::move(inputSpec))
{
}

FakeDevice::~FakeDevice()
{
    close();
}

juce::String FakeDevice::open(const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels,
                              double sampleRate, int bufferSizeSamples)
{
    // Reopening first stops a running callback and forgets the old setup, so a refused open leaves
    // the device closed.
    close();
    if (outSpec.failOpen)
        return "The fake device refused to open";
    activeInputs = inputChannels;
    // Drops requested channels the device lacks. With two inputs and bits 0 to 3 requested, the
    // range from bit 2 is cleared and bits 0 and 1 stay. With no bits set the highest bit is -1
    // and the length 0.
    activeInputs.setRange(inSpec.inputs.size(), juce::jmax(0, activeInputs.getHighestBit() + 1), false);
    activeOutputs = outputChannels;
    activeOutputs.setRange(outSpec.outputs.size(), juce::jmax(0, activeOutputs.getHighestBit() + 1), false);
    // A rate or size of zero or less means the device's own: its first rate and its default size.
    rate = sampleRate > 0 ? sampleRate : outSpec.rates.getFirst();
    bufferSize = bufferSizeSamples > 0 ? bufferSizeSamples : outSpec.defaultSize;
    opened = true;
    openDevice = this;
    return {};
}

void FakeDevice::close()
{
    stop();
    opened = false;
    // Another device may have been opened since; closing this one must not hide it.
    if (openDevice == this)
        openDevice = nullptr;
}

void FakeDevice::start(juce::AudioIODeviceCallback* newCallback)
{
    if (!opened || newCallback == nullptr)
        return;
    // The callback prepares itself before it is stored, so render cannot reach it unprepared.
    newCallback->audioDeviceAboutToStart(this);
    callback = newCallback;
}

void FakeDevice::stop()
{
    // The field is emptied before the call, so a repeated stop, such as close after stop, does not
    // notify the callback twice.
    if (auto* old = std::exchange(callback, nullptr))
        old->audioDeviceStopped();
}

bool FakeDevice::showControlPanel()
{
    ++controlPanelShown;
    return true;
}

bool FakeDevice::render(int numSamples, bool silentInput)
{
    if (callback == nullptr)
        return false;
    const int ins = numActiveInputs(), outs = numActiveOutputs();
    // Kept allocated across sizes, so that a test can count the callback's
    // own allocations.
    inputBuffer.setSize(juce::jmax(1, ins), numSamples, false, false, true);
    outputBuffer.setSize(outs, numSamples, false, false, true);
    // At least one entry, so that data() is not null when the device has no active channels.
    inputPointers.resize((size_t) juce::jmax(1, ins));
    outputPointers.resize((size_t) juce::jmax(1, outs));
    for (int c = 0; c < ins; ++c)
    {
        // Input 1 carries 1.0, input 2 carries 2.0 and so on, which makes swapped or missing
        // channels visible.
        juce::FloatVectorOperations::fill(inputBuffer.getWritePointer(c), silentInput ? 0.0f : (float) (c + 1),
                                          numSamples);
        inputPointers[(size_t) c] = inputBuffer.getReadPointer(c);
    }
    for (int c = 0; c < outs; ++c)
    {
        // A 9 still there afterwards marks an output the callback did not write.
        juce::FloatVectorOperations::fill(outputBuffer.getWritePointer(c), 9.0f, numSamples);
        outputPointers[(size_t) c] = outputBuffer.getWritePointer(c);
    }
    callback->audioDeviceIOCallbackWithContext(inputPointers.data(), ins, outputPointers.data(), outs, numSamples, {});
    return true;
}

FakeDevice* FakeDevice::current()
{
    return openDevice;
}

FakeDeviceType::FakeDeviceType(const juce::String& typeName, std::vector<FakeDeviceSpec> devices,
                               bool separateInputsAndOutputs)
    : juce::AudioIODeviceType(typeName), specs(std::move(devices)), separate(separateInputsAndOutputs)
{
}

juce::StringArray FakeDeviceType::getDeviceNames(bool wantInputNames) const
{
    juce::StringArray names;
    // Without separate lists every device appears in both. Otherwise one without inputs is missing
    // from the input list, and one without outputs from the output list.
    for (const auto& s : specs)
        if (!separate || (wantInputNames ? !s.inputs.isEmpty() : !s.outputs.isEmpty()))
            names.add(s.name);
    return names;
}

int FakeDeviceType::getIndexOfDevice(juce::AudioIODevice* device, bool asInput) const
{
    auto* fake = dynamic_cast<FakeDevice*>(device);
    if (fake == nullptr)
        return -1;
    const auto name = asInput ? fake->inputName : fake->outputName;
    // Looks in the list for the same direction, because the same device can have a different index
    // in each.
    return name.isEmpty() ? -1 : getDeviceNames(asInput).indexOf(name);
}

const FakeDeviceSpec* FakeDeviceType::find(const juce::String& name) const
{
    // The result points into specs and lasts as long as this type does; an unknown name gives
    // null.
    for (const auto& s : specs)
        if (s.name == name)
            return &s;
    return nullptr;
}

juce::AudioIODevice* FakeDeviceType::createDevice(const juce::String& outputDeviceName,
                                                  const juce::String& inputDeviceName)
{
    const auto* out = find(outputDeviceName);
    // Without separate lists the output device serves both directions and the input name is
    // ignored.
    const auto* in = find(separate ? inputDeviceName : outputDeviceName);
    if (out == nullptr && in == nullptr)
        return nullptr;
    // A missing side borrows the other side's spec and then loses its channels. An input-only
    // device thus still has the rates, default size and failOpen that open reads from the output
    // spec.
    FakeDeviceSpec outSpec = out != nullptr ? *out : *in;
    FakeDeviceSpec inSpec = in != nullptr ? *in : *out;
    if (out == nullptr)
        outSpec.outputs.clear();
    if (in == nullptr)
        inSpec.inputs.clear();
    // The caller takes ownership.
    auto* device = new FakeDevice(getTypeName(), outSpec, inSpec);
    device->outputName = out != nullptr ? out->name : juce::String();
    device->inputName = in != nullptr ? in->name : juce::String();
    return device;
}

std::function<void(juce::OwnedArray<juce::AudioIODeviceType>&)> fakeTypes(std::vector<FakeDeviceSpec> devices)
{
    return fakeTypes({{"Fake", std::move(devices)}});
}

std::function<void(juce::OwnedArray<juce::AudioIODeviceType>&)>
fakeTypes(std::vector<std::pair<juce::String, std::vector<FakeDeviceSpec>>> types)
{
    // Holds its own copy of the specs, so it can be called repeatedly and adds new types to the
    // list, which owns them.
    return [types](juce::OwnedArray<juce::AudioIODeviceType>& list) {
        for (const auto& [name, devices] : types)
            list.add(new FakeDeviceType(name, devices));
    };
}

juce::AudioProcessor::BusesProperties TestProcessor::busesFor(int ins, int outs)
{
    juce::AudioProcessor::BusesProperties buses;
    // Zero inputs means no input bus at all, not an empty one.
    if (ins > 0)
        buses = buses.withInput("In", juce::AudioChannelSet::canonicalChannelSet(ins), true);
    return buses.withOutput("Out", juce::AudioChannelSet::canonicalChannelSet(outs), true);
}

TestProcessor::TestProcessor(int numIns, int numOuts, std::function<bool(const BusesLayout&)> onlyAccept)
    : juce::AudioProcessor(busesFor(numIns, numOuts)), ins(numIns), outs(numOuts), accept(std::move(onlyAccept))
{
}

bool TestProcessor::isBusesLayoutSupported(const BusesLayout& layout) const
{
    // Without a filter every layout is accepted.
    return accept ? accept(layout) : true;
}

void TestProcessor::prepareToPlay(double sampleRate, int blockSize)
{
    preparedRate = sampleRate;
    preparedSize = blockSize;
    ++prepares;
}

void TestProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const int b = numBlocks.load();
    // Also set when a block arrives before prepareToPlay, even an empty one.
    if (buffer.getNumSamples() > preparedSize || preparedSize == 0)
        overran = true;
    if (b < maxRecords)
    {
        auto& record = blocks[(size_t) b];
        record.numSamples = buffer.getNumSamples();
        record.numChannels = buffer.getNumChannels();
        for (int c = 0; c < juce::jmin(8, buffer.getNumChannels()); ++c)
            record.firstInput[(size_t) c] = buffer.getNumSamples() > 0 ? buffer.getSample(c, 0) : 0.0f;
        // Raised only after the record is filled, so a reader going by the count finds complete
        // records. When the array is full the count stays put and later blocks are not recorded.
        numBlocks = b + 1;
    }
    for (const auto m : midi)
    {
        const int e = numEvents.load();
        // One-byte messages such as MIDI clock have no data[1] to record, so they are skipped.
        if (e < maxRecords && m.numBytes >= 2)
        {
            events[(size_t) e] = {b, m.samplePosition, m.data[1]};
            numEvents = e + 1;
        }
    }
    // Overwrites the input, so output channel 0 reads 10 and channel 1 reads 11.
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        juce::FloatVectorOperations::fill(buffer.getWritePointer(c), 10.0f + (float) c, buffer.getNumSamples());
    // Cleared after recording, so incoming events are not passed on. While emitNote is above 0
    // each block sends that note instead.
    midi.clear();
    if (const int note = emitNote.load(); note > 0)
        midi.addEvent(juce::MidiMessage::noteOn(1, note, (juce::uint8) 100), 0);
}

juce::AudioProcessorEditor* TestProcessor::createEditor()
{
    return new TestEditor(*this, resizableEditor, productSizeRules);
}

void TestProcessor::getStateInformation(juce::MemoryBlock& block)
{
    block.reset();
    block.append(&value, sizeof(value));
}

void TestProcessor::setStateInformation(const void* data, int size)
{
    // State of another size is ignored and the current value stays.
    if (size == (int) sizeof(value))
        std::memcpy(&value, data, sizeof(value));
}
} // namespace TQ::Test
