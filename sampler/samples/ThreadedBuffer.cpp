#include "sampler/samples/ThreadedBuffer.h"

#include "sampler/samples/StreamingThread.h"

#include "foundation/threads/Threads.h"

#include <cmath>

namespace TQ::Audio::Sampler
{
ThreadedBuffer::~ThreadedBuffer()
{
    Threads::removePoolJobs(this);
}

int ThreadedBuffer::headLength(int length, double sourceRate, double hostRate, int blockSize) noexcept
{
    if (!(sourceRate > 0.0) || !(hostRate > 0.0))
        return std::min(4096, std::max(length, 0));

    // The source's length in host frames (halves to even), then the source
    // frames one block consumes.
    const double resampled = std::nearbyint(std::max(double(length) / (sourceRate / hostRate), 1.0));
    const auto consumed = juce::int64(double(std::max(blockSize, 0)) * double(std::max(length, 0)) / resampled);
    juce::int64 head = 2;
    while (head < consumed)
        head *= 2;
    if (head < 4097)
        head = 4096;
    return int(std::min<juce::int64>(head, length));
}

void ThreadedBuffer::prepare()
{
    const int length = source->getLengthInSamples();
    const int head = headLength(length, source->getSampleRate(), sampleRate.load(), maxBlockSize.load());
    if (head != headFrames.load())
    {
        auto audio = std::make_shared<juce::AudioBuffer<float>>();
        if (auto reader = source->createReader())
            reader->read(*audio, {0, std::max(head, 0)});

        // Decoded once for all voices only when the head read in full: a
        // failing source keeps the stream's own handling.
        const int channels = source->getNumChannels();
        if (decodedOwner == nullptr && head > 0 && DecodedSample::keeps(length, channels)
            && audio->getNumSamples() >= head && audio->getNumChannels() >= juce::jmin(channels, DecodedSample::maxChannels))
        {
            std::shared_ptr<DecodedSample> d;
            if (shareKey != nullptr)
            {
                d = DecodedSample::share(shareKey, source, channels, length, source->getSampleRate(), *audio);
            }
            else
            {
                d = std::make_shared<DecodedSample>(source, channels, length, source->getSampleRate());
                if (d->isUsable())
                    d->setHead(*audio);
                else
                    d = nullptr;
            }
            if (d != nullptr)
            {
                decodedOwner = std::move(d);
                decoded.store(decodedOwner.get(), std::memory_order_release);
            }
        }
        // A sample that streams is copied into the voices' own memory, which
        // must be resident before any voice can start on this head.
        if (decodedOwner == nullptr && head > 0)
            StreamingThread::makeStreamHeadsResident();
        publish(std::move(audio));
        headFrames.exchange(head);
    }
    // What untuned voices play at this rate.
    if (decodedOwner != nullptr)
        decodedOwner->addUntuned(sampleRate.load());
}
} // namespace TQ::Audio::Sampler
