/*
 * Builds test audio in memory: an Encoding makes a JUCE format, and encode writes a generated
 * signal through it into a block. Damaged files are instead located in the source tree.
 */
#pragma once

// Valid audio written by the program's writers, and the damaged files that
// the loaders must refuse, shared by the loading tests.

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>
#include <memory>
#include <vector>

namespace TQ::Test
{
inline juce::File damagedFixture(const char* name)
{
    // Built from the source folder, so tests don't depend on the working directory. A missing file
    // is not reported here; callers check.
    return juce::File(TAMBRIX_SOURCE_DIR).getChildFile("tests/fixtures/damaged").getChildFile(name);
}

// Noise-like but repeatable, full scale, so every bit of a sample matters.
inline juce::AudioBuffer<float> makeSignal(int channels, int frames)
{
    juce::AudioBuffer<float> audio(channels, frames);
    // Noise is drawn channel by channel from one generator, so changing the loop order or the
    // frame count changes later channels.
    juce::Random random(1234 + channels);
    // The peak stays below 0.9 + 0.045 = 0.945, so nothing clips. Each channel has its own sine
    // frequency, which makes swapped channels visible.
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            audio.setSample(c, i, 0.9f * float(std::sin(0.013 * i * (c + 1))) + 0.09f * (random.nextFloat() - 0.5f));
    return audio;
}

struct Encoding
{
    const char* name;
    std::function<std::unique_ptr<juce::AudioFormat>()> make;
    int channels;
    int bits;
};

// Tests also select entries by the start of their name, such as "WAV", so renaming one can drop it
// from a test.
inline const std::vector<Encoding>& encodings()
{
    static const std::vector<Encoding> all = {
        {"WAV 8", [] { return std::make_unique<juce::WavAudioFormat>(); }, 1, 8},
        {"WAV 16", [] { return std::make_unique<juce::WavAudioFormat>(); }, 2, 16},
        {"WAV 24", [] { return std::make_unique<juce::WavAudioFormat>(); }, 2, 24},
        {"WAV float", [] { return std::make_unique<juce::WavAudioFormat>(); }, 3, 32},
        {"AIFF 8", [] { return std::make_unique<juce::AiffAudioFormat>(); }, 1, 8},
        {"AIFF 16", [] { return std::make_unique<juce::AiffAudioFormat>(); }, 2, 16},
        {"AIFF 24", [] { return std::make_unique<juce::AiffAudioFormat>(); }, 2, 24},
        {"FLAC 16", [] { return std::make_unique<juce::FlacAudioFormat>(); }, 2, 16},
        {"FLAC 24", [] { return std::make_unique<juce::FlacAudioFormat>(); }, 1, 24},
        {"Ogg", [] { return std::make_unique<juce::OggVorbisAudioFormat>(); }, 2, 16},
    };
    return all;
}

inline juce::MemoryBlock encode(juce::AudioFormat& format, const juce::AudioBuffer<float>& audio, int bits,
                                int quality = 5)
{
    juce::MemoryBlock block;
    auto* stream = new juce::MemoryOutputStream(block, false);
    std::unique_ptr<juce::AudioFormatWriter> writer(
        format.createWriterFor(stream, 44100.0, unsigned(audio.getNumChannels()), bits, {}, quality));
    // A writer owns the stream only once it has been created; on failure it must be deleted here,
    // and the caller gets an empty block.
    if (writer == nullptr)
    {
        delete stream;
        return {};
    }
    writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
    // Destroying the writer completes the file and closes the stream, so it must happen before the
    // block is returned.
    writer.reset();
    return block;
}
} // namespace TQ::Test
