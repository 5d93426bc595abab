#include "sampler/samples/StreamingThread.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace TQ::Audio::Sampler
{
namespace
{
// Every streaming thread of the process, for makeStreamHeadsResident. Guards
// the threads' lists of streams against it too (they change only while the
// threads are stopped, so their own passes need no lock).
std::mutex registryLock;
std::vector<StreamingThread*>& registry()
{
    static std::vector<StreamingThread*> threads;
    return threads;
}
std::atomic<bool> headsWanted{false};
} // namespace

StreamingThread::StreamingThread() : juce::Thread("Streaming Thread")
{
    const std::lock_guard<std::mutex> guard(registryLock);
    registry().push_back(this);
}

StreamingThread::~StreamingThread()
{
    stop(1000);
    const std::lock_guard<std::mutex> guard(registryLock);
    auto& threads = registry();
    threads.erase(std::remove(threads.begin(), threads.end(), this), threads.end());
}

void StreamingThread::makeStreamHeadsResident()
{
    // Set first: a stream made meanwhile makes its own head resident.
    headsWanted.store(true);
    const std::lock_guard<std::mutex> guard(registryLock);
    for (auto* thread : registry())
        for (auto* stream : thread->streams)
            stream->makeHeadResident();
}

bool StreamingThread::areStreamHeadsWanted() noexcept
{
    return headsWanted.load();
}

void StreamingThread::stop(int timeoutMs)
{
    // The thread sleeps on its own signal, not on the one stopThread gives.
    signalThreadShouldExit();
    wake();
    stopThread(timeoutMs);
}

void StreamingThread::run()
{
    auto last = juce::Time::getMillisecondCounter();
    while (!threadShouldExit())
    {
        // Signals so far are answered by the pass below; one given after
        // this point wakes the sleep that follows at once.
        wakeSignal.drain();
        const auto now = juce::Time::getMillisecondCounter();
        const int elapsed = (int) juce::jlimit<juce::uint32>(1, (juce::uint32) Stream::idlePassesBeforeRelease, now - last);
        last = now;
        const auto result = servicePass(elapsed);
        if (result.worked || threadShouldExit())
            continue;
        // With nothing counting either, only a signal can give it work.
        wakeSignal.wait(result.countingIdle ? result.idlePassesLeft : -1);
    }
}

StreamingThread::PassResult StreamingThread::servicePass(int elapsedPasses)
{
    PassResult result;
    for (auto* stream : streams)
    {
        const auto r = stream->service(elapsedPasses);
        result.worked |= r == Stream::Service::worked;
        if (r == Stream::Service::countingIdle)
        {
            const int left = stream->getIdlePassesLeft();
            result.idlePassesLeft = result.countingIdle ? juce::jmin(result.idlePassesLeft, left) : left;
            result.countingIdle = true;
        }
    }
    passes.fetch_add(1);
    if (waiting.load())
        passDone.signal();
    return result;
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
        wake();
        passDone.wait(juce::jmax(1, (int) std::ceil(left)));
    }
    waiting.store(false);
    passDone.reset();
    return loaded;
}

void StreamingThread::add(Stream& stream)
{
    jassert(!isThreadRunning());
    const std::lock_guard<std::mutex> guard(registryLock);
    streams.push_back(&stream);
}

void StreamingThread::remove(Stream& stream)
{
    jassert(!isThreadRunning());
    const std::lock_guard<std::mutex> guard(registryLock);
    streams.erase(std::remove(streams.begin(), streams.end(), &stream), streams.end());
}
} // namespace TQ::Audio::Sampler
