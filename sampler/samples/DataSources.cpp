/*
 * Serves audio held in memory by copying the part of a requested range that overlaps it.
 */
#include "sampler/samples/DataSources.h"

namespace TQ::Audio::Sampler::Source
{
bool StoredBuffer::open()
{
    return sampleRate > 0.0 && audio.getNumChannels() > 0 && audio.getNumSamples() > 0;
}

std::unique_ptr<SourceReader> StoredBuffer::createReader()
{
    return std::make_unique<StoredBufferReader>(audio);
}

void StoredBufferReader::read(juce::AudioBuffer<float>& destination, juce::Range<int> range)
{
    // Frames outside the audio read as zeros rather than old content.
    const int frames = std::max(range.getLength(), 0);
    const int length = audio.getNumSamples();
    destination.setSize(audio.getNumChannels(), frames, false, false, true);
    const int first = juce::jlimit(0, length, range.getStart());
    // Limiting from first keeps the span from going negative: a range wholly past the end gives
    // first == last, and nothing is copied.
    const int last = juce::jlimit(first, length, range.getStart() + frames);
    // With 100 frames, range [90, 110) gives 90 and 100: all 20 are cleared, then 10 copied.
    if (first != range.getStart() || last - first != frames)
        destination.clear();
    for (int c = 0; c < audio.getNumChannels() && last > first; ++c)
        destination.copyFrom(c, first - range.getStart(), audio, c, first, last - first);
}
} // namespace TQ::Audio::Sampler::Source
