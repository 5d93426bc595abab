#pragma once

// Real audio files and images for the sampler's tests, written with JUCE's
// own formats: a sine per channel (channel c at 220 Hz x (c + 1)).

#include "sampler/formats/QLACFormat.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace TQ::Test
{
inline juce::AudioBuffer<float> makeTones(int channels, int frames, double rate)
{
    juce::AudioBuffer<float> audio(channels, frames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            audio.setSample(c, i,
                            0.5f * float(std::sin(juce::MathConstants<double>::twoPi * 220.0 * (c + 1) * i / rate)));
    return audio;
}

// The audio in the given format ("wav", "flac", "aiff" or "qlac") as bytes.
inline juce::MemoryBlock encodeAudio(const juce::String& format, const juce::AudioBuffer<float>& audio, double rate,
                                     int bits = 16)
{
    std::unique_ptr<juce::AudioFormat> f;
    if (format == "flac")
        f = std::make_unique<juce::FlacAudioFormat>();
    else if (format == "qlac")
        f = std::make_unique<TQ::Audio::Formats::QLAC::Format>();
    else if (format == "aiff")
        f = std::make_unique<juce::AiffAudioFormat>();
    else
        f = std::make_unique<juce::WavAudioFormat>();
    juce::MemoryBlock bytes;
    auto* stream = new juce::MemoryOutputStream(bytes, false);
    std::unique_ptr<juce::AudioFormatWriter> writer(
        f->createWriterFor(stream, rate, (unsigned) audio.getNumChannels(), bits, {}, 0));
    if (writer == nullptr)
    {
        delete stream;
        return {};
    }
    writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
    writer.reset();
    return bytes;
}

inline juce::File writeAudioFile(const juce::File& file, const juce::AudioBuffer<float>& audio, double rate,
                                 int bits = 16)
{
    const auto bytes = encodeAudio(file.getFileExtension().substring(1), audio, rate, bits);
    file.replaceWithData(bytes.getData(), bytes.getSize());
    return file;
}

// A folder of its own under the temporary folder, deleted with the object.
struct ScratchFolder
{
    ScratchFolder() : folder(juce::File::createTempFile("sampler-test")) { folder.createDirectory(); }
    ~ScratchFolder() { folder.deleteRecursively(); }

    juce::File operator/(const juce::String& name) const { return folder.getChildFile(name); }

    juce::File folder;
};
} // namespace TQ::Test
