#include "plugin/audio/AudioReading.h"

#include "foundation/files/MappedFiles.h"
#include "foundation/singletons/Singleton.h"

#include <atomic>

namespace TQ::Audio
{
namespace
{
std::atomic<FormatFactory> qlacFactory{nullptr};

std::unique_ptr<juce::AudioFormat> makeQlacFormat()
{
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
    return std::unique_ptr<juce::AudioFormatReader>(format->createReaderFor(&stream, false));
}

std::unique_ptr<juce::AudioFormatReader> takeReader(std::unique_ptr<juce::AudioFormatReader> reader,
                                                    std::unique_ptr<juce::InputStream>& stream)
{
    // The reader owns the stream from now on.
    if (reader != nullptr)
        stream.release();
    return reader;
}
} // namespace

DefaultFormatManager::DefaultFormatManager()
{
    registerFormat(new juce::WavAudioFormat(), true);
    registerFormat(new juce::AiffAudioFormat(), false);
    registerFormat(new juce::FlacAudioFormat(), false);
    registerFormat(new juce::OggVorbisAudioFormat(), false);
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

std::unique_ptr<juce::AudioFormatReader> createReaderFor(std::unique_ptr<juce::InputStream> stream)
{
    if (stream == nullptr)
        return nullptr;
    const auto start = stream->getPosition();

    if (auto* fileStream = dynamic_cast<juce::FileInputStream*>(stream.get()))
    {
        const auto extension = fileStream->getFile().getFileExtension();
        if (extension.containsIgnoreCase("flac"))
        {
            juce::FlacAudioFormat flac;
            return takeReader(tryFormat(&flac, *stream, start), stream);
        }
        if (extension.containsIgnoreCase("qlac"))
        {
            const auto qlac = makeQlacFormat();
            return takeReader(tryFormat(qlac.get(), *stream, start), stream);
        }
    }
    else if (dynamic_cast<Files::FileReaderStream*>(stream.get()) != nullptr)
    {
        const auto qlac = makeQlacFormat();
        if (auto r = tryFormat(qlac.get(), *stream, start))
            return takeReader(std::move(r), stream);
        juce::OggVorbisAudioFormat ogg;
        return takeReader(tryFormat(&ogg, *stream, start), stream);
    }

    auto* manager = DefaultFormatManager::getInstance();
    for (int i = 0; manager != nullptr && i < manager->getNumKnownFormats(); ++i)
        if (auto r = tryFormat(manager->getKnownFormat(i), *stream, start))
            return takeReader(std::move(r), stream);

    const auto qlac = makeQlacFormat();
    return takeReader(tryFormat(qlac.get(), *stream, start), stream);
}

FileReader::FileReader(const juce::URL& url) : source(url)
{
    reader = createReaderFor(source.createInputStream(juce::URL::InputStreamOptions(juce::URL::ParameterHandling::inAddress)));
}

FileReader::FileReader(const Binaries::BinaryInfo& info)
{
    if (info.data == nullptr || info.size <= 0)
        return;
    reader = createReaderFor(std::make_unique<juce::MemoryInputStream>(info.data, size_t(info.size), false));
}

FileReader::~FileReader()
{
    reader.reset();
}
} // namespace TQ::Audio
