/*
 * Inspects a sample file's container and returns ok or the reason it is refused. checkSampleFile
 * reads the first 12 bytes and picks a route: Container::walk for WAV and AIFF chunks, checkFlac
 * for metadata blocks, checkOggVorbis for header packets. walk measures each chunk against the
 * room left and passes it to checkChunk, which calls walk again for a LIST in a WAV file.
 * Positions are absolute in the stream and 64 bits wide, so adding a 32-bit length from the file
 * cannot wrap. The routes move the stream, so a caller must reposition it before decoding.
 */
#include "plugin/audio/SampleFileCheck.h"

#include "foundation/files/FolderListing.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace TQ::Audio
{
namespace
{
// Text chunks are checked only up to this size; a larger one is refused, as
// no sample of ours carries that much text.
constexpr std::int64_t maxTextChunk = 1 << 20;

// Each byte is widened before its shift, so a high top byte cannot run into an int's sign bit. The
// bytes 00 00 01 00 read as 256 big-endian and 65536 little-endian.
std::uint32_t read32(const unsigned char* p, bool bigEndian) noexcept
{
    return bigEndian ? std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3]
                     : std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

std::uint32_t read16(const unsigned char* p, bool bigEndian) noexcept
{
    return bigEndian ? std::uint32_t(p[0]) << 8 | p[1] : std::uint32_t(p[1]) << 8 | p[0];
}

juce::String chunkName(const unsigned char* id)
{
    // The id is four raw bytes with no terminating zero, so the length goes along.
    return "'" + Files::describeBytes(reinterpret_cast<const char*>(id), 4) + "'";
}

// A partial read counts as failure, so callers never look at bytes that were not filled.
bool readAt(juce::InputStream& s, std::int64_t position, void* into, int n)
{
    return s.setPosition(position) && s.read(into, n) == n;
}

struct Container
{
    juce::InputStream& stream;
    std::int64_t start;
    std::int64_t end; // where the file ends
    // Order of the chunk lengths: true for RIFX and AIFF. The COMM and MARK fields are read
    // big-endian whatever this says.
    bool bigEndian;
    bool rf64 = false;

    juce::Result textIsUtf8(const unsigned char* id, std::int64_t at, std::int64_t length)
    {
        // Tested before the vector is made, so a claimed length cannot force a big allocation, and
        // the later cast to int fits.
        if (length > maxTextChunk)
            return juce::Result::fail("The " + chunkName(id) + " chunk is too large");
        std::vector<char> text(static_cast<size_t>(length));
        if (length > 0 && !readAt(stream, at, text.data(), int(length)))
            return juce::Result::fail("The " + chunkName(id) + " chunk is cut short");
        // Zeros at the end count as padding, not text; zeros in the middle stay and are checked.
        while (!text.empty() && text.back() == 0)
            text.pop_back();
        if (!Files::isValidUtf8(text.data(), text.size()))
            return juce::Result::fail("The " + chunkName(id) + " chunk holds text that is not UTF-8");
        return juce::Result::ok();
    }

    // Chunks from `at` up to `limit`: each one's length must fit.
    juce::Result walk(std::int64_t at, std::int64_t limit, bool riff, int depth)
    {
        // Fewer than 8 bytes left cannot hold a chunk header and are ignored. Each pass moves at
        // least 8 bytes on, so chunks of length zero cannot stall the loop.
        while (limit - at >= 8)
        {
            unsigned char header[8];
            if (!readAt(stream, at, header, 8))
                return juce::Result::fail("The file is cut short");
            const std::int64_t length = read32(header + 4, bigEndian);
            const auto body = at + 8;
            // RF64 keeps the real sizes of its long top-level chunks
            // elsewhere; such a chunk runs to the end. Nowhere else does
            // this length mean anything but what it says.
            if (rf64 && depth == 0 && length == 0xffffffff)
                return juce::Result::ok();
            // With at = 12 and limit = 100 the body starts at 20, so a length of 80 passes and 81
            // fails.
            if (length > limit - body)
                return juce::Result::fail("The " + chunkName(header) + " chunk claims " + juce::String(length) +
                                          " bytes, the file holds " + juce::String(limit - body));
            if (auto r = checkChunk(header, body, length, riff, depth); r.failed())
                return r;
            // An odd length is followed by a pad byte it does not count: body 20 and length 5 put
            // the next header at 26. After a last odd chunk this may lie one past the limit, which
            // simply ends the loop.
            at = body + length + (length & 1);
        }
        return juce::Result::ok();
    }

    juce::Result checkChunk(const unsigned char* id, std::int64_t body, std::int64_t length, bool riff, int depth)
    {
        const auto is = [id](const char* name) { return std::memcmp(id, name, 4) == 0; };
        if (riff)
        {
            // Only a top-level LIST is opened, so recursion stops one level down; a LIST inside it
            // is checked by length alone.
            if (is("LIST") && depth == 0)
            {
                if (length < 4)
                    return juce::Result::fail("The 'LIST' chunk is cut short");
                // The first 4 body bytes name the list's type and the inner chunks follow. Passing
                // the LIST's own end as the limit keeps them inside their parent.
                return walk(body + 4, body + length, riff, depth + 1);
            }
            if (is("axml") || is("iXML"))
                return textIsUtf8(id, body, length);
            return juce::Result::ok();
        }

        if (is("COMM"))
        {
            unsigned char comm[8];
            // Only the first 8 bytes are needed: the channel count sits at 0 and the sample size
            // at 6. The length must still cover the whole fixed part of 18.
            if (length < 18 || !readAt(stream, body, comm, 8))
                return juce::Result::fail("The 'COMM' chunk is cut short");
            const auto channels = read16(comm, true), bits = read16(comm + 6, true);
            if (channels < 1)
                return juce::Result::fail("The file has no channels");
            if (bits < 1 || bits > 64)
                return juce::Result::fail("Unsupported sample size of " + juce::String(bits) + " bits");
        }
        else if (is("MARK"))
        {
            unsigned char count[2];
            if (length < 2 || !readAt(stream, body, count, 2))
                return juce::Result::fail("The 'MARK' chunk is cut short");
            // A marker takes at least 8 bytes: its id, position and name.
            if (2 + std::int64_t(read16(count, true)) * 8 > length)
                return juce::Result::fail("The 'MARK' chunk counts more markers than it holds");
        }
        return juce::Result::ok();
    }
};

// The three Vorbis header packets, read and checked by libvorbis itself
// (and freed again whatever happens): the decoder that opens the file later
// leaks what it made when a header is missing or damaged.
juce::Result checkOggVorbis(juce::InputStream& s, std::int64_t start)
{
    // Headers this far into a file are not a sample of ours.
    constexpr std::int64_t maxHeaderBytes = 4 << 20;
    // Holds the libogg and libvorbis state so that its destructor frees it on each return path
    // below.
    struct State
    {
        ogg_sync_state sync;
        ogg_stream_state stream;
        // Stays false until a first page supplies the serial number; the destructor must not clear
        // a stream that was never initialised.
        bool streamStarted = false;
        vorbis_info info;
        vorbis_comment comment;
        State()
        {
            ogg_sync_init(&sync);
            vorbis_info_init(&info);
            vorbis_comment_init(&comment);
        }
        ~State()
        {
            vorbis_comment_clear(&comment);
            vorbis_info_clear(&info);
            if (streamStarted)
                ogg_stream_clear(&stream);
            ogg_sync_clear(&sync);
        }
    } state;

    if (!s.setPosition(start))
        return juce::Result::fail("The Ogg stream is cut short");
    std::int64_t read = 0;
    for (int headers = 0; headers < 3;)
    {
        ogg_page page;
        // Gives 1 for a whole page, 0 when more data is needed, and a negative value when bytes
        // had to be skipped to find a page.
        const int got = ogg_sync_pageout(&state.sync, &page);
        if (got == 0)
        {
            constexpr int chunk = 4096;
            auto* buffer = ogg_sync_buffer(&state.sync, chunk);
            // The size limit, a missing buffer and the end of the stream all become n = 0 and
            // share one failure. The limit allows 1024 full reads of 4096 bytes.
            const int n = read < maxHeaderBytes && buffer != nullptr ? s.read(buffer, chunk) : 0;
            if (n <= 0)
                return juce::Result::fail("The Ogg Vorbis headers are cut short");
            ogg_sync_wrote(&state.sync, n);
            read += n;
            continue;
        }
        if (got < 0)
            return juce::Result::fail("The Ogg stream is damaged");
        if (!state.streamStarted)
        {
            // The first page's serial number decides which logical stream is followed.
            ogg_stream_init(&state.stream, ogg_page_serialno(&page));
            state.streamStarted = true;
        }
        if (ogg_page_serialno(&page) != state.stream.serialno)
            continue; // another stream's page
        if (ogg_stream_pagein(&state.stream, &page) != 0)
            return juce::Result::fail("The Ogg stream is damaged");
        ogg_packet packet;
        // A page can finish several headers, and a header can span pages. So packets are drawn
        // until none is complete, and the outer loop then fetches another page.
        while (headers < 3)
        {
            const int out = ogg_stream_packetout(&state.stream, &packet);
            if (out == 0)
                break;
            // info and comment build up over the three calls, so the headers must arrive in order.
            // A refusal of the very first packet means the stream is not Vorbis at all.
            if (out < 0 || vorbis_synthesis_headerin(&state.info, &state.comment, &packet) != 0)
                return juce::Result::fail(headers == 0 ? "The Ogg stream is not Vorbis"
                                                       : "The Ogg Vorbis headers are damaged");
            ++headers;
        }
    }
    return juce::Result::ok();
}

// Starts just after the "fLaC" marker and steps from block to block until one carries the
// last-block flag. The audio frames behind it are not read.
juce::Result checkFlac(juce::InputStream& s, std::int64_t at, std::int64_t end)
{
    for (bool first = true;; first = false)
    {
        unsigned char header[4];
        if (end - at < 4 || !readAt(s, at, header, 4))
            return juce::Result::fail("The FLAC stream is cut short");
        // The top bit is the last-block flag and the low seven are the type: 0x84 is a last block
        // of type 4.
        const int type = header[0] & 0x7f;
        const std::int64_t length = std::int64_t(header[1]) << 16 | std::int64_t(header[2]) << 8 | header[3];
        // The 4 header bytes are taken off the room left, so a block may end exactly at the end of
        // the file.
        if (length > end - at - 4)
            return juce::Result::fail("A FLAC metadata block claims more bytes than the file holds");
        if (first)
        {
            unsigned char info[34];
            if (type != 0 || length != 34 || !readAt(s, at + 4, info, 34))
                return juce::Result::fail("The FLAC stream information is missing");
            // Channels and sample size are packed across two bytes, each stored less one. With
            // info[12] = 0x42 and info[13] = 0xF0 this gives 2 channels and 16 bits.
            const int channels = ((info[12] >> 1) & 7) + 1;
            const int bits = (((info[12] & 1) << 4) | (info[13] >> 4)) + 1;
            if (bits < 4 || bits > 24)
                return juce::Result::fail("Unsupported FLAC sample size of " + juce::String(bits) + " bits");
            if (channels > 8)
                return juce::Result::fail("The FLAC stream has too many channels");
        }
        at += 4 + length;
        if ((header[0] & 0x80) != 0)
            return juce::Result::ok();
    }
}
} // namespace

juce::Result checkSampleFile(juce::InputStream& stream)
{
    const auto start = stream.getPosition();
    const auto end = stream.getTotalLength();
    unsigned char head[12];
    // A stream that cannot tell its length reports a negative one and passes here too.
    if (end < 0 || end - start < 12 || stream.read(head, 12) != 12)
        return juce::Result::ok(); // too short for any container: the decoder says why

    const auto is = [&head](int at, const char* name) { return std::memcmp(head + at, name, 4) == 0; };
    // The walk starts behind the 12-byte header. The total size stated there is not consulted;
    // chunks are measured against the stream's real end.
    if ((is(0, "RIFF") || is(0, "RIFX") || is(0, "RF64")) && is(8, "WAVE"))
        return Container{stream, start, end, is(0, "RIFX"), is(0, "RF64")}.walk(start + 12, end, true, 0);
    if (is(0, "FORM") && (is(8, "AIFF") || is(8, "AIFC")))
        return Container{stream, start, end, true}.walk(start + 12, end, false, 0);
    if (is(0, "fLaC"))
        return checkFlac(stream, start + 4, end);
    if (is(0, "OggS"))
        return checkOggVorbis(stream, start);
    return juce::Result::ok();
}
} // namespace TQ::Audio
