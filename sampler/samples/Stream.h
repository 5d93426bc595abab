#pragma once

#include "sampler/samples/DataSources.h"
#include "sampler/samples/DecodedSample.h"
#include "sampler/samples/SampleLimits.h"
#include "sampler/samples/ZeroPagedBuffer.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace TQ::Audio::Sampler
{
class ResampledBuffer;
class StreamingThread;

// What one layer voice plays of its sample, at the source rate. A sample
// its buffer keeps decoded (DecodedSample) is read where it lies: the start
// copies nothing, and the "Streaming Thread" decodes what is missing into it
// for every voice at once. Any other sample is the stream's own copy: the
// voice starts it from the head its playable buffer published, and the
// thread loads the rest behind it, chunk by chunk, from a reader of its own.
// The voice reads only frames below loadedFrames, which never change while
// it plays.
//
// Threads and what they may do:
// - audio thread: start, stop, and reading view / loadedFrames;
// - streaming thread: refill and service (all reading of the source);
// - the preparing thread: setHostRate.
// A spin flag guards the stream's bookkeeping, and is only ever held for a
// few copies: readers are opened and data is read without it, so a note
// start never waits for a file.
class Stream
{
public:
    // The frames of each channel a stream can hold: the longest sample the
    // sampler accepts. (Should a longer one arrive, it plays this many frames.)
    static constexpr std::int64_t capacityFrames = Limits::maxFrames;
    static constexpr int maxChannels = 2;

    // Frames made resident before a stream may copy a head into its own
    // memory (makeHeadResident), so that copying a usual head at note start
    // never waits for the system to supply memory. A stream that only plays
    // decoded samples in place never needs them.
    static constexpr int touchedFrames = 4096;

    // Once its voice says how far it plays, a stream loads no further ahead
    // than this many chunks or this long at the source rate, whichever is
    // more: a hit cut short (a stolen voice, a retriggered pad) then costs
    // the thread what it played rather than the whole sample.
    static constexpr int readAheadChunks = 4;
    static constexpr double readAheadSeconds = 0.5;

    // Passes of the streaming thread (about 1 ms each) after which an idle
    // stream hands back the memory of its last sample beyond the touched part.
    static constexpr int idlePassesBeforeRelease = 5000;

    // Under the spin flag: a reference to the data the buffer reads from.
    using SourceGrabber = std::shared_ptr<void> (*)(const void* buffer);
    // Streaming thread, outside the flag: a reader over that data. The stream
    // keeps the data referred to for as long as the reader lives.
    using ReaderOpener = std::unique_ptr<Source::SourceReader> (*)(const std::shared_ptr<void>& source);
    // Under the spin flag: a reference to the decoded sample that keeps it
    // while the streaming thread works on it.
    using DecodedGrabber = std::shared_ptr<DecodedSample> (*)(const void* buffer);

    // What start takes from the playable buffer it plays.
    struct Origin
    {
        const void* buffer = nullptr;       // identity; kept alive by the voice while it plays
        const float* const* head = nullptr; // the newest published head
        int headChannels = 0;
        int headLength = 0;
        int headFrames = 0;   // the head size, also the refill chunk
        int lengthFrames = 0; // the source's length
        double sourceRate = 0.0;
        int numChannels = 0; // the source's channels
        SourceGrabber grabSource = nullptr;
        ReaderOpener openReader = nullptr;
        // The sample decoded for every voice, if the buffer keeps one: then
        // the stream reads it in place and the head is not copied.
        DecodedSample* decoded = nullptr;
        DecodedGrabber grabDecoded = nullptr;
    };

    // Registers with the owner; the owner must not be running yet.
    explicit Stream(StreamingThread& owner);
    ~Stream();

    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Any thread but the audio thread: makes the first touchedFrames of the
    // stream's own memory resident, once. May run while the stream plays.
    void makeHeadResident() noexcept;
    bool isHeadResident() const noexcept { return headResident.load(std::memory_order_acquire); }

    void setHostRate(double rate) noexcept { hostRate.store(rate); }
    double getHostRate() const noexcept { return hostRate.load(); }

    // Audio thread. Copies the head and makes the buffer current.
    void start(const Origin& origin) noexcept;

    // Audio thread: starts on a layer's playable buffer. Only a threaded
    // buffer streams; any other leaves the stream as it is.
    void start(ResampledBuffer& buffer) noexcept;

    // The origin of a threaded buffer; false for any other buffer.
    static bool originOf(ResampledBuffer& buffer, Origin& origin) noexcept;
    // Audio thread. Leaves the reader for the streaming thread to close.
    void stop() noexcept;

    // Audio thread: the frames from frame 0 the voice reads in this block.
    // Until a voice says so after a start, the stream loads as fast as it
    // can. Wakes the streaming thread once the voice has used up half of
    // what its own copy holds ahead of it.
    void setWantedFrames(std::int64_t frames) noexcept;

    // Streaming thread: loads one chunk. 1 after loading, 10 when there is
    // nothing (more, for now) to load.
    int refill();

    enum class Service
    {
        idle,         // nothing to do, and the memory is given back
        countingIdle, // nothing to do yet: the memory goes after further passes
        worked        // loaded or decoded something: more may follow at once
    };

    // Streaming thread: one pass of its loop for this stream, standing for
    // elapsedPasses passes of about 1 ms (for the idle count; a stream that
    // the last pass found playing counts this pass as its first idle one).
    Service service(int elapsedPasses = 1);
    // Streaming thread: the passes still to count before an idle stream gives
    // its memory back (0 once it has, or while it plays).
    int getIdlePassesLeft() const noexcept { return isCurrent() ? 0 : idlePassesBeforeRelease - idlePasses; }

    bool isCurrent() const noexcept { return current.load(std::memory_order_acquire) != nullptr; }
    // The audio thread's question before it renders the next piece of
    // `hostFrames` offline: whether the stream plays and has not loaded all
    // that piece may read (what the last piece wanted, then the piece at up
    // to three octaves above the source's pace, and the interpolation's
    // neighbours). A stream whose voice has not said what it wants lacks
    // anything it has not loaded.
    // (Asked of every stream before every piece: defined here, so that the
    // loop that asks it has no calls.)
    bool lacksFramesFor(int hostFrames) const noexcept
    {
        if (!isCurrent())
            return false;
        const std::int64_t length = lengthFrames, loaded = getLoadedFrames();
        if (loaded >= length)
            return false;
        const auto wanted = wantedFrames.load(std::memory_order_relaxed);
        if (wanted < 0)
            return true;
        constexpr std::int64_t fastestPace = 8, neighbours = 4;
        const std::int64_t pace =
            resampledLength > 0 ? (std::int64_t) hostFrames * length / resampledLength + 1 : length;
        return loaded < juce::jmin(length, wanted + fastestPace * pace + neighbours);
    }
    int getLoadedFrames() const noexcept
    {
        const auto* d = decoded.load(std::memory_order_acquire);
        return d != nullptr ? d->getLoadedFrames() : loadedFrames.load(std::memory_order_acquire);
    }
    // The decoded sample the stream plays in place, or null (its own copy).
    const DecodedSample* getDecoded() const noexcept { return decoded.load(std::memory_order_acquire); }
    int getLengthFrames() const noexcept { return lengthFrames; }
    int getResampledLength() const noexcept { return resampledLength; }
    int getHeadFrames() const noexcept { return headFrames; }

    // What the voice plays: the source's channels (at most two) over the
    // sample's frames. Read only frames below getLoadedFrames.
    const juce::AudioBuffer<float>& getView() const noexcept { return view; }

    bool hasReader() const noexcept { return reader != nullptr; }
    const ZeroPagedBuffer& getMemory() const noexcept { return wholeSample; }

private:
    friend class StreamingThread;

    struct FlagLock
    {
        explicit FlagLock(std::atomic<bool>& f) noexcept;
        ~FlagLock() { flag.store(false, std::memory_order_release); }
        std::atomic<bool>& flag;
    };

    void closeReader();
    void releaseIdleMemory();
    // Streaming thread: one step of decoding or untuned rendering; false when
    // there is nothing to do.
    bool workOnDecoded();
    // Streaming thread: every change of `decoding` goes through here, which
    // forgets what was found out about the one before.
    void setDecoding(std::shared_ptr<DecodedSample> sample) noexcept;
    // Streaming thread, with `decoding` set: whether it has nothing left to
    // do at this rate (DecodedSample::isFinishedFor, remembered once final).
    bool isDecodingFinished(double rate) noexcept;

    StreamingThread& owner;
    std::atomic<double> hostRate{44100.0};
    int headFrames = 0;
    std::atomic<int> loadedFrames{0};
    int lengthFrames = 0;
    int resampledLength = 0;
    int loadTarget = 0;
    std::int64_t readAhead = 0;
    std::atomic<std::int64_t> wantedFrames{-1};
    ZeroPagedBuffer wholeSample;
    juce::AudioBuffer<float> view;
    int viewChannels = 0;
    DecodedGrabber grabDecoded = nullptr;
    SourceGrabber grabSource = nullptr;
    ReaderOpener openReader = nullptr;
    std::uint64_t generation = 0;    // changes with every start and stop
    std::uint64_t sourceChanges = 0; // changes with every stop and every start on another buffer
    std::atomic<bool> spinFlag{false};
    std::atomic<bool> headResident{false};

    // What a pass reads of a stream with nothing to do, in one cache line:
    // the two the audio thread publishes, then the streaming thread's own.
    alignas(64) std::atomic<const void*> current{nullptr};
    std::atomic<DecodedSample*> decoded{nullptr}; // written under the flag
    std::shared_ptr<void> readerSource; // what the reader reads; outlives it (declared first)
    std::unique_ptr<Source::SourceReader> reader;
    std::shared_ptr<DecodedSample> decoding; // the decoded sample this stream works on
    int idlePasses = 0;
    bool seenPlaying = false;  // by the last pass
    bool readerOpened = false; // an open was tried for readerChanges (it may have failed)

    // Streaming thread only.
    bool finishedForGood = false; // `decoding` whole, with a complete untuned copy at finishedRate
    double finishedRate = 0.0;
    std::uint64_t readerChanges = 0; // sourceChanges when the reader was opened
    int decodingChunk = touchedFrames;
    std::int64_t writtenFrames = 0; // how far the memory has been written, under the flag
};
} // namespace TQ::Audio::Sampler
