/*
 * Collects samples per channel, then compresses them block by block and writes header, tables and
 * data in one go. finish runs encodeAndWrite at most once and keeps the answer in written, which
 * also makes write refuse further samples. The header and tables can be written only after all
 * blocks are compressed, because the tables hold the compressed sizes.
 */
#include "sampler/formats/QLACWriter.h"

#include <lz4.h>

namespace TQ::Audio::Formats::QLAC
{
Writer::Writer(juce::OutputStream* stream, double sampleRate, int numChannels, int bitsPerSample)
    : juce::AudioFormatWriter(stream, "QLAC", sampleRate, (unsigned int) numChannels, (unsigned int) bitsPerSample),
      samples((size_t) numChannels), rate(sampleRate), bits(bitsPerSample), channels(numChannels),
      channelTables((size_t) numChannels)
{
    usesFloatingPointData = false;
}

Writer::~Writer()
{
    // The base class deletes the stream after this; a failure here has no one
    // left to tell, which is why callers that care call finish() themselves.
    finish();
}

bool Writer::write(const int** samplesToWrite, int numSamples)
{
    if (written.has_value() || numSamples < 0 || samplesToWrite == nullptr)
        return false;

    try
    {
        bool ended = false;
        for (int c = 0; c < channels; ++c)
        {
            // After the first null the array is not read again, since it may end there. With four
            // channels and {left, right, null}, channels 2 and 3 are filled with zeros to keep
            // pace with the others.
            const int* source = ended ? nullptr : samplesToWrite[c];
            ended = ended || source == nullptr;
            auto& dest = samples[(size_t) c];
            if (source != nullptr)
                dest.insert(dest.end(), source, source + numSamples);
            else
                dest.resize(dest.size() + (size_t) numSamples, 0);
        }
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

bool Writer::finish()
{
    if (! written.has_value())
    {
        try
        {
            written = encodeAndWrite();
        }
        catch (const std::bad_alloc&)
        {
            // A failed attempt counts as the one attempt: it is not repeated on a stream that may
            // already hold part of the file.
            written = false;
        }
    }
    return *written;
}

bool Writer::encodeAndWrite()
{
    // Channel 0 sets the length, so at least one channel must exist. With no samples the tables
    // stay empty and the header is still written.
    length = (int64_t) samples[0].size();

    std::vector<char> payload;
    std::vector<char> packed;
    for (int c = 0; c < channels; ++c)
    {
        const auto& channel = samples[(size_t) c];
        for (int64_t j = 0; j < (int64_t) channel.size(); j += blockSize)
        {
            const int count = (int) std::min<int64_t>(length - j, blockSize);
            payload.clear();
            encodeBlock(channel.data() + j, count, bits, payload);

            // At the worst-case size the output fits even when noise makes a block grow.
            packed.resize((size_t) LZ4_compressBound((int) payload.size()));
            const int size = LZ4_compress_default(payload.data(), packed.data(), (int) payload.size(),
                                                  (int) packed.size());
            if (size <= 0)
                return false;

            // The offset is the data area's size before this block is appended, so the entry must
            // come first: after a first block of 900 bytes, the second starts at 900.
            channelTables[(size_t) c].push_back({(int64_t) dataArea.size(), (int64_t) size, (int64_t) payload.size()});
            dataArea.insert(dataArea.end(), packed.data(), packed.data() + size);
        }
    }

    juce::MemoryOutputStream head;
    bool ok = head.write(magic, magicSize);
    ok = ok && head.writeDouble(rate) && head.writeInt(bits) && head.writeInt(channels) && head.writeInt64(length);
    // The second channel count is the table count, as there is one table per channel.
    ok = ok && head.writeInt(blockSize) && head.writeInt(channels);
    for (const auto& table : channelTables)
    {
        ok = ok && head.writeInt((int) table.size());
        for (const auto& entry : table)
            ok = ok && head.writeInt64(entry.offset) && head.writeInt64(entry.compressedSize) &&
                 head.writeInt64(entry.uncompressedSize);
    }

    ok = ok && output->write(head.getData(), head.getDataSize());
    if (! dataArea.empty())
        ok = ok && output->write(dataArea.data(), dataArea.size());
    // Flushing comes before the status check, so that an error in writing the buffered bytes is
    // seen there.
    output->flush();

    // Buffered file streams report a failed write only through their status.
    if (auto* file = dynamic_cast<juce::FileOutputStream*>(output))
        ok = ok && file->getStatus().wasOk();
    return ok;
}
} // namespace TQ::Audio::Formats::QLAC
