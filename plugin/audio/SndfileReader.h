#pragma once

// WAV, AIFF, FLAC and Ogg Vorbis decoded by libsndfile behind JUCE's reader
// interface. Sample files come from anywhere (a drop, a kit, a document), and
// JUCE's own readers trust their chunk lengths; libsndfile is built and fuzzed
// for hostile input. Before it sees a file, the container's chunk lengths are
// checked against the file (SampleFileCheck.h); no metadata is read beyond
// that check: only the shape and the samples.
//
// Integer data is handed on as JUCE's readers do (left-justified 32-bit
// integers, converted to float by the base class), so a valid file decodes to
// the same floats as before.
//
// Threads: one reader belongs to one thread at a time, like any JUCE reader.

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <vector>

namespace TQ::Audio
{
// The container kinds a caller will take; anything else is refused.
enum class SndfileKind : unsigned
{
    wav = 1u << 0, // RIFF, RIFX, WAVE_FORMAT_EXTENSIBLE and RF64
    aiff = 1u << 1, // AIFF and AIFF-C
    flac = 1u << 2,
    ogg = 1u << 3, // Ogg Vorbis only
};

inline constexpr unsigned sndfileKinds(std::initializer_list<SndfileKind> kinds)
{
    unsigned mask = 0;
    for (auto k : kinds)
        mask |= unsigned(k);
    return mask;
}

class SndfileReader : public juce::AudioFormatReader
{
public:
    // Opens the stream from its current position as one of the allowed kinds.
    // On success the reader owns the stream; on refusal the stream stays the
    // caller's, its position anywhere, and `reason` says why.
    static std::unique_ptr<SndfileReader> open(juce::InputStream* stream, unsigned allowedKinds, juce::String& reason);

    ~SndfileReader() override;

    bool readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                     juce::int64 startSampleInFile, int numSamples) override;

    SndfileKind getKind() const noexcept { return kind; }

private:
    struct Handle;

    SndfileReader(juce::InputStream* stream, const juce::String& name);
    bool seekTo(juce::int64 frame, int chunkFrames, size_t scratchSize);

    std::unique_ptr<Handle> handle;
    SndfileKind kind = SndfileKind::wav;
    juce::int64 filePosition = 0; // the decoder's frame position
    // Decoder output, never read before the decoder writes it: allocated
    // without the clearing a vector's resize does.
    juce::HeapBlock<int> intScratch;
    juce::HeapBlock<float> floatScratch;
    size_t intScratchSize = 0, floatScratchSize = 0;
};
} // namespace TQ::Audio
