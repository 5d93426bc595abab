#pragma once

// Small helpers the QLAC tests share: make a file in memory, open a reader on it.

#include "sampler/formats/QLACFormat.h"
#include "sampler/formats/QLACReader.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <random>
#include <vector>

namespace TQ::Test::QLAC
{
using Channels = std::vector<std::vector<int>>;

// Full-scale 32-bit samples: a random walk with occasional jumps to the
// extremes, so deltas wrap in both directions.
inline Channels makeSignal(int channels, int length, unsigned seed)
{
    std::mt19937 random(seed);
    Channels out((size_t) channels, std::vector<int>((size_t) length));
    for (auto& channel : out)
    {
        int value = 0;
        for (auto& s : channel)
        {
            const auto r = random();
            if (r % 97 == 0)
                value = (r & 1) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
            else
                value = (int) ((unsigned) value + (unsigned) (random() % 0x2000000) - 0x1000000u);
            s = value;
        }
    }
    return out;
}

inline juce::MemoryBlock writeFile(const Channels& channels, int bits, double rate = 48000.0)
{
    juce::MemoryBlock file;
    Audio::Formats::QLAC::Format format;
    std::unique_ptr<juce::AudioFormatWriter> writer(format.createWriterFor(
        new juce::MemoryOutputStream(file, false), rate, (unsigned) channels.size(), bits, {}, 0));
    std::vector<const int*> pointers;
    for (const auto& c : channels)
        pointers.push_back(c.data());
    pointers.push_back(nullptr);
    if (! channels.empty() && ! channels[0].empty())
        writer->write(pointers.data(), (int) channels[0].size());
    writer.reset();
    return file;
}

// A reader over the bytes (not copied: the block must outlive the reader).
inline std::unique_ptr<juce::AudioFormatReader> openReader(const void* data, size_t size)
{
    Audio::Formats::QLAC::Format format;
    auto* stream = new juce::MemoryInputStream(data, size, false);
    std::unique_ptr<juce::AudioFormatReader> reader(format.createReaderFor(stream, true));
    if (reader == nullptr)
        delete stream;
    return reader;
}

inline std::unique_ptr<juce::AudioFormatReader> openReader(const juce::MemoryBlock& file)
{
    return openReader(file.getData(), file.getSize());
}

inline void putInt64(juce::MemoryBlock& file, size_t at, int64_t value)
{
    for (int i = 0; i < 8; ++i)
        static_cast<uint8_t*>(file.getData())[at + (size_t) i] = (uint8_t) ((uint64_t) value >> (8 * i));
}

inline void putInt32(juce::MemoryBlock& file, size_t at, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        static_cast<uint8_t*>(file.getData())[at + (size_t) i] = (uint8_t) ((uint32_t) value >> (8 * i));
}

// Byte position of block k's entry of channel c, for files whose tables all
// hold `blocks` entries.
inline size_t entryPosition(int c, int k, int blocks)
{
    return 37 + (size_t) c * (4 + 24 * (size_t) blocks) + 4 + 24 * (size_t) k;
}
} // namespace TQ::Test::QLAC
