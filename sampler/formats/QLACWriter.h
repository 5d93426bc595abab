#pragma once

// Writes QLAC files (see QLACLayout.h). The writer keeps every sample in
// memory and produces the whole file at once, when finish() is called or, at
// the latest, when it is destroyed; nothing reaches the stream before that.
//
// Threading: one writer is used by one thread at a time.

#include "sampler/formats/QLACLayout.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <optional>

namespace TQ::Audio::Formats::QLAC
{
class Writer : public juce::AudioFormatWriter
{
public:
    // Takes ownership of the stream. Bits must be 16 or 24 and channels at
    // least 1 (the format's createWriterFor makes sure of it).
    Writer(juce::OutputStream* stream, double sampleRate, int channels, int bitsPerSample);
    ~Writer() override;

    // Appends numSamples frames. Channels beyond the caller's null-terminated
    // array get silence. False once the file has been written.
    bool write(const int** samplesToWrite, int numSamples) override;

    // Encodes everything written so far and writes the file. True when every
    // byte reached the stream; later calls give the first call's answer.
    bool finish();

private:
    bool encodeAndWrite();

    std::vector<std::vector<int32_t>> samples;
    double rate = 0.0;
    int bits = 16;
    int channels = 0;
    int64_t length = 0;
    int blockSize = defaultBlockSize;
    std::vector<std::vector<BlockEntry>> channelTables;
    std::vector<char> dataArea;
    std::optional<bool> written;
};
} // namespace TQ::Audio::Formats::QLAC
