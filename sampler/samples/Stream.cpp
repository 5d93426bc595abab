#include "sampler/samples/Stream.h"
#include "sampler/samples/StreamingThread.h"
#include "sampler/samples/ThreadedBuffer.h"

#include <cmath>

namespace TQ::Audio::Sampler
{
namespace
{
int resampledLengthFor(int length, double sourceRate, double hostRate) noexcept
{
    double r = (double) length;
    if (sourceRate > 0.0 && hostRate > 0.0)
        r = (double) length / (sourceRate / hostRate);
    r = std::nearbyint(std::max(r, 1.0));
    return (int) std::min(r, (double) std::numeric_limits<int>::max());
}

std::shared_ptr<void> grabThreadedSource(const void* buffer)
{
    return static_cast<const ThreadedBuffer*>(buffer)->source;
}

std::unique_ptr<Source::SourceReader> openSourceReader(const std::shared_ptr<void>& source)
{
    return std::static_pointer_cast<Source::Base>(source)->createReader();
}

std::shared_ptr<DecodedSample> shareThreadedDecoded(const void* buffer)
{
    return static_cast<const ThreadedBuffer*>(buffer)->shareDecoded();
}

// Outputs of an untuned copy made per pass.
constexpr int untunedPerPass = 8192;
} // namespace

Stream::FlagLock::FlagLock(std::atomic<bool>& f) noexcept : flag(f)
{
    while (flag.exchange(true, std::memory_order_acquire))
    {
    }
}

Stream::Stream(StreamingThread& ownerToUse) : owner(ownerToUse), wholeSample(maxChannels, capacityFrames)
{
    // The first frames are zero and never given back (releaseIdleMemory).
    writtenFrames = juce::jmin<std::int64_t>(touchedFrames, wholeSample.getCapacity());
    owner.add(*this);
    // Made after a sample that streams was prepared: a buffer may be shared.
    if (StreamingThread::areStreamHeadsWanted())
        makeHeadResident();
}

Stream::~Stream()
{
    // Unregistered without the flag: whoever makes heads resident holds the
    // registry while it takes the flag.
    owner.remove(*this);
    closeReader();
}

void Stream::makeHeadResident() noexcept
{
    if (headResident.load(std::memory_order_acquire))
        return;
    if (!wholeSample.populate(touchedFrames))
    {
        // Rewriting frames needs the writers out: a page per hold of the
        // flag, so a note start meanwhile waits for one page at most.
        const auto page = ZeroPagedBuffer::framesPerPage();
        const auto frames = juce::jmin<std::int64_t>(touchedFrames, wholeSample.getCapacity());
        for (std::int64_t from = 0; from < frames; from += page)
        {
            FlagLock lock(spinFlag);
            wholeSample.touch(juce::jmin(page, frames - from), from);
        }
    }
    headResident.store(true, std::memory_order_release);
}

void Stream::start(const Origin& origin) noexcept
{
    FlagLock lock(spinFlag);

    lengthFrames = juce::jmax(0, origin.lengthFrames);
    resampledLength = resampledLengthFor(lengthFrames, origin.sourceRate, hostRate.load());
    headFrames = juce::jmax(0, origin.headFrames);
    readAhead = juce::jmax<std::int64_t>((std::int64_t) readAheadChunks * headFrames,
                                         (std::int64_t) (origin.sourceRate * readAheadSeconds));
    wantedFrames.store(-1, std::memory_order_relaxed);
    grabSource = origin.grabSource;
    openReader = origin.openReader;
    grabDecoded = origin.grabDecoded;
    // A restart on the buffer that plays may go on with its open reader;
    // anything else needs a reader of its own.
    if (origin.buffer != current.load(std::memory_order_relaxed))
        ++sourceChanges;
    ++generation;

    auto* d = origin.decoded;
    if (d != nullptr && d->getLengthFrames() == lengthFrames && d->getNumChannels() > 0)
    {
        // Played where it lies: every frame the sample has decoded so far
        // is this sample's, so nothing is copied.
        viewChannels = juce::jlimit(0, juce::jmin(maxChannels, d->getNumChannels()), origin.numChannels);
        view.setDataToReferTo(d->getChannels(), viewChannels, lengthFrames);
        loadedFrames.store(0, std::memory_order_relaxed);
        loadTarget = 0;
        d->noteHit();
        decoded.store(d, std::memory_order_release);
        current.store(origin.buffer, std::memory_order_release);
        // Most hits land on a sample that is whole already: nothing to wake for.
        if (!d->isFinishedFor(hostRate.load()))
            owner.wake();
        return;
    }
    decoded.store(nullptr, std::memory_order_release);

    // A sample longer than the memory plays as far as the memory reaches.
    lengthFrames = (int) juce::jmin<std::int64_t>(lengthFrames, wholeSample.getCapacity());
    viewChannels = juce::jlimit(0, juce::jmin(maxChannels, wholeSample.getNumChannels()), origin.numChannels);
    view.setDataToReferTo(wholeSample.getChannels(), viewChannels, lengthFrames);

    // Only what the head really holds counts as loaded; a channel the head
    // lacks is silence, never what an earlier sample left.
    const int copied = juce::jlimit(0, lengthFrames, juce::jmin(origin.headFrames, origin.headLength));
    for (int c = 0; c < viewChannels; ++c)
    {
        float* destination = wholeSample.getChannel(c);
        if (c < origin.headChannels && origin.head != nullptr)
            juce::FloatVectorOperations::copy(destination, origin.head[c], copied);
        else
            juce::FloatVectorOperations::clear(destination, copied);
    }
    writtenFrames = juce::jmax<std::int64_t>(writtenFrames, copied);

    loadedFrames.store(copied, std::memory_order_release);
    loadTarget = copied + headFrames;
    current.store(origin.buffer, std::memory_order_release);
    owner.wake();
}

void Stream::setWantedFrames(std::int64_t frames) noexcept
{
    wantedFrames.store(frames, std::memory_order_relaxed);
    // A decoded sample is worked on from its start to its end without being
    // asked; only a stream's own copy is loaded as far as its voice needs.
    if (decoded.load(std::memory_order_relaxed) != nullptr)
        return;
    const std::int64_t loaded = loadedFrames.load(std::memory_order_relaxed);
    if (loaded < lengthFrames && frames + readAhead / 2 >= loaded)
        owner.wake();
}

bool Stream::originOf(ResampledBuffer& buffer, Origin& origin) noexcept
{
    auto* threaded = dynamic_cast<ThreadedBuffer*>(&buffer);
    if (threaded == nullptr || threaded->source == nullptr)
        return false;

    // The head is published before its size: a size read first never
    // promises more than the head that follows holds.
    const int headFrames = threaded->headFrames.load();
    const auto head = threaded->getCurrent();
    auto& source = *threaded->source;
    origin.buffer = threaded;
    origin.head = head.channels;
    origin.headChannels = head.numChannels;
    origin.headLength = head.numFrames;
    origin.headFrames = headFrames;
    // The source's shape is fixed once it has opened, which a published head
    // proves; an unprepared buffer streams nothing.
    origin.lengthFrames = headFrames > 0 ? source.getLengthInSamples() : 0;
    origin.sourceRate = headFrames > 0 ? source.getSampleRate() : 0.0;
    origin.numChannels = headFrames > 0 ? source.getNumChannels() : 0;
    origin.grabSource = grabThreadedSource;
    origin.openReader = openSourceReader;
    origin.decoded = headFrames > 0 ? threaded->getDecoded() : nullptr;
    origin.grabDecoded = shareThreadedDecoded;
    return true;
}

void Stream::start(ResampledBuffer& buffer) noexcept
{
    Origin origin;
    if (originOf(buffer, origin))
        start(origin);
}

void Stream::stop() noexcept
{
    FlagLock lock(spinFlag);
    current.store(nullptr, std::memory_order_release);
    decoded.store(nullptr, std::memory_order_release);
    ++sourceChanges;
    ++generation;
}

int Stream::refill()
{
    // Playing a decoded sample that is whole, and whose untuned copy for
    // this rate is made (or not kept), leaves nothing to do: the pass takes
    // no flag and makes no call. Everything read here is atomic or this
    // thread's own; the reference held keeps the sample (and its address).
    if (decoding != nullptr && !readerOpened && reader == nullptr && readerSource == nullptr
        && decoded.load(std::memory_order_acquire) == decoding.get() && isDecodingFinished(hostRate.load()))
        return 10;

    std::shared_ptr<void> source;
    ReaderOpener opener = nullptr;
    std::uint64_t startedGeneration = 0;
    int begin = 0, end = 0, channels = 0;
    bool reopen = false;
    std::shared_ptr<DecodedSample> grabbed;
    const DecodedSample* playingDecoded = nullptr;
    {
        FlagLock lock(spinFlag);
        const void* playing = current.load(std::memory_order_relaxed);
        if (playing == nullptr)
            return 10;
        playingDecoded = decoded.load(std::memory_order_relaxed);
        decodingChunk = juce::jmax(headFrames, touchedFrames);
        // A decoded sample is kept alive for the work outside the flag.
        if (playingDecoded != nullptr && decoding.get() != playingDecoded && grabDecoded != nullptr)
            grabbed = grabDecoded(playing);
    }
    if (playingDecoded != nullptr)
    {
        // References are dropped outside the flag: a start never waits for a free.
        if (grabbed != nullptr && grabbed.get() == playingDecoded)
            setDecoding(std::move(grabbed));
        closeReader(); // an earlier sample's, if any
        return decoding.get() == playingDecoded && workOnDecoded() ? 1 : 10;
    }
    setDecoding(nullptr);
    {
        FlagLock lock(spinFlag);
        const void* playing = current.load(std::memory_order_relaxed);
        const int loaded = loadedFrames.load(std::memory_order_relaxed);
        if (playing == nullptr || loaded <= 0 || decoded.load(std::memory_order_relaxed) != nullptr)
            return 10;
        // Far enough ahead of the voice: the rest can wait for a later pass.
        const auto wanted = wantedFrames.load(std::memory_order_relaxed);
        if (wanted >= 0 && loaded < lengthFrames && (std::int64_t) loaded >= wanted + readAhead)
            return 10;
        end = juce::jlimit(0, lengthFrames, loadTarget);
        begin = juce::jlimit(0, end, loaded);
        if (begin < end && (! readerOpened || readerChanges != sourceChanges))
        {
            // The open reader (if any) reads another buffer, or one that was
            // stopped since (its address may now be another's).
            reopen = true;
            readerChanges = sourceChanges;
            if (grabSource != nullptr)
                source = grabSource(playing);
            opener = openReader;
        }
        channels = viewChannels;
        startedGeneration = generation;
    }

    if (begin >= end)
    {
        // Complete: a later start, even on this buffer, opens a new reader.
        closeReader();
        return 10;
    }
    if (reopen)
    {
        // Opening may touch the disk, so it happens outside the flag.
        closeReader();
        readerOpened = true;
        if (opener != nullptr && source != nullptr)
        {
            readerSource = source;
            reader = opener(source);
        }
    }

    auto& chunk = owner.scratch;
    if (reader != nullptr)
        reader->read(chunk, {begin, end});
    else
        chunk.setSize(0, 0, false, false, true);

    FlagLock lock(spinFlag);
    if (generation != startedGeneration)
        return 1; // restarted or stopped meanwhile: this chunk belongs to no one

    // Frames the reader did not deliver are silence.
    const int count = end - begin;
    const int delivered = juce::jlimit(0, count, chunk.getNumSamples());
    for (int c = 0; c < channels; ++c)
    {
        float* destination = wholeSample.getChannel(c) + begin;
        if (c < chunk.getNumChannels() && delivered > 0)
            juce::FloatVectorOperations::copy(destination, chunk.getReadPointer(c), delivered);
        juce::FloatVectorOperations::clear(destination + (c < chunk.getNumChannels() ? delivered : 0),
                                           count - (c < chunk.getNumChannels() ? delivered : 0));
    }
    writtenFrames = juce::jmax<std::int64_t>(writtenFrames, end);
    loadedFrames.store(end, std::memory_order_release);
    loadTarget = end + headFrames;
    return 1;
}

void Stream::setDecoding(std::shared_ptr<DecodedSample> sample) noexcept
{
    decoding = std::move(sample);
    finishedForGood = false;
}

bool Stream::isDecodingFinished(double rate) noexcept
{
    // Whole, with its untuned copy for this rate complete, is for good: the
    // sample never loses frames, and a rate never gets a second copy.
    if (finishedForGood && rate == finishedRate)
        return true;
    const auto* u = decoding->isComplete() ? decoding->untunedFor(rate) : nullptr;
    if (u != nullptr && u->getEndIndex() >= 0)
    {
        finishedForGood = true;
        finishedRate = rate;
        return true;
    }
    return decoding->isFinishedFor(rate);
}

bool Stream::workOnDecoded()
{
    auto& d = *decoding;
    if (!d.isComplete())
    {
        // The untuned copy follows each chunk: a voice that starts while the
        // sample decodes copies its blocks instead of interpolating them.
        const bool filled = d.fill(decodingChunk, owner.scratch);
        return d.renderUntuned(hostRate.load(), untunedPerPass) || filled;
    }
    return d.renderUntuned(hostRate.load(), untunedPerPass);
}

Stream::Service Stream::service(int elapsedPasses)
{
    if (isCurrent())
    {
        idlePasses = 0;
        seenPlaying = true;
        // Nothing to do for a playing stream until its voice asks for more, and
        // asking wakes the thread.
        return refill() == 1 ? Service::worked : Service::idle;
    }
    closeReader();
    // A hit cut short leaves its decoded sample to be finished for the next
    // ones, as long as its buffer is still there.
    bool worked = false;
    if (decoding != nullptr && (decoding.use_count() <= 1 || !(worked = workOnDecoded())))
        setDecoding(nullptr);
    // Counted up to the release only, so the count never runs over.
    if (idlePasses < idlePassesBeforeRelease)
    {
        // A stream the last pass found playing stopped at some time since,
        // which only this pass tells: the time before it, however long the
        // thread slept, is not counted as idle.
        const int counted = seenPlaying ? 1 : juce::jmax(1, elapsedPasses);
        idlePasses = juce::jmin(idlePassesBeforeRelease, idlePasses + counted);
        if (idlePasses == idlePassesBeforeRelease)
            releaseIdleMemory();
    }
    seenPlaying = false;
    if (worked)
        return Service::worked;
    return idlePasses < idlePassesBeforeRelease ? Service::countingIdle : Service::idle;
}

void Stream::closeReader()
{
    reader.reset();
    readerSource.reset();
    readerOpened = false;
}

void Stream::releaseIdleMemory()
{
    // In small pieces, so that a note start on this stream never waits long.
    // Frames from writtenFrames on are zero already, so each piece may run to
    // a page boundary, which leaves no partly written page behind.
    constexpr std::int64_t piece = 32768;
    const auto page = ZeroPagedBuffer::framesPerPage();
    for (;;)
    {
        FlagLock lock(spinFlag);
        if (current.load(std::memory_order_relaxed) != nullptr || writtenFrames <= touchedFrames)
            return;
        const auto to = juce::jmin(wholeSample.getCapacity(), (writtenFrames + page - 1) / page * page);
        const auto from = juce::jmax<std::int64_t>(touchedFrames, (to - piece) / page * page);
        wholeSample.release(from, to);
        writtenFrames = from;
    }
}
} // namespace TQ::Audio::Sampler
