#include "sampler/formats/QLACFormat.h"

#include "sampler/formats/QLACReader.h"
#include "sampler/formats/QLACWriter.h"

#include <cstring>

namespace TQ::Audio::Formats::QLAC
{
namespace
{
// Beyond any real recording; keeps a caller's typo from reserving absurd tables.
constexpr unsigned int maxChannels = 1024;
} // namespace

Format::Format() : juce::AudioFormat("QLAC", juce::StringArray(".qlac"))
{
}

juce::Array<int> Format::getPossibleSampleRates()
{
    return {44100, 48000, 88000, 96000};
}

juce::Array<int> Format::getPossibleBitDepths()
{
    return {16};
}

bool Format::hasMagic(juce::InputStream& stream)
{
    // Comparing the first five bytes with "QLAC\0" is the same test as reading
    // a zero-terminated text and comparing it with "QLAC", without reading an
    // unbounded text out of a file that is not ours.
    const auto position = stream.getPosition();
    char head[magicSize] = {};
    const bool match = stream.read(head, magicSize) == magicSize && std::memcmp(head, magic, magicSize) == 0;
    stream.setPosition(position);
    return match;
}

juce::AudioFormatReader* Format::createReaderFor(juce::InputStream* sourceStream, bool)
{
    if (sourceStream == nullptr || ! hasMagic(*sourceStream))
        return nullptr;

    const auto position = sourceStream->getPosition();
    auto header = Header::read(*sourceStream);
    if (! header)
    {
        sourceStream->setPosition(position);
        return nullptr;
    }
    return new Reader(sourceStream, std::move(*header));
}

juce::AudioFormatWriter* Format::createWriterFor(juce::OutputStream* streamToWriteTo, double sampleRateToUse,
                                                 unsigned int numberOfChannels, int bitsPerSample,
                                                 const juce::StringPairArray&, int)
{
    if (streamToWriteTo == nullptr || numberOfChannels == 0 || numberOfChannels > maxChannels)
        return nullptr;
    if (payloadBytesPerSample(bitsPerSample) == 0)
        return nullptr;
    return new Writer(streamToWriteTo, sampleRateToUse, (int) numberOfChannels, bitsPerSample);
}
} // namespace TQ::Audio::Formats::QLAC
