/*
 * Decodes audio through a factory that opens a new decoder on each call. The first open() probes
 * one decoder and records its shape; later calls answer from that record. Making a reader runs the
 * factory again and refreshes the record, and each read checks its decoder again before use.
 */
#include "sampler/samples/DataSourceReader.h"

#include "sampler/samples/SampleFormats.h"
#include "sampler/samples/SampleLimits.h"

#include "foundation/files/FileHelpers.h"

namespace TQ::Audio::Sampler::Source
{
bool isAcceptable(const juce::AudioFormatReader& reader)
{
    return reader.sampleRate > 0.0 && Limits::accepts(reader.lengthInSamples, juce::int64(reader.numChannels));
}

Reader::Reader(const juce::File& file)
    : factory(
          [file]() -> std::unique_ptr<Audio::FileReader>
          {
              // Checked on each factory call, so a path that stops being a regular file later is
              // refused then.
              if (!Files::isRegularFile(file))
                  return nullptr;
              return std::make_unique<Audio::FileReader>(juce::URL(file));
          })
{
}

Reader::Reader(const Binaries::BinaryInfo& info) : factory([info] { return std::make_unique<Audio::FileReader>(info); })
{
}

void Reader::record(const juce::AudioFormatReader* reader)
{
    // A refused decoder zeroes the whole shape, even after an earlier success.
    const bool ok = reader != nullptr && isAcceptable(*reader);
    valid.exchange(ok);
    sampleRate.exchange(ok ? reader->sampleRate : 0.0);
    numChannels.exchange(ok ? int(reader->numChannels) : 0);
    lengthInSamples.exchange(ok ? int(reader->lengthInSamples) : 0);
}

bool Reader::open()
{
    // Held while decoding starts, so a second caller waits for the result instead of seeing the
    // initial false.
    const std::lock_guard<std::mutex> guard(openLock);
    if (opened.load())
        return valid.load();
    // Set before the attempt: a failure is not retried here, though createReader() can still
    // change valid.
    opened.exchange(true);
    auto file = factory != nullptr ? factory() : nullptr;
    record(file != nullptr ? file->reader.get() : nullptr);
    return valid.load();
}

std::unique_ptr<SourceReader> Reader::createReader()
{
    auto file = factory != nullptr ? factory() : nullptr;
    {
        const std::lock_guard<std::mutex> guard(openLock);
        record(file != nullptr ? file->reader.get() : nullptr);
    }
    // Never null: without a decoder, read() leaves the destination with no channels.
    return std::make_unique<FileSourceReader>(std::move(file));
}

void FileSourceReader::read(juce::AudioBuffer<float>& destination, juce::Range<int> range)
{
    auto* reader = file != nullptr ? file->reader.get() : nullptr;
    const bool usable = reader != nullptr && isAcceptable(*reader);
    const int frames = std::max(range.getLength(), 0);
    destination.setSize(usable ? int(reader->numChannels) : 0, usable ? frames : 0, false, false, true);
    if (!usable || frames == 0)
        return;
    reader->read(&destination, 0, frames, range.getStart(), true, reader->numChannels > 1);
}
} // namespace TQ::Audio::Sampler::Source
