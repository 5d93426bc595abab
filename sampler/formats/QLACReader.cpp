/*
 * Parses and checks the header and block tables, then serves frame ranges by decoding the blocks
 * they touch. Header::read must succeed first, because the decoding path indexes the tables
 * without checks of its own. readSamples turns a range into block indexes, and decodeBlockOf
 * seeks, reads, decompresses and undoes the deltas of one block. The cache holds one decoded block
 * at a time, so its frames have to be copied out before the next decode.
 */
#include "sampler/formats/QLACReader.h"

#include <lz4.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace TQ::Audio::Formats::QLAC
{
namespace
{
// Reads exactly `size` bytes or reports failure.
bool readFully(juce::InputStream& stream, void* dest, int64_t size)
{
    // Large reads go in pieces: InputStream::read takes an int.
    constexpr int64_t maxPiece = 1879048192;
    auto* out = static_cast<char*>(dest);
    int64_t done = 0;
    // A read may deliver less than asked, so the loop goes on until the size is reached or a read
    // gives nothing. A size of 0 succeeds without reading.
    while (done < size)
    {
        const auto got = stream.read(out + done, (int) std::min(maxPiece, size - done));
        if (got <= 0)
            break;
        done += got;
    }
    return done == size;
}

int64_t readInt64(const char* p)
{
    return (int64_t) juce::ByteOrder::littleEndianInt64(p);
}

int32_t readInt32(const char* p)
{
    return (int32_t) juce::ByteOrder::littleEndianInt(p);
}
} // namespace

int64_t Header::blocksNeeded() const
{
    // Rounds up without adding to length, which could overflow for a huge claimed length. 10000
    // frames in blocks of 4096 give 2 + 1 = 3.
    return length / blockSize + (length % blockSize != 0 ? 1 : 0);
}

int Header::framesInBlock(int64_t index) const
{
    // The last block holds the rest: of 10000 frames, block 2 has 10000 - 8192 = 1808. From index
    // blocksNeeded() on, the result is zero or negative.
    return (int) std::min<int64_t>(blockSize, length - index * blockSize);
}

std::optional<Header> Header::read(juce::InputStream& stream)
{
    const auto total = stream.getTotalLength();
    if (total < headerSize || ! stream.setPosition(0))
        return std::nullopt;

    char raw[headerSize];
    if (! readFully(stream, raw, headerSize) || std::memcmp(raw, magic, magicSize) != 0)
        return std::nullopt;

    Header h;
    // The rate's bits are read as a little-endian integer and copied into the double, since offset
    // 5 is not aligned for a direct access.
    const auto rateBits = (uint64_t) readInt64(raw + 5);
    std::memcpy(&h.sampleRate, &rateBits, sizeof(double));
    h.bitsPerSample = readInt32(raw + 13);
    h.channels = readInt32(raw + 17);
    h.length = readInt64(raw + 21);
    h.blockSize = readInt32(raw + 29);
    const int tableCount = readInt32(raw + 33);

    if (! std::isfinite(h.sampleRate) || h.sampleRate <= 0.0)
        return std::nullopt;
    if (payloadBytesPerSample(h.bitsPerSample) == 0 || h.channels <= 0 || h.length < 0)
        return std::nullopt;
    // A positive block size is needed for the division in blocksNeeded. The upper limit keeps a
    // payload within int: 2^20 frames of 3 bytes are 3145728 bytes.
    if (h.blockSize <= 0 || h.blockSize > maxBlockSize || tableCount < h.channels)
        return std::nullopt;

    // Every table takes at least its count, so the stream bounds the number of
    // tables and of entries before anything is reserved.
    int64_t remaining = total - headerSize;
    if ((int64_t) tableCount > remaining / 4)
        return std::nullopt;

    h.channelTables.resize((size_t) tableCount);
    std::vector<char> rawEntries;
    for (auto& table : h.channelTables)
    {
        char countBytes[4];
        if (! readFully(stream, countBytes, 4))
            return std::nullopt;
        remaining -= 4;
        const int32_t count = readInt32(countBytes);
        // Dividing what is left avoids a large allocation for a false count: with 100 bytes
        // remaining, at most 4 entries of 24 bytes pass.
        if (count < 0 || (int64_t) count > remaining / entrySize)
            return std::nullopt;

        rawEntries.resize((size_t) count * entrySize);
        if (! readFully(stream, rawEntries.data(), (int64_t) rawEntries.size()))
            return std::nullopt;
        remaining -= (int64_t) rawEntries.size();

        table.resize((size_t) count);
        for (int32_t i = 0; i < count; ++i)
        {
            const char* e = rawEntries.data() + (size_t) i * entrySize;
            table[(size_t) i] = {readInt64(e), readInt64(e + 8), readInt64(e + 16)};
        }
    }

    // What the tables did not use is the data area. One channel with three blocks puts its start
    // at 37 + 4 + 3 * 24 = 113.
    h.dataStart = total - remaining;
    const int64_t dataSize = remaining;
    const int bytes = payloadBytesPerSample(h.bitsPerSample);
    const int64_t needed = h.blocksNeeded();

    // Tables beyond the channel count, and entries beyond the needed blocks, are read only to find
    // the data area; they are not checked, so decoding must not use them.
    for (int c = 0; c < h.channels; ++c)
    {
        const auto& table = h.channelTables[(size_t) c];
        if ((int64_t) table.size() < needed)
            return std::nullopt;

        for (int64_t k = 0; k < needed; ++k)
        {
            const auto& entry = table[(size_t) k];
            const int64_t payload = (int64_t) h.framesInBlock(k) * bytes;
            // An uncompressed size of 0 means "not recorded"; the decoder then
            // checks the decoded size against the block's frames instead.
            if (entry.uncompressedSize != payload && entry.uncompressedSize != 0)
                return std::nullopt;
            // LZ4's worst case for the payload bounds the compressed buffer and lets the size be
            // cast to int later.
            if (entry.compressedSize <= 0 || entry.compressedSize > LZ4_compressBound((int) payload))
                return std::nullopt;
            // The offset is compared first, so the subtraction cannot go negative, and offset +
            // compressedSize, which could overflow, is never formed.
            if (entry.offset < 0 || entry.offset > dataSize || entry.compressedSize > dataSize - entry.offset)
                return std::nullopt;
        }
    }

    return h;
}

Reader::Reader(juce::InputStream* stream, Header h)
    : juce::AudioFormatReader(stream, "QLAC"), header(std::move(h)), cache(std::make_shared<Cache>())
{
    sampleRate = header.sampleRate;
    bitsPerSample = (unsigned int) header.bitsPerSample;
    lengthInSamples = header.length;
    numChannels = (unsigned int) header.channels;
    usesFloatingPointData = false;
}

// Needs a channel below header.channels and an index below blocksNeeded(); readSamples ensures
// both by clipping the request first.
bool Reader::decodeBlockOf(int channel, int64_t index)
{
    const auto& entry = header.channelTables[(size_t) channel][(size_t) index];
    const int frames = header.framesInBlock(index);
    const int payload = frames * payloadBytesPerSample(header.bitsPerSample);

    // The vectors may be larger than the current block, as with a short last block, so the sizes
    // below come from the entry and the frame count, not from size().
    auto grow = [](auto& v, size_t n) {
        if (v.size() < n)
            v.resize(n);
    };
    grow(cache->compressed, (size_t) entry.compressedSize);
    grow(cache->decompressed, (size_t) payload);
    grow(cache->decoded, (size_t) frames);

    if (! input->setPosition(header.dataStart + entry.offset))
        return false;
    if (! readFully(*input, cache->compressed.data(), entry.compressedSize))
        return false;

    // The payload size is passed as the output capacity, so LZ4 stops there. A negative result
    // (malformed data) and a short one both fail the comparison, which also covers entries with no
    // recorded size.
    const int got = LZ4_decompress_safe(cache->compressed.data(), cache->decompressed.data(),
                                        (int) entry.compressedSize, payload);
    if (got != payload)
        return false;

    decodeBlock(cache->decompressed.data(), frames, header.bitsPerSample, cache->decoded.data());
    return true;
}

bool Reader::readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                         juce::int64 startSampleInFile, int numSamples)
{
    // JUCE's read() never asks for frames before the start, but a direct call
    // might: those frames are silence, never a negative block index.
    if (startSampleInFile < 0 && numSamples > 0)
    {
        // A request for 256 frames from -100 gets 100 silent frames, then 156 frames read from
        // frame 0.
        const int silence = (int) std::min<juce::int64>(-startSampleInFile, numSamples);
        for (int i = 0; i < numDestChannels; ++i)
            if (destChannels[i] != nullptr)
                std::memset(destChannels[i] + startOffsetInDestBuffer, 0, (size_t) silence * sizeof(int));
        startOffsetInDestBuffer += silence;
        numSamples -= silence;
        startSampleInFile = 0;
    }
    // Clears the part past the end and shortens numSamples to match, so the block indexes below
    // stay inside the tables. A request wholly past the end succeeds with silence.
    clearSamplesBeyondAvailableLength(destChannels, numDestChannels, startOffsetInDestBuffer, startSampleInFile,
                                      numSamples, header.length);
    if (numSamples <= 0)
        return true;

    const int64_t first = startSampleInFile;
    const int64_t end = first + numSamples;
    const int64_t S = header.blockSize;
    const int channels = std::min(numDestChannels, header.channels);

    for (int c = 0; c < channels; ++c)
    {
        int* dest = destChannels[c];
        if (dest == nullptr)
            continue;

        // The end is exclusive, hence end - 1: a request ending exactly at frame 4096 must not
        // touch block 1.
        for (int64_t k = first / S; k <= (end - 1) / S; ++k)
        {
            // A failure silences the range in every destination, including channels already
            // copied, so no mix of good and missing channels is left.
            if (! decodeBlockOf(c, k))
            {
                // Damaged data plays as silence rather than as whatever was in the buffer.
                for (int i = 0; i < numDestChannels; ++i)
                    if (destChannels[i] != nullptr)
                        std::memset(destChannels[i] + startOffsetInDestBuffer, 0, (size_t) numSamples * sizeof(int));
                return false;
            }

            // For frames 4000 to 5000 with blocks of 4096, block 0 gives 96 frames from its index
            // 4000, and block 1 gives 904 frames placed 96 into the destination.
            const int64_t blockStart = k * S;
            const int64_t from = std::max(first, blockStart);
            const int64_t to = std::min(end, blockStart + header.framesInBlock(k));
            std::memcpy(dest + startOffsetInDestBuffer + (from - first), cache->decoded.data() + (from - blockStart),
                        (size_t) (to - from) * sizeof(int));
        }
    }

    for (int c = channels; c < numDestChannels; ++c)
        if (destChannels[c] != nullptr)
            std::memset(destChannels[c] + startOffsetInDestBuffer, 0, (size_t) numSamples * sizeof(int));

    return true;
}
} // namespace TQ::Audio::Formats::QLAC
