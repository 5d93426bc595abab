/*
 * Turns one channel's block of full-scale samples into packed deltas and back. The writer runs
 * encodeBlock before LZ4 and the reader runs decodeBlock after it; both restart the chain at frame
 * 0 of a block, so a block decodes without its neighbours.
 */
#include "sampler/formats/QLACLayout.h"

namespace TQ::Audio::Formats::QLAC
{
// The 0 doubles as the "unsupported" mark that createWriterFor, Header::read and encodeBlock test
// for.
int payloadBytesPerSample(int bitsPerSample)
{
    switch (bitsPerSample)
    {
    case 16:
        return 2;
    case 24:
        return 3;
    default:
        return 0;
    }
}

void encodeBlock(const int32_t* samples, int count, int bitsPerSample, std::vector<char>& payload)
{
    const int bytes = payloadBytesPerSample(bitsPerSample);
    if (bytes == 0 || count <= 0)
        return;

    const auto start = payload.size();
    payload.resize(start + (size_t) count * (size_t) bytes);
    // Taken after the resize, which may move the vector's storage.
    auto* out = reinterpret_cast<uint8_t*>(payload.data() + start);

    // Differences are taken modulo 2^16 or 2^24, so unsigned arithmetic on the
    // truncated values is exactly the wrap the format describes.
    uint32_t previous = 0;
    for (int k = 0; k < count; ++k)
    {
        const uint32_t value = bytes == 2 ? (uint32_t) (samples[k] >> 16) : (uint32_t) (samples[k] >> 8);
        // At 16 bits the values 5, 3 are stored as 5 and 0xFFFE, the latter as bytes FE FF.
        const uint32_t stored = k == 0 ? value : value - previous;
        previous = value;

        if (bytes == 2)
        {
            *out++ = (uint8_t) (stored & 0xff);
            *out++ = (uint8_t) ((stored >> 8) & 0xff);
        }
        else
        {
            *out++ = (uint8_t) ((stored >> 16) & 0xff);
            *out++ = (uint8_t) ((stored >> 8) & 0xff);
            *out++ = (uint8_t) (stored & 0xff);
        }
    }
}

void decodeBlock(const char* payload, int count, int bitsPerSample, int32_t* samples)
{
    const auto* in = reinterpret_cast<const uint8_t*>(payload);

    if (bitsPerSample == 16)
    {
        uint16_t value = 0;
        for (int k = 0; k < count; ++k, in += 2)
        {
            const auto stored = (uint16_t) (in[0] | (in[1] << 8));
            // The sum is computed as int, so the cast brings it back modulo 2^16: 5 + 0xFFFE =
            // 0x10003 becomes 3.
            value = k == 0 ? stored : (uint16_t) (value + stored);
            samples[k] = (int32_t) ((uint32_t) value << 16);
        }
    }
    else if (bitsPerSample == 24)
    {
        // 32-bit wrap-around is harmless: the shift by 8 drops the bits above 24.
        uint32_t value = 0;
        for (int k = 0; k < count; ++k, in += 3)
        {
            const uint32_t stored = ((uint32_t) in[0] << 16) | ((uint32_t) in[1] << 8) | in[2];
            value = k == 0 ? stored : value + stored;
            samples[k] = (int32_t) (value << 8);
        }
    }
}
} // namespace TQ::Audio::Formats::QLAC
