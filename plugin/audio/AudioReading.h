#pragma once

// Opening sample data (user files, embedded factory samples and impulse
// responses) as a juce::AudioFormatReader, with the format chosen by the
// stream's kind and the file's extension. WAV, AIFF, FLAC and Ogg Vorbis are
// decoded by libsndfile (SndfileReader.h), never by JUCE's own readers, which
// trust what a damaged file claims; the program's own QLAC format lives in the
// sampler, which sits above this library and plugs its reader in with
// setQlacFormatFactory.
//
// Threads: any loading thread (message thread, pool, streaming thread). Each
// call makes its own local formats and readers; the shared manager's format
// list is only read after it was made, and the QLAC factory is an atomic.

#include "foundation/resources/Binaries.h"
#include "plugin/audio/SndfileReader.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace TQ::Audio
{
// One container kind read through libsndfile; it writes nothing.
class SndfileFormat : public juce::AudioFormat
{
public:
    explicit SndfileFormat(SndfileKind kindToRead);

    SndfileKind getKind() const noexcept { return kind; }

    juce::Array<int> getPossibleSampleRates() override { return {}; }
    juce::Array<int> getPossibleBitDepths() override { return {}; }
    bool canDoStereo() override { return true; }
    bool canDoMono() override { return true; }
    bool isCompressed() override { return kind == SndfileKind::flac || kind == SndfileKind::ogg; }
    juce::AudioFormatReader* createReaderFor(juce::InputStream* stream, bool deleteStreamIfOpeningFails) override;
    juce::AudioFormatWriter* createWriterFor(juce::OutputStream*, double, unsigned int, int,
                                             const juce::StringPairArray&, int) override
    {
        return nullptr;
    }

private:
    SndfileKind kind;
};

// WAV (the default), AIFF, FLAC and Ogg Vorbis, in this order, each read
// through libsndfile. Made on first use, deleted by the shutdown pass.
class DefaultFormatManager : public juce::AudioFormatManager
{
public:
    DefaultFormatManager();

    // The kinds of every registered format, for one decoder attempt that
    // takes whichever of them the data is.
    unsigned getKindMask();

    static DefaultFormatManager* getInstance();
};

// Makes a new QLAC format object.
using FormatFactory = std::unique_ptr<juce::AudioFormat> (*)();

// Installs (or, with null, removes) the QLAC reader: tried for ".qlac" files,
// first for memory-mapped sample windows, and after every other format for
// any other stream.
void setQlacFormatFactory(FormatFactory factory);

// Takes the stream over: it ends up owned by the reader, or deleted. Null
// when no format accepts the data (or the stream is null); then `reason`,
// when given, says why.
//   - a file stream: ".flac" goes to FLAC and ".qlac" to QLAC alone (a
//     refusal gives null); other extensions as any stream;
//   - a memory-mapped window (Files::FileReaderStream): QLAC, then Ogg Vorbis;
//   - any other stream: the default manager's formats in order, then QLAC,
//     each from the stream's position on entry.
std::unique_ptr<juce::AudioFormatReader> createReaderFor(std::unique_ptr<juce::InputStream> stream,
                                                         juce::String* reason = nullptr);

// An opened reader with where its data came from. `reader` is null when no
// format accepted the data; users treat that as a missing sample.
class FileReader
{
public:
    // Opens the URL's stream through JUCE (a local file as a file stream).
    explicit FileReader(const juce::URL& url);
    // Reads the embedded entry in place: its data must outlive the reader.
    explicit FileReader(const Binaries::BinaryInfo& info);
    ~FileReader();

    juce::URL source;
    std::unique_ptr<juce::AudioFormatReader> reader;
    // Why `reader` is null (empty when it is not).
    juce::String error;

    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
};
} // namespace TQ::Audio
