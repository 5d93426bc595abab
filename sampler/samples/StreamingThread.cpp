#include "sampler/samples/StreamingThread.h"

#include <algorithm>

namespace TQ::Audio::Sampler
{
StreamingThread::StreamingThread() : juce::Thread("Streaming Thread") {}

StreamingThread::~StreamingThread()
{
    stopThread(1000);
}

void StreamingThread::run()
{
    while (!threadShouldExit())
    {
        servicePass();
        wait(1);
    }
}

void StreamingThread::servicePass()
{
    for (auto* stream : streams)
        stream->service();
}

void StreamingThread::add(Stream& stream)
{
    jassert(!isThreadRunning());
    streams.push_back(&stream);
}

void StreamingThread::remove(Stream& stream)
{
    jassert(!isThreadRunning());
    streams.erase(std::remove(streams.begin(), streams.end(), &stream), streams.end());
}
} // namespace TQ::Audio::Sampler
