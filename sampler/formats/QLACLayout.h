#pragma once

// QLAC is Tambrix's own sample-file format: 16- or 24-bit PCM cut per channel
// into blocks of 4096 frames, each block delta-coded and packed as one LZ4
// block, with one table per channel that locates every block, so that a reader
// decodes only the blocks a request touches.
//
// Layout (little-endian, no padding):
//   0  "QLAC\0"                      5 bytes
//   5  sample rate                   double
//   13 bits per sample (16 or 24)    int32
//   17 channels                      int32
//   21 length in frames              int64
//   29 block size in frames          int32
//   33 table count                   int32
//   37 tables: per channel an int32 block count and that many BlockEntry
//      then the data area: the compressed blocks, back to back.
//
// This header holds what the reader and the writer share: the sizes, the block
// entry and the delta coding of one block.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace TQ::Audio::Formats::QLAC
{
constexpr char magic[5] = {'Q', 'L', 'A', 'C', 0};
constexpr int magicSize = 5;
constexpr int headerSize = 37;
constexpr int entrySize = 24;
constexpr int defaultBlockSize = 4096;

// Where one compressed block lives, relative to the start of the data area.
struct BlockEntry
{
    int64_t offset = 0;
    int64_t compressedSize = 0;
    int64_t uncompressedSize = 0;

    bool operator==(const BlockEntry&) const = default;
};

// Bytes per sample in a block payload: 2 for 16 bits, 3 for 24, 0 for anything else.
int payloadBytesPerSample(int bitsPerSample);

// Appends the delta-coded payload of one block of full-scale 32-bit samples:
// 16 bits little-endian, 24 bits most significant byte first, the chain starting
// afresh at the block's first frame. Other bit depths give no bytes.
void encodeBlock(const int32_t* samples, int count, int bitsPerSample, std::vector<char>& payload);

// Decodes a payload of `count` frames back into full-scale 32-bit samples.
// `payload` must hold count * payloadBytesPerSample(bitsPerSample) bytes.
void decodeBlock(const char* payload, int count, int bitsPerSample, int32_t* samples);
} // namespace TQ::Audio::Formats::QLAC
