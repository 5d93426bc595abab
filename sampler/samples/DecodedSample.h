#pragma once

#include "sampler/samples/DataSources.h"
#include "sampler/samples/ZeroPagedBuffer.h"
#include "sampler/voices/SamplePlayback.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace TQ::Audio::Sampler
{
// A short sample decoded once for every voice that plays it. A threaded
// buffer whose sample is short enough (keeps()) owns one: its head is
// written when the buffer first publishes its head, and the streaming
// thread decodes the rest, chunk by chunk, the first time a voice plays it.
// Every later hit reads the same frames: no reader is opened and nothing is
// decoded again, and a note start copies nothing.
//
// For each host rate it is prepared at, it also holds what an untuned voice
// (pitch ratio exactly 1 since its start) hears: the sample read with the
// voice's own Catmull-Rom kernel at the voice's own positions, made as far
// as the decoded frames reach. Such a voice then copies its block instead of
// interpolating, and hears exactly the same numbers.
//
// Threads:
// - construction and setHead: the thread that prepares the buffer, before
//   the buffer publishes anything of it (or shares it);
// - addUntuned: any preparing thread (instances that share a sample
//   prepare it apart; they take turns);
// - fill and renderUntuned: any thread but the audio thread, one at a time
//   (a second caller returns at once without working);
// - reading: any thread, the audio thread included, without waiting: frames
//   below getLoadedFrames (and an untuned copy's ready frames) never change.
// Memory is reserved from the system and costs only where it is written;
// all of them together stay within memoryBudget.
class DecodedSample
{
    // A share of the memory budget, held for the owner's life; nothing is
    // held when the share does not fit.
    class Reservation
    {
    public:
        explicit Reservation(std::size_t bytes) noexcept;
        ~Reservation();
        Reservation(const Reservation&) = delete;
        Reservation& operator=(const Reservation&) = delete;
        bool isHeld() const noexcept { return held > 0; }

    private:
        std::size_t held = 0;
    };

public:
    // Samples are kept decoded up to this many frames times channels (the
    // channels a voice plays, at most two): about 23.8 s of mono or 11.9 s
    // of stereo at 44.1 kHz. Longer ones stream from their reader per hit.
    static constexpr std::int64_t maxSamples = 1 << 20;
    static constexpr int maxChannels = 2;
    // Host rates an untuned copy is kept for (a host seldom changes its rate).
    static constexpr int maxUntuned = 4;
    // Outputs between two stored positions of an untuned copy.
    static constexpr int checkpointSpacing = 64;
    // What the decoded samples and untuned copies of the whole program may
    // reserve together. A sample that does not fit streams from its reader
    // at every hit, and voices interpolate where a copy does not fit: both
    // sound the same, they only cost more work per hit.
    static constexpr std::size_t memoryBudget = std::size_t(512) << 20;
    // Bytes of the budget taken now.
    static std::size_t getReservedBytes() noexcept;

    static bool keeps(std::int64_t lengthFrames, int numChannels) noexcept;

    // What an untuned voice plays at one host rate.
    class Untuned
    {
    public:
        Untuned(int numChannels, std::int64_t lengthFrames, double sourceRate, double hostRate);

        double getHostRate() const noexcept { return hostRate; }
        int getNumChannels() const noexcept { return frames.getNumChannels(); }
        const float* getChannel(int channel) const noexcept { return frames.getChannel(channel); }

        // Outputs from 0 that hold their final values.
        int getReadyFrames() const noexcept { return ready.load(std::memory_order_acquire); }
        // The last output whose position lies before the sample's last frame,
        // once the copy is complete (its next output is the last frame, every
        // later one silence); -1 before.
        int getEndIndex() const noexcept { return endIndex.load(std::memory_order_acquire); }

        // The position of output j (below the ready outputs), as the voice's
        // own position arithmetic reaches it.
        double positionAt(int j) const noexcept;

        std::size_t residentBytes() const noexcept { return frames.residentBytes(); }

    private:
        friend class DecodedSample;

        // What a look-up and a check for completion read, together.
        const double hostRate;
        std::atomic<int> endIndex{-1};
        std::atomic<int> ready{0};
        Reservation reservation;
        ZeroPagedBuffer frames;
        int capacity = 0; // outputs there is room for
        std::unique_ptr<double[]> checkpoints;
        double increment = 0.0;

        // The renderer's own, one thread at a time.
        DrumSampler::PlaybackPosition position;
        int rendered = 0;
        bool started = false;
        bool failed = false;
    };

    DecodedSample(std::shared_ptr<Source::Base> source, int numChannels, int lengthFrames, double sourceRate);
    ~DecodedSample();

    // Preparing thread: the one decoded sample of the process for the data
    // at `key` (audio embedded in the program, which every instance reads
    // alike), made from `source` with `head` when none is alive, so that a
    // further instance decodes and keeps nothing of it again. Null when the
    // memory for it cannot be had. The last reference frees it on the
    // message thread.
    static std::shared_ptr<DecodedSample> share(const void* key, std::shared_ptr<Source::Base> source,
                                                int numChannels, int lengthFrames, double sourceRate,
                                                const juce::AudioBuffer<float>& head);
    // How many shared samples are alive (for tests and benchmarks).
    static int getNumShared();

    DecodedSample(const DecodedSample&) = delete;
    DecodedSample& operator=(const DecodedSample&) = delete;

    // Whether the memory for the whole sample was obtained.
    bool isUsable() const noexcept { return usable; }

    // Preparing thread, before the sample is shared: its first frames.
    void setHead(const juce::AudioBuffer<float>& head) noexcept;

    int getNumChannels() const noexcept { return numChannels; }
    int getLengthFrames() const noexcept { return lengthFrames; }
    double getSampleRate() const noexcept { return sampleRate; }
    float* const* getChannels() const noexcept { return frames.getChannels(); }
    int getLoadedFrames() const noexcept { return loaded.load(std::memory_order_acquire); }
    bool isComplete() const noexcept { return getLoadedFrames() >= lengthFrames; }

    // Decodes the next chunk (through scratch). True when it decoded
    // something; frames the source fails to deliver are silence. When no
    // reader can be made, nothing more is decoded for this hit (a voice
    // hears silence past what is there) and the next hit tries again.
    bool fill(int chunkFrames, juce::AudioBuffer<float>& scratch);
    // Any thread, the audio thread included (a stream starting on it).
    void noteHit() noexcept { hits.fetch_add(1, std::memory_order_relaxed); }

    // Preparing thread: keeps an untuned copy for this host rate.
    void addUntuned(double hostRate);
    // Any thread: the untuned copy for this host rate, or null.
    const Untuned* untunedFor(double hostRate) const noexcept;
    // Makes up to `outputs` more of the untuned copy for this host rate, as
    // far as the frames decoded so far reach. True when it made something.
    bool renderUntuned(double hostRate, int outputs);
    // Any thread: whether the whole sample is decoded and the untuned copy
    // for this host rate is complete or not kept, so that neither fill nor
    // renderUntuned would do anything (ever again, for this host rate
    // while no copy is added for it).
    bool isFinishedFor(double hostRate) const noexcept
    {
        if (!isComplete())
            return false;
        const auto* u = untunedFor(hostRate);
        return u == nullptr || u->getEndIndex() >= 0;
    }

    // Memory now in use (for tests and benchmarks).
    std::size_t residentBytes() const noexcept;
    // Whether a reader is open (for tests).
    bool hasReader() const noexcept { return reader != nullptr; }
    int getReadersOpened() const noexcept { return readersOpened; }

private:
    struct TryFlag
    {
        explicit TryFlag(std::atomic<bool>& f) noexcept : flag(f), owned(! f.exchange(true, std::memory_order_acquire)) {}
        ~TryFlag()
        {
            if (owned)
                flag.store(false, std::memory_order_release);
        }
        std::atomic<bool>& flag;
        const bool owned;
    };

    const std::shared_ptr<Source::Base> source;
    const int numChannels;
    const int lengthFrames;
    const double sampleRate;
    Reservation reservation;
    ZeroPagedBuffer frames;
    bool usable = false;
    // What a check for completion reads, in one cache line.
    alignas(64) std::atomic<int> loaded{0};
    std::array<std::atomic<Untuned*>, maxUntuned> untuned{};

    std::array<std::unique_ptr<Untuned>, maxUntuned> untunedOwners;

    // The filler's own.
    std::atomic<bool> working{false};
    std::unique_ptr<Source::SourceReader> reader;
    bool readerTried = false;
    std::uint32_t triedAtHit = 0; // hits when a reader was last tried
    int readersOpened = 0;
    std::atomic<std::uint32_t> hits{0};
};
} // namespace TQ::Audio::Sampler
