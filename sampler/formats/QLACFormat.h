#pragma once

// The QLAC sample format as a JUCE audio format: name "QLAC", extension
// ".qlac". The program's audio-file reader factory offers it files with that
// extension and tries it first, by its magic, on its own streams.

#include <juce_audio_formats/juce_audio_formats.h>

namespace TQ::Audio::Formats::QLAC
{
class Format : public juce::AudioFormat
{
public:
    Format();

    juce::Array<int> getPossibleSampleRates() override;
    juce::Array<int> getPossibleBitDepths() override;
    bool canDoStereo() override { return true; }
    bool canDoMono() override { return true; }
    bool isCompressed() override { return false; }

    // A reader, or null when the stream is null, lacks the magic or holds a
    // header that does not fit it. Without a reader the stream stays with the
    // caller, at the position it had, whatever deleteStreamIfOpeningFails says.
    juce::AudioFormatReader* createReaderFor(juce::InputStream* sourceStream, bool deleteStreamIfOpeningFails) override;

    // A writer for 16 or 24 bits and at least one channel; null otherwise (the
    // stream then stays with the caller). Metadata and quality are not used.
    juce::AudioFormatWriter* createWriterFor(juce::OutputStream* streamToWriteTo, double sampleRateToUse,
                                             unsigned int numberOfChannels, int bitsPerSample,
                                             const juce::StringPairArray& metadataValues,
                                             int qualityOptionIndex) override;
    using juce::AudioFormat::createWriterFor;

    // True when the next five bytes of the stream are the magic; the stream is
    // left where it was.
    static bool hasMagic(juce::InputStream& stream);
};
} // namespace TQ::Audio::Formats::QLAC
