/*
 * Turns a stream into an audio reader that owns it. createReaderFor hands the stream to
 * chooseReader, which looks at the stream's class and file extension, then tries libsndfile, the
 * plugged-in QLAC format or both, going back to the entry position before each attempt. An attempt
 * only borrows the stream; takeReader gives up the unique_ptr once a reader exists, so a refused
 * stream is still deleted here. Both FileReader constructors feed this same path and keep the
 * reason text.
 */
#include "plugin/audio/AudioReading.h"

#include "foundation/files/MappedFiles.h"
#include "foundation/singletons/Singleton.h"

#include <atomic>

namespace TQ::Audio
{
namespace
{
// While this is null, makeQlacFormat gives null and tryFormat treats that as a refusal.
std::atomic<FormatFactory> qlacFactory{nullptr};

std::unique_ptr<juce::AudioFormat> makeQlacFormat()
{
    // Loaded once into a local, so the null test and the call use the same pointer even if another
    // thread changes the factory in between.
    const auto factory = qlacFactory.load();
    return factory != nullptr ? factory() : nullptr;
}

// One attempt from the given position; the stream stays ours on refusal.
std::unique_ptr<juce::AudioFormatReader> tryFormat(juce::AudioFormat* format, juce::InputStream& stream,
                                                   juce::int64 start)
{
    if (format == nullptr)
        return nullptr;
    stream.setPosition(start);
    // With false, a refusing format leaves the stream alone, so chooseReader can offer it to the
    // next decoder.
    return std::unique_ptr<juce::AudioFormatReader>(format->createReaderFor(&stream, false));
}

std::unique_ptr<juce::AudioFormatReader> trySndfile(unsigned kinds, juce::InputStream& stream, juce::int64 start,
                                                    juce::String& reason)
{
    stream.setPosition(start);
    return SndfileReader::open(&stream, kinds, reason);
}

// Releases the stream only on success. A JUCE reader deletes its stream when destroyed, so a
// unique_ptr still holding it would delete it a second time.
std::unique_ptr<juce::AudioFormatReader> takeReader(std::unique_ptr<juce::AudioFormatReader> reader,
                                                    std::unique_ptr<juce::InputStream>& stream)
{
    // The reader owns the stream from now on.
    if (reader != nullptr)
        stream.release();
    return reader;
}
} // namespace

SndfileFormat::SndfileFormat(SndfileKind kindToRead)
    : juce::AudioFormat(kindToRead == SndfileKind::wav    ? "WAV file"
                        : kindToRead == SndfileKind::aiff ? "AIFF file"
                        : kindToRead == SndfileKind::flac ? "FLAC file"
                                                          : "Ogg-Vorbis file",
                        kindToRead == SndfileKind::wav    ? ".wav .bwf"
                        : kindToRead == SndfileKind::aiff ? ".aiff .aif"
                        : kindToRead == SndfileKind::flac ? ".flac"
                                                          : ".ogg"),
      kind(kindToRead)
{
}

juce::AudioFormatReader* SndfileFormat::createReaderFor(juce::InputStream* stream, bool deleteStreamIfOpeningFails)
{
    juce::String reason;
    // The kind's own value serves as the mask of allowed kinds, so open refuses the other
    // containers.
    auto reader = SndfileReader::open(stream, unsigned(kind), reason);
    // SndfileReader::open leaves a refused stream to its caller, so the flag is honoured here.
    if (reader == nullptr && deleteStreamIfOpeningFails)
        delete stream;
    return reader.release();
}

DefaultFormatManager::DefaultFormatManager()
{
    registerFormat(new SndfileFormat(SndfileKind::wav), true);
    registerFormat(new SndfileFormat(SndfileKind::aiff), false);
    registerFormat(new SndfileFormat(SndfileKind::flac), false);
    registerFormat(new SndfileFormat(SndfileKind::ogg), false);
}

// ORs the kinds together; a registered format of another class fails the cast and adds nothing.
unsigned DefaultFormatManager::getKindMask()
{
    unsigned mask = 0;
    for (int i = 0; i < getNumKnownFormats(); ++i)
        if (auto* format = dynamic_cast<SndfileFormat*>(getKnownFormat(i)))
            mask |= unsigned(format->getKind());
    return mask;
}

DefaultFormatManager* DefaultFormatManager::getInstance()
{
    static Singleton::Holder<DefaultFormatManager> holder;
    return holder.get();
}

void setQlacFormatFactory(FormatFactory factory)
{
    qlacFactory.store(factory);
}

namespace
{
std::unique_ptr<juce::AudioFormatReader> chooseReader(std::unique_ptr<juce::InputStream> stream, juce::String& reason)
{
    if (stream == nullptr)
    {
        reason = "The file could not be opened";
        return nullptr;
    }
    // Data may begin behind a prefix, so this position, not zero, is where each attempt starts.
    const auto start = stream->getPosition();

    if (auto* fileStream = dynamic_cast<juce::FileInputStream*>(stream.get()))
    {
        const auto extension = fileStream->getFile().getFileExtension();
        if (extension.containsIgnoreCase("flac"))
            return takeReader(trySndfile(unsigned(SndfileKind::flac), *stream, start, reason), stream);
        if (extension.containsIgnoreCase("qlac"))
        {
            const auto qlac = makeQlacFormat();
            auto r = tryFormat(qlac.get(), *stream, start);
            // tryFormat gives no reason, so one is set here; it also covers the case where no
            // factory is installed.
            if (r == nullptr)
                reason = "The file is damaged or not a QLAC file";
            return takeReader(std::move(r), stream);
        }
    }
    else if (dynamic_cast<Files::FileReaderStream*>(stream.get()) != nullptr)
    {
        const auto qlac = makeQlacFormat();
        if (auto r = tryFormat(qlac.get(), *stream, start))
            return takeReader(std::move(r), stream);
        return takeReader(trySndfile(unsigned(SndfileKind::ogg), *stream, start, reason), stream);
    }

    // The registered formats' containers are told apart by their first bytes,
    // so one decoder attempt over all of them takes the first that fits.
    auto* manager = DefaultFormatManager::getInstance();
    // Without a manager the libsndfile attempt is skipped and only QLAC is left.
    if (manager != nullptr)
        if (auto r = trySndfile(manager->getKindMask(), *stream, start, reason))
            return takeReader(std::move(r), stream);

    // If QLAC refuses as well, the reason still holds what libsndfile said.
    const auto qlac = makeQlacFormat();
    return takeReader(tryFormat(qlac.get(), *stream, start), stream);
}

} // namespace

std::unique_ptr<juce::AudioFormatReader> createReaderFor(std::unique_ptr<juce::InputStream> stream,
                                                         juce::String* reasonOut)
{
    juce::String reason;
    auto reader = chooseReader(std::move(stream), reason);
    // A failed first attempt can leave its text behind although a later one succeeded, so success
    // clears it.
    if (reasonOut != nullptr)
        *reasonOut = reader != nullptr ? juce::String() : reason;
    return reader;
}

FileReader::FileReader(const juce::URL& url) : source(url)
{
    // In the body, error is already constructed when its address is passed, though it is declared
    // after reader.
    reader = createReaderFor(
        source.createInputStream(juce::URL::InputStreamOptions(juce::URL::ParameterHandling::inAddress)), &error);
}

FileReader::FileReader(const Binaries::BinaryInfo& info)
{
    if (info.data == nullptr || info.size <= 0)
    {
        error = "No data";
        return;
    }
    reader = createReaderFor(std::make_unique<juce::MemoryInputStream>(info.data, size_t(info.size), false), &error);
}

FileReader::~FileReader()
{
    reader.reset();
}
} // namespace TQ::Audio
