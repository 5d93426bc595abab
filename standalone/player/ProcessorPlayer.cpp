/*
 * Runs the processor inside the audio device's callback. Starting a device picks a channel layout,
 * prepares the processor and sizes the buffers; each callback then collects the waiting MIDI, cuts
 * the block into pieces no longer than the prepared size and plays them one by one. Start, stop
 * and the callback share one spin lock, so the layout and buffers cannot change during a block.
 * MIDI that the processor leaves in its buffer goes on to the sender.
 */
#include "standalone/player/ProcessorPlayer.h"

namespace TQ::Standalone
{
namespace
{
juce::AudioProcessor::BusesLayout layoutOf(ProcessorPlayer::Channels c)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(juce::AudioChannelSet::canonicalChannelSet(c.first));
    layout.outputBuses.add(juce::AudioChannelSet::canonicalChannelSet(c.second));
    return layout;
}
} // namespace

ProcessorPlayer::ScopedLock::ScopedLock(ProcessorPlayer& p) noexcept : player(p)
{
    bool expected = false;
    // A failed exchange writes the value it found into expected, so it must be reset to false;
    // otherwise the next try would succeed on a lock that is already held.
    while (!player.lock.compare_exchange_weak(expected, true, std::memory_order_acquire))
        expected = false;
}

ProcessorPlayer::ScopedLock::~ScopedLock()
{
    player.lock.store(false, std::memory_order_release);
}

ProcessorPlayer::ProcessorPlayer(juce::AudioProcessor& processorToPlay, juce::AudioProcessLoadMeasurer& loadMeasurer)
    : processor(processorToPlay), loadMeter(loadMeasurer)
{
}

ProcessorPlayer::~ProcessorPlayer()
{
    sender.setOutput({});
}

// Tries the device's own channel counts first. For a mono input, stereo outputs and a 2-in, 2-out
// processor it tries 1/2, then 2/2, and playPiece feeds the one input to both channels. A device
// with two or more inputs gets no alternatives, and if nothing is supported the device's counts
// are returned anyway.
ProcessorPlayer::Channels ProcessorPlayer::findLayout() const
{
    std::vector<Channels> candidates{deviceChannels};
    if (deviceChannels.first == 0 || deviceChannels.first == 1)
    {
        candidates.emplace_back(defaultProcessorChannels.first, deviceChannels.second);
        candidates.emplace_back(deviceChannels.second, deviceChannels.second);
    }
    for (const auto& c : candidates)
        if (processor.checkBusesLayoutSupported(layoutOf(c)))
            return c;
    return deviceChannels;
}

// Makes room for the larger of the device and processor counts, and at least one channel, so that
// playPiece need not allocate. At a device start it runs again at the end, once the new processor
// layout is known.
void ProcessorPlayer::resizeChannels()
{
    const int most = juce::jmax(deviceChannels.first, deviceChannels.second, actualProcessorChannels.first,
                                actualProcessorChannels.second);
    channels.assign((size_t) juce::jmax(1, most), nullptr);
    tempBuffer.setSize(juce::jmax(1, most), juce::jmax(1, blockSize));
}

void ProcessorPlayer::audioDeviceAboutToStart(juce::AudioIODevice* device)
{
    const double newRate = device->getCurrentSampleRate();
    const int newSize = device->getCurrentBufferSizeSamples();
    const int ins = device->getActiveInputChannels().countNumberOfSetBits();
    const int outs = device->getActiveOutputChannels().countNumberOfSetBits();

    const ScopedLock sl(*this);
    sampleRate = newRate;
    blockSize = newSize;
    deviceChannels = {ins, outs};
    resizeChannels();

    // Pairs every prepareToPlay with a release, also when the device restarts without a stop.
    if (prepared)
        processor.releaseResources();
    prepared = false;

    // A device that reports no rate or no block size leaves the processor
    // unprepared: its blocks stay silent rather than run an unprepared
    // processor.
    if (sampleRate > 0.0 && blockSize > 0)
    {
        messageCollector.reset(sampleRate);
        // Must be set before findLayout, which reads it, and before setPlayConfigDetails changes
        // the processor's counts.
        defaultProcessorChannels = {processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()};
        actualProcessorChannels = findLayout();
        processor.setPlayConfigDetails(actualProcessorChannels.first, actualProcessorChannels.second, sampleRate,
                                       blockSize);
        // playPiece hands over float buffers only.
        processor.setProcessingPrecision(juce::AudioProcessor::singlePrecision);
        processor.prepareToPlay(sampleRate, blockSize);
        loadMeter.reset(sampleRate, blockSize);
        // Reserved up front, so that ordinary MIDI traffic does not allocate in the audio
        // callback.
        incomingMidi.ensureSize((size_t) midiBytesPerBlock);
        pieceMidi.ensureSize((size_t) midiBytesPerBlock);
        prepared = true;
    }
    resizeChannels();
}

void ProcessorPlayer::audioDeviceStopped()
{
    const ScopedLock sl(*this);
    if (prepared)
        processor.releaseResources();
    sampleRate = 0.0;
    blockSize = 0;
    prepared = false;
    tempBuffer.setSize(1, 1);
}

void ProcessorPlayer::handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message)
{
    // The collector does its own locking, so MIDI threads do not contend for the player's spin
    // lock. It places the message in a later block by its time stamp.
    messageCollector.addMessageToQueue(message);
}

void ProcessorPlayer::setMidiOutput(juce::MidiOutput* output)
{
    midiOutput = output;
    // The sender keeps the plain pointer, so the port must stay alive until another output is set;
    // when setOutput returns, the old one is no longer in use.
    if (output != nullptr)
        sender.setOutput([output](const juce::MidiMessage& m) { output->sendMessageNow(m); });
    else
        sender.setOutput({});
}

void ProcessorPlayer::setMidiSink(MidiSender::Output sink)
{
    midiOutput = nullptr;
    sender.setOutput(std::move(sink));
}

void ProcessorPlayer::audioDeviceIOCallbackWithContext(const float* const* inputChannelData, int numInputChannels,
                                                       float* const* outputChannelData, int numOutputChannels,
                                                       int numSamples, const juce::AudioIODeviceCallbackContext&)
{
    juce::ScopedNoDenormals noDenormals;
    const ScopedLock sl(*this);

    const auto silence = [&] {
        for (int c = 0; c < numOutputChannels; ++c)
            if (outputChannelData[c] != nullptr)
                juce::FloatVectorOperations::clear(outputChannelData[c], numSamples);
    };
    if (numSamples <= 0)
        return;
    if (!prepared)
    {
        silence();
        return;
    }

    // Taken even while the processor is suspended, so that messages from that time are dropped
    // instead of arriving in a burst afterwards.
    incomingMidi.clear();
    messageCollector.removeNextBlockOfMessages(incomingMidi, numSamples);
    if (processor.isSuspended())
    {
        silence();
        return;
    }

    // One start time serves all pieces; the sender adds each piece's offset to it.
    const double startMs = juce::Time::getMillisecondCounterHiRes();
    // The processor must not get more samples than it was prepared for. With a block size of 512,
    // 1200 samples become pieces of 512, 512 and 176, and a MIDI event at sample 600 lands at 88
    // in the second.
    for (int offset = 0; offset < numSamples; offset += blockSize)
    {
        const int n = juce::jmin(blockSize, numSamples - offset);
        pieceMidi.clear();
        for (auto it = incomingMidi.findNextSamplePosition(offset); it != incomingMidi.cend(); ++it)
        {
            const auto m = *it;
            if (m.samplePosition >= offset + n)
                break;
            pieceMidi.addEvent(m.data, m.numBytes, m.samplePosition - offset);
        }
        playPiece(inputChannelData, numInputChannels, outputChannelData, numOutputChannels, offset, n, startMs);
    }
}

// Builds one in-place buffer: each channel holds its input before processing and its output after.
// Channels that have a device output use its memory directly, the others use tempBuffer.
void ProcessorPlayer::playPiece(const float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                                int offset, int numSamples, double blockStartMs)
{
    const int ins = actualProcessorChannels.first;
    const int outs = actualProcessorChannels.second;
    const int total = juce::jmin(juce::jmax(ins, outs), (int) channels.size(), tempBuffer.getNumChannels());

    for (int k = 0; k < total; ++k)
    {
        float* dest = k < outs && k < numOutputs && outputs[k] != nullptr ? outputs[k] + offset
                                                                          : tempBuffer.getWritePointer(k);
        channels[(size_t) k] = dest;
        // Inputs repeat when the device has fewer than the processor. Channels without a source
        // are cleared, so no stale samples reach the processor.
        const float* source =
            k < ins && numInputs > 0 ? inputs[k % numInputs] : nullptr;
        if (source != nullptr)
        {
            // Nothing to copy when the device uses the same memory for input and output.
            if (source + offset != dest)
                juce::FloatVectorOperations::copy(dest, source + offset, numSamples);
        }
        else
            juce::FloatVectorOperations::clear(dest, numSamples);
    }
    // Device outputs the processor does not play stay silent.
    for (int c = juce::jmin(outs, total); c < numOutputs; ++c)
        if (outputs[c] != nullptr)
            juce::FloatVectorOperations::clear(outputs[c] + offset, numSamples);

    // Refers to the channel pointers without copying, so processBlock writes straight into the
    // device's outputs.
    juce::AudioBuffer<float> buffer(channels.data(), total, numSamples);
    const double before = juce::Time::getMillisecondCounterHiRes();
    processor.processBlock(buffer, pieceMidi);
    loadMeter.registerRenderTime(juce::Time::getMillisecondCounterHiRes() - before, numSamples);

    // processBlock has replaced or kept the events in pieceMidi by now. Their positions count from
    // the start of the piece, hence the offset.
    if (sender.hasOutput())
        sender.push(pieceMidi, offset, blockStartMs, sampleRate);
}
} // namespace TQ::Standalone
