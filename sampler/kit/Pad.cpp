/*
 * Builds, copies, saves and loads a pad, and turns an audio file into its sound. A file load has
 * two steps: decodeAudioFile makes a buffer without touching a pad, then installDecodedFile
 * replaces the layers with it. Copies and moves share the parameter tree and the playback record,
 * so a value written there through one pad shows in the others. The pad's rate must be stored
 * before prepareLayers is called, which changes nothing while the rate is 0.
 */
#include "sampler/kit/Pad.h"

#include "sampler/samples/DataSourceReader.h"
#include "sampler/samples/RefCounted.h"
#include "sampler/samples/SampleFormats.h"
#include "sampler/samples/SampleLimits.h"

#include "foundation/files/FileHelpers.h"
#include "foundation/serializing/ChildContainerSerializer.h"
#include "plugin/audio/AudioReading.h"

#include <algorithm>

namespace TQ::Audio::DrumSampler
{
Pad::Pad() : params(makeCollected<PadParams>()), playback(makeCollected<PadPlayback>())
{
    resizeLayers(1);
}

Pad::Pad(const Pad& other)
    : initPadFunc(other.initPadFunc), sampleRate(other.sampleRate.load()), channelCount(other.channelCount.load()),
      blockSize(other.blockSize.load()), params(other.params), playback(other.playback), layers(other.layers),
      name(other.name)
{
}

Pad& Pad::operator=(const Pad& other)
{
    if (this == &other)
        return *this;
    initPadFunc = other.initPadFunc;
    sampleRate.exchange(other.sampleRate.load());
    channelCount.exchange(other.channelCount.load());
    blockSize.exchange(other.blockSize.load());
    params = other.params;
    playback = other.playback;
    layers = other.layers;
    name = other.name;
    return *this;
}

// params and playback are copied, not moved, so the source keeps the pointers that reflect and
// installDecodedFile dereference unchecked. It ends with no layers and no name.
Pad::Pad(Pad&& other) noexcept
    : initPadFunc(std::move(other.initPadFunc)), sampleRate(other.sampleRate.load()),
      channelCount(other.channelCount.load()), blockSize(other.blockSize.load()), params(other.params),
      playback(other.playback), layers(std::move(other.layers)), name(std::move(other.name))
{
    other.layers.clear();
    other.name = {};
}

Pad& Pad::operator=(Pad&& other) noexcept
{
    // Without this check a self-move would reach the clearing lines below and lose the pad's own
    // layers and name.
    if (this == &other)
        return *this;
    initPadFunc = std::move(other.initPadFunc);
    sampleRate.exchange(other.sampleRate.load());
    channelCount.exchange(other.channelCount.load());
    blockSize.exchange(other.blockSize.load());
    params = other.params;
    playback = other.playback;
    layers = std::move(other.layers);
    other.layers.clear();
    name = std::move(other.name);
    other.name = {};
    return *this;
}

Pad::~Pad()
{
    // In the order the records were built in reverse: name, layers, playback,
    // parameters, init function.
    name = {};
    layers.clear();
    playback.reset();
    params.reset();
    initPadFunc = nullptr;
}

void Pad::resizeLayers(int n)
{
    // A negative n counts as 0; cast to size_t it would ask reserve for a huge capacity.
    n = std::max(n, 0);
    if (size_t(n) > layers.capacity())
        layers.reserve(size_t(n));
    // At most one of the two loops runs: 3 layers to 1 pops two, 1 to 3 appends two.
    while (int(layers.size()) > n)
        layers.pop_back();
    while (int(layers.size()) < n)
        layers.emplace_back();
}

void Pad::reflect(Reflector& r)
{
    r.addChild("Params", *params);

    if (auto* child = r.getChild("Layers"))
    {
        if (r.isLoading())
        {
            // A list of 12 elements gives n = 8 and the last four are never read; an empty list
            // gives 0 and leaves the pad without layers.
            const int n = std::clamp(child->getNumChildren(), 0, maxLayers);
            resizeLayers(n);
            for (int i = 0; i < n && i < int(layers.size()); ++i)
                if (auto* element = child->getChildAt(i))
                    layers[size_t(i)].reflect(*element);
        }
        else
        {
            for (auto& layer : layers)
                if (auto* element = child->addArrayChild("Layer"))
                    layer.reflect(*element);
        }
    }

    r.addProperty("name", name);

    if (r.getOptions().mode == 1 && r.getOptions().carriesSettings())
        r.addChildWith("Playback",
                       [this](Reflector& child)
                       {
                           child.addAtomicBool("mute", playback->mute);
                           child.addAtomicBool("solo", playback->solo);
                       });

    // Comes last, so a listener finds the layers, name and flags already loaded. Saving triggers
    // nothing.
    if (r.isLoading())
        playback->broadcaster.trigger();
}

void Pad::prepareLayers(int newBlockSize)
{
    for (auto& layer : layers)
    {
        const double rate = sampleRate.load();
        auto& part = layer.sample;
        // Written as a negation so that a NaN rate is skipped too. Both values must match to skip:
        // a layer at 48000 Hz and 256 frames, asked for 512, is updated, and a repeat of that call
        // leaves it alone.
        if (!(rate > 0.0) || (part.sampleRate.load() == rate && part.maxBlockSize.load() == newBlockSize))
            continue;
        part.maxBlockSize.exchange(newBlockSize);
        part.sampleRate.exchange(rate);
        if (part.buffer != nullptr)
            part.buffer->update(newBlockSize, rate);
    }
}

namespace
{
bool fail(juce::String* error, const juce::String& why)
{
    if (error != nullptr)
        *error = why;
    return false;
}
} // namespace

// A local Kick.wav gives "Kick", while a web address ending in /Kick.wav gives "Kick.wav" with its
// extension. toString(false) leaves the query parameters out of the label.
juce::String Pad::getSampleNameFor(const juce::URL& url)
{
    return url.isLocalFile() ? url.getLocalFile().getFileNameWithoutExtension()
                             : url.toString(false).fromLastOccurrenceOf("/", false, false);
}

bool Pad::loadAudioFile(const juce::URL& url, juce::String* error)
{
    auto decoded = decodeAudioFile(url, error);
    if (decoded == nullptr)
        return false;
    installDecodedFile(std::move(decoded));
    return true;
}

std::shared_ptr<Sample::FileBuffer> Pad::decodeAudioFile(const juce::URL& url, juce::String* error)
{
    // Stores the reason and yields the null result in one expression, so each refusal below can
    // return it directly.
    const auto refuse = [error](const juce::String& why)
    {
        fail(error, why);
        return std::shared_ptr<Sample::FileBuffer>();
    };
    // A local file must be a regular one: a FIFO or device would block here.
    if (url.isLocalFile() && !Files::isRegularFile(url.getLocalFile()))
        return refuse("Not a file");

    Sampler::installSampleFormats();
    FileReader file(url);
    // The reader belongs to file, so this pointer is good only while file is in scope.
    auto* reader = file.reader.get();
    if (reader == nullptr)
        return refuse(file.error.isNotEmpty() ? file.error : juce::String("Unknown audio format"));
    // A file without a single frame would become a pad that never sounds.
    if (!(reader->sampleRate > 0.0) || reader->numChannels == 0 || reader->lengthInSamples <= 0)
        return refuse("No audio in the file");
    // Checked before the buffer is sized, so a refused file costs no sample memory.
    if (!Sampler::Source::isAcceptable(*reader))
        return refuse("The file is too long (more than " + juce::String(Sampler::Limits::maxFrames) + " frames or " +
                      juce::String(Sampler::Limits::maxChannels) + " channels)");

    auto sample = std::make_shared<Sample::FileBuffer>();
    sample->sampleRate = reader->sampleRate;
    // JUCE gives the length in 64 bits but sizes buffers in int, so the length check above has to
    // come before this cast.
    const int frames = int(std::max<juce::int64>(reader->lengthInSamples, 0));
    sample->audio.setSize(int(reader->numChannels), frames);
    // The two true flags ask for the left and the right channel. On failure the partly filled
    // sample is freed on return, as nothing else holds it.
    if (!reader->read(&sample->audio, 0, frames, 0, true, true))
        return refuse("The file could not be read");
    sample->name = getSampleNameFor(url);
    return sample;
}

void Pad::installDecodedFile(std::shared_ptr<Sample::FileBuffer> decoded)
{
    if (decoded == nullptr)
        return;
    // Clearing first matters: resizeLayers(1) alone would keep the old first layer with its
    // category and parameters.
    layers.clear();
    resizeLayers(1);
    layers[0].sample.sample.set(collect(RefCounted<Sample::Base>(std::move(decoded))));
    // Must follow the set above, so that the buffer is built for the new source.
    layers[0].sample.rebuildBuffer();

    // The new layer has not been through Pads::prepare. If the host has not prepared yet, the rate
    // is still 0, this does nothing and the later prepare does the work.
    prepareLayers(blockSize.load());
    // setSize does nothing when the size already matches, as Pads::prepare leaves it.
    playback->perPad.setSize(channelCount.load(), blockSize.load());

    playback->broadcaster.trigger();
}
} // namespace TQ::Audio::DrumSampler
