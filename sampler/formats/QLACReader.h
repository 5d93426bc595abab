#pragma once

// Reads QLAC files (see QLACLayout.h). The header is checked against the
// stream before a reader exists, so a reader only ever indexes blocks that lie
// inside the file; a block that is damaged nonetheless (short read, LZ4 error,
// wrong decoded size) makes readSamples return false with silence in the range.
//
// Threading: one reader is used by one thread at a time; its cache is its own.

#include "sampler/formats/QLACLayout.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <optional>

namespace TQ::Audio::Formats::QLAC
{
// The largest block size a reader accepts; the writer uses 4096. It bounds the
// memory a damaged header can make the reader reserve.
constexpr int maxBlockSize = 1 << 20;

// Everything the header and the tables say, as checked against the stream.
struct Header
{
    double sampleRate = 0.0;
    int bitsPerSample = 0;
    int channels = 0;
    int64_t length = 0;
    int blockSize = defaultBlockSize;
    std::vector<std::vector<BlockEntry>> channelTables;
    int64_t dataStart = 0;

    // Reads the header from position 0 of the stream. Nothing when the stream
    // cannot hold what the header claims: no magic, a sample rate that is not
    // positive, bits other than 16 or 24, no channels, a negative length, a
    // block size outside [1, maxBlockSize], fewer tables than channels,
    // negative block counts, tables running past the end, fewer blocks than the
    // length needs, or a block whose bytes lie outside the data area or whose
    // sizes do not fit its frames. The stream's position is left where the
    // reading stopped.
    static std::optional<Header> read(juce::InputStream& stream);

    // Frames held by block `index` of a channel.
    int framesInBlock(int64_t index) const;
    int64_t blocksNeeded() const;
};

// Scratch buffers reused from block to block; each only grows.
struct Cache
{
    std::vector<char> compressed;
    std::vector<char> decompressed;
    std::vector<int32_t> decoded;
};

class Reader : public juce::AudioFormatReader
{
public:
    // Takes ownership of the stream; the header must have been read from it.
    Reader(juce::InputStream* stream, Header header);

    bool readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                     juce::int64 startSampleInFile, int numSamples) override;

    int64_t getDataStart() const { return header.dataStart; }
    int getBlockSize() const { return header.blockSize; }
    const std::vector<std::vector<BlockEntry>>& getChannelTables() const { return header.channelTables; }

private:
    // Decodes block `index` of `channel` into cache->decoded.
    bool decodeBlockOf(int channel, int64_t index);

    Header header;
    std::shared_ptr<Cache> cache;
};
} // namespace TQ::Audio::Formats::QLAC
