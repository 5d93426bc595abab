#include "plugin/audio/SndfileReader.h"

#include "plugin/audio/SampleFileCheck.h"

#include <sndfile.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace TQ::Audio
{
namespace
{
// Keeps each decode call's scratch small whatever the channel count.
constexpr int scratchSamples = 1 << 16;

// The stream seen from where the reader started, so that data embedded after
// a prefix reads as a file of its own.
struct StreamView
{
    juce::InputStream* stream = nullptr;
    juce::int64 start = 0;
};

sf_count_t viewLength(void* user)
{
    auto& v = *static_cast<StreamView*>(user);
    const auto total = v.stream->getTotalLength();
    return total < v.start ? 0 : sf_count_t(total - v.start);
}

sf_count_t viewTell(void* user)
{
    auto& v = *static_cast<StreamView*>(user);
    return sf_count_t(v.stream->getPosition() - v.start);
}

sf_count_t viewSeek(sf_count_t offset, int whence, void* user)
{
    auto& v = *static_cast<StreamView*>(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR)
        base = viewTell(user);
    else if (whence == SEEK_END)
        base = viewLength(user);
    const auto target = base + offset;
    if (target < 0)
        return -1;
    v.stream->setPosition(v.start + juce::int64(target));
    return viewTell(user);
}

sf_count_t viewRead(void* ptr, sf_count_t count, void* user)
{
    auto& v = *static_cast<StreamView*>(user);
    if (count <= 0)
        return 0;
    const auto n = v.stream->read(ptr, int(std::min<sf_count_t>(count, INT_MAX)));
    return n > 0 ? n : 0;
}

sf_count_t viewWrite(const void*, sf_count_t, void*)
{
    return 0;
}

// The scratch of at least size values, grown (its old values dropped) when
// it is smaller.
template <class Value> Value* scratchOf(juce::HeapBlock<Value>& block, size_t& allocated, size_t size)
{
    if (allocated < size)
    {
        block.malloc(size);
        allocated = size;
    }
    return block.get();
}

bool kindOf(int format, SndfileKind& kind)
{
    switch (format & SF_FORMAT_TYPEMASK)
    {
        case SF_FORMAT_WAV:
        case SF_FORMAT_WAVEX:
        case SF_FORMAT_RF64:
            kind = SndfileKind::wav;
            return true;
        case SF_FORMAT_AIFF:
            kind = SndfileKind::aiff;
            return true;
        case SF_FORMAT_FLAC:
            kind = SndfileKind::flac;
            return true;
        case SF_FORMAT_OGG:
            kind = SndfileKind::ogg;
            return (format & SF_FORMAT_SUBMASK) == SF_FORMAT_VORBIS;
        default:
            return false;
    }
}

// The kind the first bytes declare. libsndfile recognises some twenty
// formats by itself, each with a parser of its own; only the parsers of these
// four may ever run.
bool kindOfMagic(const unsigned char* head, SndfileKind& kind, int& format)
{
    const auto is = [head](int at, const char* name) { return std::memcmp(head + at, name, 4) == 0; };
    if ((is(0, "RIFF") || is(0, "RIFX")) && is(8, "WAVE"))
        kind = SndfileKind::wav, format = SF_FORMAT_WAV;
    else if (is(0, "RF64") && is(8, "WAVE"))
        kind = SndfileKind::wav, format = SF_FORMAT_RF64;
    else if (is(0, "FORM") && (is(8, "AIFF") || is(8, "AIFC")))
        kind = SndfileKind::aiff, format = SF_FORMAT_AIFF;
    else if (is(0, "fLaC"))
        kind = SndfileKind::flac, format = SF_FORMAT_FLAC;
    else if (is(0, "OggS"))
        kind = SndfileKind::ogg, format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    else
        return false;
    return true;
}

const char* nameOfKind(SndfileKind kind)
{
    switch (kind)
    {
        case SndfileKind::wav: return "WAV file";
        case SndfileKind::aiff: return "AIFF file";
        case SndfileKind::flac: return "FLAC file";
        case SndfileKind::ogg: return "Ogg-Vorbis file";
    }
    return "";
}

// Integer encodings the decoder hands on as left-justified 32-bit integers
// (what JUCE's integer readers give); the rest are read as floats.
bool integerBits(int format, unsigned& bits)
{
    switch (format & SF_FORMAT_SUBMASK)
    {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8: bits = 8; return true;
        case SF_FORMAT_PCM_16: bits = 16; return true;
        case SF_FORMAT_PCM_24: bits = 24; return true;
        case SF_FORMAT_PCM_32: bits = 32; return true;
        default: return false;
    }
}
} // namespace

struct SndfileReader::Handle
{
    StreamView view;
    SF_VIRTUAL_IO io{viewLength, viewSeek, viewRead, viewWrite, viewTell};
    SNDFILE* file = nullptr;
    SF_INFO info{};

    ~Handle()
    {
        if (file != nullptr)
            sf_close(file);
    }
};

SndfileReader::SndfileReader(juce::InputStream* stream, const juce::String& name)
    : juce::AudioFormatReader(stream, name)
{
}

SndfileReader::~SndfileReader()
{
    handle.reset(); // closes the decoder before the base class deletes the stream
}

std::unique_ptr<SndfileReader> SndfileReader::open(juce::InputStream* stream, unsigned allowedKinds,
                                                   juce::String& reason)
{
    if (stream == nullptr)
    {
        reason = "No data";
        return nullptr;
    }

    // The decoder reads through the handle, which moves into the reader once
    // the file proved acceptable; until then the stream is the caller's.
    auto h = std::make_unique<Handle>();
    h->view = {stream, stream->getPosition()};
    if (stream->getTotalLength() <= h->view.start)
    {
        reason = "The file is empty";
        return nullptr;
    }

    unsigned char head[12];
    SndfileKind expected{};
    int expectedFormat = 0;
    if (stream->read(head, 12) != 12 || !kindOfMagic(head, expected, expectedFormat) ||
        (allowedKinds & unsigned(expected)) == 0)
    {
        reason = "Not a WAV, AIFF, FLAC or Ogg Vorbis file";
        return nullptr;
    }
    stream->setPosition(h->view.start);

    // The container's lengths are checked first: a damaged file is refused
    // with its own reason, and the decoder only ever sees sound chunks.
    if (const auto check = checkSampleFile(*stream); check.failed())
    {
        reason = check.getErrorMessage();
        return nullptr;
    }
    stream->setPosition(h->view.start);

    h->info.format = expectedFormat;
    h->file = sf_open_virtual(&h->io, SFM_READ, &h->info, &h->view);
    if (h->file == nullptr)
    {
        reason = "The file is damaged or not a WAV, AIFF, FLAC or Ogg Vorbis file";
        return nullptr;
    }

    SndfileKind kind{};
    if (!kindOf(h->info.format, kind) || kind != expected)
    {
        reason = "Not a WAV, AIFF, FLAC or Ogg Vorbis file";
        return nullptr;
    }
    if (h->info.channels < 1 || !(h->info.samplerate > 0) || h->info.frames < 0)
    {
        reason = "No audio in the file";
        return nullptr;
    }

    unsigned bits = 32;
    const bool integer = integerBits(h->info.format, bits);
    if (kind == SndfileKind::flac && !integer)
    {
        reason = "Unsupported FLAC sample format";
        return nullptr;
    }

    std::unique_ptr<SndfileReader> reader(new SndfileReader(stream, nameOfKind(kind)));
    reader->kind = kind;
    reader->sampleRate = double(h->info.samplerate);
    reader->numChannels = unsigned(h->info.channels);
    reader->lengthInSamples = juce::int64(h->info.frames);
    reader->bitsPerSample = integer ? bits : 32;
    reader->usesFloatingPointData = !integer;
    reader->handle = std::move(h);
    return reader;
}

bool SndfileReader::seekTo(juce::int64 frame, int chunkFrames, size_t scratchSize)
{
    if (sf_seek(handle->file, sf_count_t(frame), SEEK_SET) == sf_count_t(frame))
    {
        filePosition = frame;
        return true;
    }
    // The Vorbis decoder cannot seek into the last pages of some streams;
    // decoding from the start and dropping what comes before gets there.
    if (sf_seek(handle->file, 0, SEEK_SET) != 0)
        return false;
    float* scratch = scratchOf(floatScratch, floatScratchSize, scratchSize);
    for (filePosition = 0; filePosition < frame;)
    {
        const auto got =
            sf_readf_float(handle->file, scratch, std::min<sf_count_t>(chunkFrames, frame - filePosition));
        if (got <= 0)
            return false;
        filePosition += got;
    }
    return true;
}

bool SndfileReader::readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                                juce::int64 startSampleInFile, int numSamples)
{
    const int channels = int(numChannels);
    numSamples = std::max(numSamples, 0);
    // Frames the decoder does not give are silent; the others are written
    // once, by the decoder's copy.
    const auto silence = [&](int firstChannel, int from, int count)
    {
        for (int c = firstChannel; c < numDestChannels && count > 0; ++c)
            if (destChannels[c] != nullptr)
                std::memset(destChannels[c] + from, 0, size_t(count) * sizeof(int));
    };

    // Frames outside the file stay silent.
    if (startSampleInFile < 0)
    {
        const auto skip = int(std::min<juce::int64>(-startSampleInFile, numSamples));
        silence(0, startOffsetInDestBuffer, skip);
        startOffsetInDestBuffer += skip;
        numSamples -= skip;
        startSampleInFile = 0;
    }
    if (numSamples <= 0 || startSampleInFile >= lengthInSamples || handle == nullptr || handle->file == nullptr)
    {
        silence(0, startOffsetInDestBuffer, numSamples);
        return true;
    }
    const int inFile = int(std::min<juce::int64>(numSamples, lengthInSamples - startSampleInFile));
    silence(0, startOffsetInDestBuffer + inFile, numSamples - inFile);
    numSamples = inFile;
    // Channels the file lacks.
    silence(channels, startOffsetInDestBuffer, numSamples);

    const int chunkFrames = std::max(1, scratchSamples / channels);
    const size_t scratchSize = size_t(chunkFrames) * size_t(channels);
    if (startSampleInFile != filePosition && !seekTo(startSampleInFile, chunkFrames, scratchSize))
    {
        filePosition = -1;
        silence(0, startOffsetInDestBuffer, numSamples);
        return true;
    }
    while (numSamples > 0)
    {
        const int want = std::min(numSamples, chunkFrames);
        sf_count_t got = 0;
        if (usesFloatingPointData)
        {
            float* scratch = scratchOf(floatScratch, floatScratchSize, scratchSize);
            got = sf_readf_float(handle->file, scratch, want);
            for (int c = 0; c < std::min(numDestChannels, channels); ++c)
                if (auto* d = reinterpret_cast<float*>(destChannels[c]))
                    for (sf_count_t i = 0; i < got; ++i)
                        d[startOffsetInDestBuffer + i] = scratch[size_t(i) * size_t(channels) + size_t(c)];
        }
        else
        {
            int* scratch = scratchOf(intScratch, intScratchSize, scratchSize);
            got = sf_readf_int(handle->file, scratch, want);
            for (int c = 0; c < std::min(numDestChannels, channels); ++c)
                if (auto* d = destChannels[c])
                    for (sf_count_t i = 0; i < got; ++i)
                        d[startOffsetInDestBuffer + i] = scratch[size_t(i) * size_t(channels) + size_t(c)];
        }
        if (got <= 0)
        {
            filePosition = -1; // the file ended early: the rest stays silent
            silence(0, startOffsetInDestBuffer, numSamples);
            return true;
        }
        filePosition += got;
        startOffsetInDestBuffer += int(got);
        numSamples -= int(got);
    }
    return true;
}
} // namespace TQ::Audio
