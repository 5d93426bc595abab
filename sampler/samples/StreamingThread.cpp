#include "sampler/samples/StreamingThread.h"

#include <algorithm>
#include <thread>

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
    passes.fetch_add(1);
}

bool StreamingThread::catchUp(int timeoutMs)
{
    if (!isThreadRunning())
        return false;
    // The pass running now may have begun before the call: wait for the next one.
    const auto target = passes.load() + 2;
    const auto until = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    while (passes.load() < target)
    {
        if (juce::Time::getMillisecondCounterHiRes() > until)
            return false;
        notify();
        std::this_thread::yield();
    }
    return true;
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
