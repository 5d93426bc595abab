#include "sampler/samples/StreamingThread.h"

#include <algorithm>
#include <cmath>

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
    if (waiting.load())
        passDone.signal();
}

bool StreamingThread::waitForNextPiece(int hostFrames, int timeoutMs)
{
    const auto lacking = [&]
    {
        for (auto* stream : streams)
            if (stream->lacksFramesFor(hostFrames))
                return true;
        return false;
    };
    if (!lacking())
        return true;
    if (!isThreadRunning())
        return false;

    const auto until = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    // Set before the thread is woken, so the pass it makes signals: a signal
    // given before the wait below begins is kept for it.
    waiting.store(true);
    bool loaded = false;
    while (!(loaded = !lacking()))
    {
        const double left = until - juce::Time::getMillisecondCounterHiRes();
        if (left <= 0.0)
            break;
        notify();
        passDone.wait(juce::jmax(1, (int) std::ceil(left)));
    }
    waiting.store(false);
    passDone.reset();
    return loaded;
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
