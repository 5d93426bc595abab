/*
 * Turns each kind of sample source into a playable buffer and saves or restores it through a
 * Reflector. createBuffer wraps the source's data in a reader or stored audio: disk files,
 * embedded resources and document audio get a ThreadedBuffer, while silence and unresolved
 * relative files get a ResampledInternalBuffer. reflect runs for both saving and loading, so one
 * property list serves both directions. Document audio also passes through encodeWav and
 * decodeWav, which carry it as base64 text. Holder keeps the chosen source by counted reference
 * and swaps it whole.
 */
#include "sampler/samples/SampleSources.h"

#include "sampler/samples/DataSourceReader.h"
#include "sampler/samples/ResampledInternalBuffer.h"
#include "sampler/samples/SampleLimits.h"
#include "sampler/samples/SampleName.h"
#include "sampler/samples/ThreadedBuffer.h"

#include "plugin/audio/SndfileReader.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace TQ::Audio::DrumSampler::Sample
{
namespace
{
// The one 2 x 1 silence every None copies.
const juce::AudioBuffer<float>& getNoneAudio()
{
    // Built on the first call; C++ makes this initialisation run once even when several threads
    // arrive together.
    static const juce::AudioBuffer<float> silence = []
    {
        juce::AudioBuffer<float> b(2, 1);
        b.clear();
        return b;
    }();
    return silence;
}

// Leaves shareKey at its default, unlike Binary::createBuffer.
std::unique_ptr<Sampler::ResampledBuffer> fileBuffer(const juce::File& file)
{
    return std::make_unique<Sampler::ThreadedBuffer>(std::make_shared<Sampler::Source::Reader>(file));
}
} // namespace

std::unique_ptr<Sampler::ResampledBuffer> None::createBuffer()
{
    // StoredBuffer takes its audio by move, so it gets a deep copy and the shared silence stays
    // intact.
    juce::AudioBuffer<float> copy;
    copy.makeCopyOf(getNoneAudio());
    return std::make_unique<Sampler::ResampledInternalBuffer>(
        std::make_shared<Sampler::Source::StoredBuffer>(std::move(copy), 44100.0));
}

std::unique_ptr<Sampler::ResampledBuffer> FileSystem::createBuffer()
{
    return fileBuffer(file);
}

void FileSystem::reflect(Reflector& r)
{
    auto path = file.getFullPathName();
    r.addProperty("file", path);
    // Only an absolute path becomes a File: "kick.wav" or an empty string loads as an empty File,
    // since juce::File expects absolute paths.
    if (r.isLoading())
        file = path.isNotEmpty() && juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
}

juce::String Binary::getDisplayName() const
{
    const auto fields = parseSampleName(resource.name);
    const auto name = getSampleField(fields, "NAME");
    return name.isNotEmpty() ? name : getSampleField(fields, "SRC");
}

std::unique_ptr<Sampler::ResampledBuffer> Binary::createBuffer()
{
    if (!Binaries::exists(resource))
        return nullptr;
    const auto info = Binaries::getBinaryInfo(resource);
    auto buffer = std::make_unique<Sampler::ThreadedBuffer>(std::make_shared<Sampler::Source::Reader>(info));
    // Embedded audio is the same for every instance: decoded once for all.
    buffer->shareKey = info.data;
    return buffer;
}

void Binary::reflect(Reflector& r)
{
    r.addProperty("name", resource.name);
    r.addProperty("category", resource.category);
}

juce::String RelativeFile::getName() const
{
    // Resolved anew on every call, so the name follows the directory's present state.
    const auto resolved = RelativeFiles::resolve(object);
    return resolved.error.isEmpty() ? resolved.file.getFullPathName() : juce::String();
}

std::unique_ptr<Sampler::ResampledBuffer> RelativeFile::createBuffer()
{
    // resolve hands out only regular files inside the directory; anything
    // else is an error with or without a path.
    const auto resolved = RelativeFiles::resolve(object);
    if (resolved.error.isNotEmpty() || resolved.file.getFullPathName().isEmpty() || !resolved.file.existsAsFile())
        return std::make_unique<Sampler::ResampledInternalBuffer>(nullptr);
    return fileBuffer(resolved.file);
}

void RelativeFile::reflect(Reflector& r)
{
    r.addChildWith("File",
                   [this](Reflector& child)
                   {
                       child.addProperty("category", object.category);
                       child.addProperty("path", object.path);
                   });
}

std::unique_ptr<Sampler::ResampledBuffer> FileBuffer::createBuffer()
{
    // The buffer gets its own copy because this source stays shared. sampleRate goes along
    // separately, as decodeWav drops the rate in the WAV header.
    juce::AudioBuffer<float> copy;
    copy.makeCopyOf(audio);
    return std::make_unique<Sampler::ThreadedBuffer>(
        std::make_shared<Sampler::Source::StoredBuffer>(std::move(copy), sampleRate));
}

juce::MemoryBlock FileBuffer::encodeWav(const juce::AudioBuffer<float>& audio)
{
    juce::MemoryBlock bytes;
    if (audio.getNumChannels() < 1 || audio.getNumSamples() < 1)
        return bytes;
    // The writer owns the stream only once createWriterFor succeeds; on failure it is still ours
    // to delete.
    auto* stream = new juce::MemoryOutputStream(bytes, false);
    std::unique_ptr<juce::AudioFormatWriter> writer(juce::WavAudioFormat().createWriterFor(
        stream, 48000.0, juce::AudioChannelSet::canonicalChannelSet(audio.getNumChannels()), 24, {}, 0));
    if (writer == nullptr)
    {
        delete stream;
        return {};
    }
    writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
    writer.reset(); // finishes the header and lets go of the stream
    return bytes;
}

bool FileBuffer::decodeWav(const void* data, size_t size, juce::AudioBuffer<float>& audio)
{
    juce::String reason;
    auto stream = std::make_unique<juce::MemoryInputStream>(data, size, false);
    // Until release below, the unique_ptr still owns the stream, so a failed open frees it on
    // return.
    std::unique_ptr<juce::AudioFormatReader> reader = SndfileReader::open(stream.get(), unsigned(SndfileKind::wav), reason);
    if (reader != nullptr)
        stream.release(); // the reader owns it now
    if (reader == nullptr || !Sampler::Source::isAcceptable(*reader))
        return false;

    // A WAV image is uncompressed: its header may not claim more frames than
    // the bytes hold.
    const auto bytesPerFrame = juce::int64(reader->numChannels) * juce::int64(std::max(1u, reader->bitsPerSample / 8));
    // Checked before anything is allocated for the frames. Stereo at 24 bits takes 2 x 3 = 6 bytes
    // a frame, so an image of 600044 bytes may claim at most 100007 frames.
    if (reader->lengthInSamples * bytesPerFrame > juce::int64(size))
        return false;

    const int frames = int(reader->lengthInSamples);
    // Read into a local buffer, so a failed read leaves the caller's audio untouched.
    juce::AudioBuffer<float> loaded(int(reader->numChannels), frames);
    if (!reader->read(&loaded, 0, frames, 0, true, reader->numChannels > 1))
        return false;
    audio = std::move(loaded);
    return true;
}

void FileBuffer::reflect(Reflector& r)
{
    if (!r.isLoading())
    {
        // A loaded image wins over audio, so audio must not be altered after a load: the change
        // would not be saved.
        const auto bytes = loadedImage.isEmpty() ? encodeWav(audio) : loadedImage;
        auto text = bytes.isEmpty() ? juce::String() : juce::Base64::toBase64(bytes.getData(), bytes.getSize());
        r.addProperty("data", text);
    }
    else
    {
        const auto value = r.read("data");
        if (value.getKind() == Reflector::Value::Kind::String)
        {
            juce::MemoryOutputStream decoded;
            const auto& text = value.getString();
            // loadedImage is set only after a full decode. If a new source fails here, both it and
            // audio stay empty, and the next save writes an empty "data".
            if (!text.empty() && juce::Base64::convertFromBase64(decoded, juce::StringRef(text.c_str())) &&
                decodeWav(decoded.getData(), decoded.getDataSize(), audio))
                loadedImage = decoded.getMemoryBlock();
        }
    }
    r.addProperty("sampleRate", sampleRate);
    r.addProperty("name", name);
}

void Holder::reset()
{
    source = makeCollected<None>();
}

void Holder::set(RefCounted<Base> newSource)
{
    // A null is stored as given, and the dereferencing operators do not check for it; use reset
    // for "no sample".
    source = std::move(newSource);
}
} // namespace TQ::Audio::DrumSampler::Sample
