/*
 * Ties the processor, the audio device and the settings together. The constructor creates the
 * processor, then the player that refers to it, and init registers the callbacks before it opens a
 * device, so blocks may arrive before construction ends. Each block passes the mute switch on its
 * way to the player, which gets silence in place of the input while muting is on. The destructor
 * writes the device settings back and detaches the callbacks before it deletes the player, because
 * the device manager holds plain pointers to both.
 */
#include "standalone/holder/PluginHolder.h"

#include "standalone/holder/StateText.h"

#include "foundation/serializing/TreeLoader.h"
#include "foundation/serializing/TreeSaver.h"

namespace TQ::Standalone
{
namespace
{
// Inputs passed in stay the caller's: the holder keeps only a reference, so they must outlive it.
Audio::MidiDevices::Inputs& inputsOf(const PluginHolder::Options& options)
{
    return options.midiInputs != nullptr ? *options.midiInputs : Audio::MidiDevices::SystemInputs::get();
}
} // namespace

void PluginHolder::DeviceManager::createAudioDeviceTypes(juce::OwnedArray<juce::AudioIODeviceType>& types)
{
    if (createTypes)
        createTypes(types);
    else
        createDefaultDeviceTypes(types);
}

void PluginHolder::createDefaultDeviceTypes(juce::OwnedArray<juce::AudioIODeviceType>& types)
{
    // JACK first: it lists devices only while a server runs, and a musician
    // who runs one means the program to play through it.
    if (auto* jack = juce::AudioIODeviceType::createAudioIODeviceType_JACK())
        types.add(jack);
    // JUCE returns null for a device type that is not available here, so the array can stay empty.
    // It owns whatever is added.
    if (auto* alsa = juce::AudioIODeviceType::createAudioIODeviceType_ALSA())
        types.add(alsa);
}

PluginHolder::PluginHolder(juce::PropertySet& settingsToUse, Options options)
    : settings(settingsToUse), deviceManager(std::move(options.createDeviceTypes)),
      midiInputSource(inputsOf(options)), midiInputs(deviceManager, midiInputSource)
{
    inputMuteState.shouldMuteInput = true;
    createProcessor(options.createProcessor);
    // Leaves only the main buses on, so that the bus 0 counts read below describe all the channels
    // in use.
    processor->disableNonMainBuses();
    // Provisional values; the player sets the device's own rate and block size when one starts.
    processor->setRateAndBufferSizeDetails(44100.0, 512);
    player = std::make_unique<ProcessorPlayer>(*processor, loadMeter);

    const auto [ins, outs] = getChannelConfiguration();
    // With 0 inputs and 2 outputs this is false and init asks for no device inputs; with 2 and 2
    // it is true and init asks for both.
    inputMuteState.hasFeedbackLoop = ins > 0 && outs > 0;
    init(ins > 0);
}

void PluginHolder::createProcessor(const ProcessorFactory& factory)
{
    // As JUCE's plug-in clients do: the processor asks both which wrapper
    // made it.
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
    // The AudioProcessor constructor reads this value, so it must be set before the factory runs.
    // It is put back afterwards, or processors created later would also take themselves for
    // standalone ones.
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Standalone);
    processor = factory();
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    jassert(processor != nullptr);
}

std::pair<int, int> PluginHolder::getChannelConfiguration()
{
    const auto* in = processor->getBus(true, 0);
    const auto* out = processor->getBus(false, 0);
    return {in != nullptr ? in->getNumberOfChannels() : 0, out != nullptr ? out->getNumberOfChannels() : 0};
}

void PluginHolder::init(bool enableAudioInput)
{
    // Registered while no device is open, so that the open below reaches audioDeviceAboutToStart
    // and prepares the player. The empty identifier subscribes the player to every enabled MIDI
    // input.
    deviceManager.addAudioCallback(this);
    deviceManager.addMidiInputDeviceCallback({}, player.get());

    if (auto xml = settings.getXmlValue("midiDevices"))
    {
        // Loading replaces the list that the poll at construction made; without a saved value that
        // list stays.
        Serializing::TreeLoader loader({}, juce::ValueTree::fromXml(*xml));
        midiInputs.reflect(loader);
    }
    // Read before the device opens, so that the first block already follows the saved choice.
    // Without one the input is muted.
    inputMuteState.shouldMuteInput = settings.getBoolValue("shouldMuteInput", true);

    const auto [ins, outs] = getChannelConfiguration();
    auto saved = settings.getXmlValue("audioSetup");
    // Missing or unreadable XML, or another root tag, counts as no saved set-up, and the default
    // devices are opened. The true passed below falls back to them as well when the saved devices
    // fail.
    const bool usable = saved != nullptr && saved->hasTagName("DEVICESETUP");
    const auto error =
        deviceManager.initialise(enableAudioInput ? ins : 0, outs, usable ? saved.get() : nullptr, true, {}, nullptr);
    // The reason goes to the windows, which say that no device is open.
    if (deviceManager.getCurrentAudioDevice() == nullptr && error.isEmpty())
        deviceStatus.retryDefaultDevice();
    else
        deviceStatus.report(error);

    // Taken before the saved state is applied, since reloadPluginState returns to exactly this
    // block.
    processor->getStateInformation(initialState);

    juce::MemoryBlock block;
    if (StateText::decode(settings.getValue("filterstate"), block) && block.getSize() > 0)
        setPluginState(block);
}

PluginHolder::~PluginHolder()
{
    // JUCE gives null here when no set-up was ever chosen explicitly. That stores an empty value,
    // which the next start treats as no saved set-up.
    auto setup = deviceManager.createStateXml();
    settings.setValue("audioSetup", setup.get());

    Serializing::TreeSaver saver({}, "Tree");
    midiInputs.reflect(saver);
    auto list = saver.getTree().createXml();
    settings.setValue("midiDevices", list.get());
    settings.setValue("shouldMuteInput", inputMuteState.shouldMuteInput.load());

    // Removing the audio callback can call audioDeviceStopped, which uses the player, so the
    // player is deleted last.
    deviceManager.removeMidiInputDeviceCallback({}, player.get());
    deviceManager.removeAudioCallback(this);
    deviceManager.closeAudioDevice();
    player.reset();
}

void PluginHolder::savePluginState()
{
    juce::MemoryBlock block;
    processor->getStateInformation(block);
    settings.setValue("filterstate", StateText::encode(block));
}

void PluginHolder::reloadPluginState()
{
    setPluginState(initialState);
}

void PluginHolder::setPluginState(const juce::MemoryBlock& block)
{
    processor->setStateInformation(block.getData(), (int) block.getSize());
}

void PluginHolder::audioDeviceIOCallbackWithContext(const float* const* inputChannelData, int numInputChannels,
                                                    float* const* outputChannelData, int numOutputChannels,
                                                    int numSamples,
                                                    const juce::AudioIODeviceCallbackContext& context)
{
    // Read once per block, so a switch during a block takes effect at the next one.
    if (inputMuteState.shouldMuteInput.load())
    {
        // Handing out read pointers keeps the cleared flag set, so this is normally just a test of
        // the flag.
        if (!emptyBuffer.hasBeenCleared())
            emptyBuffer.clear();
        // A callback with more inputs or samples than the device announced
        // gets no inputs at all, which the player plays as silence too.
        const bool fits = numInputChannels <= emptyBuffer.getNumChannels() && numSamples <= emptyBuffer.getNumSamples();
        player->audioDeviceIOCallbackWithContext(fits ? emptyBuffer.getArrayOfReadPointers() : nullptr,
                                                 fits ? numInputChannels : 0, outputChannelData, numOutputChannels,
                                                 numSamples, context);
        return;
    }
    player->audioDeviceIOCallbackWithContext(inputChannelData, numInputChannels, outputChannelData, numOutputChannels,
                                             numSamples, context);
}

void PluginHolder::audioDeviceAboutToStart(juce::AudioIODevice* device)
{
    // Allocated here rather than in the I/O callback. For 2 active inputs and 512 samples, a muted
    // block of 1024 samples does not fit and is passed on without inputs.
    emptyBuffer.setSize(device->getActiveInputChannels().countNumberOfSetBits(),
                        device->getCurrentBufferSizeSamples());
    emptyBuffer.clear();
    player->audioDeviceAboutToStart(device);
    auto* output = deviceManager.getDefaultMidiOutput();
    if (output != player->getMidiOutput())
        player->setMidiOutput(output);
}

void PluginHolder::audioDeviceStopped()
{
    // The device manager owns the MIDI output and may delete it once its callbacks are stopped, so
    // the player must let go of it here; the next start fetches the current one.
    if (player->getMidiOutput() != nullptr)
        player->setMidiOutput(nullptr);
    player->audioDeviceStopped();
    emptyBuffer.setSize(0, 0);
}
} // namespace TQ::Standalone
