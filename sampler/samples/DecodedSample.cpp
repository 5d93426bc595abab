#include "sampler/samples/DecodedSample.h"

#include "sampler/filters/MessageThreadRelease.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <map>
#include <mutex>

namespace TQ::Audio::Sampler
{
namespace
{
// The untuned copy is read in blocks of at most this many outputs.
constexpr int renderBlock = 8192;

std::atomic<std::size_t> reservedBytes{0};

// Outputs an untuned voice plays before its last frame: about (L − 1) × H / S,
// with room to spare for the rounding of its positions. Far more outputs
// than frames (a sample at a very low rate) would cost more memory than a
// copy is worth: such a sample is interpolated (0).
std::int64_t untunedCapacity(int channels, std::int64_t lengthFrames, double sourceRate, double hostRate) noexcept
{
    if (!(sourceRate > 0.0) || !(hostRate > 0.0) || lengthFrames < 2 || channels <= 0)
        return 0;
    const double outputs = std::floor((double) (lengthFrames - 1) * hostRate / sourceRate) + 16.0;
    if (outputs * channels > 4.0 * (double) DecodedSample::maxSamples)
        return 0;
    return (std::int64_t) outputs;
}

std::size_t checkpointCount(std::int64_t capacity) noexcept
{
    return (std::size_t) (capacity / DecodedSample::checkpointSpacing + 1);
}

std::size_t untunedBytes(int channels, std::int64_t capacity) noexcept
{
    if (capacity <= 0)
        return 0;
    return (std::size_t) capacity * (std::size_t) channels * sizeof(float) + checkpointCount(capacity) * sizeof(double);
}
} // namespace

DecodedSample::Reservation::Reservation(std::size_t bytes) noexcept
{
    auto taken = reservedBytes.load(std::memory_order_relaxed);
    while (bytes > 0 && bytes <= memoryBudget - taken)
        if (reservedBytes.compare_exchange_weak(taken, taken + bytes, std::memory_order_relaxed))
        {
            held = bytes;
            return;
        }
}

DecodedSample::Reservation::~Reservation()
{
    if (held > 0)
        reservedBytes.fetch_sub(held, std::memory_order_relaxed);
}

std::size_t DecodedSample::getReservedBytes() noexcept
{
    return reservedBytes.load(std::memory_order_relaxed);
}

bool DecodedSample::keeps(std::int64_t lengthFrames, int channels) noexcept
{
    const auto played = (std::int64_t) juce::jlimit(0, maxChannels, channels);
    return lengthFrames > 0 && played > 0 && lengthFrames * played <= maxSamples;
}

DecodedSample::Untuned::Untuned(int channels, std::int64_t lengthFrames, double sourceRate, double rate)
    : hostRate(rate), reservation(untunedBytes(channels, untunedCapacity(channels, lengthFrames, sourceRate, rate))),
      frames(channels, reservation.isHeld() ? untunedCapacity(channels, lengthFrames, sourceRate, rate) : 0)
{
    const auto wanted = untunedCapacity(channels, lengthFrames, sourceRate, rate);
    if (!reservation.isHeld() || wanted <= 0 || frames.getCapacity() < wanted || frames.getNumChannels() != channels)
        return;
    capacity = (int) wanted;
    // Written as the copy is made (and read only below its ready outputs),
    // so, like the frames, it costs memory only once the sample plays.
    checkpoints = std::make_unique_for_overwrite<double[]>(checkpointCount(capacity));
}

double DecodedSample::Untuned::positionAt(int j) const noexcept
{
    // The voice's positions are a running sum; continuing it from the last
    // stored one gives exactly the voice's value.
    j = juce::jmax(0, j);
    const int stored = j / checkpointSpacing;
    double p = checkpoints[(size_t) stored];
    for (int k = stored * checkpointSpacing; k < j; ++k)
        p += increment;
    return p;
}

DecodedSample::DecodedSample(std::shared_ptr<Source::Base> sourceToUse, int channels, int length, double rate)
    : source(std::move(sourceToUse)), numChannels(juce::jlimit(0, maxChannels, channels)),
      lengthFrames(juce::jmax(0, length)), sampleRate(rate),
      reservation((std::size_t) numChannels * (std::size_t) lengthFrames * sizeof(float)),
      frames(numChannels, reservation.isHeld() ? lengthFrames : 0)
{
    usable = reservation.isHeld() && numChannels > 0 && frames.getNumChannels() == numChannels
             && frames.getCapacity() >= lengthFrames;
}

DecodedSample::~DecodedSample() = default;

namespace
{
std::mutex& sharingLock()
{
    static std::mutex lock;
    return lock;
}

std::map<const void*, std::weak_ptr<DecodedSample>>& sharedSamples()
{
    static std::map<const void*, std::weak_ptr<DecodedSample>> samples;
    return samples;
}

} // namespace

std::shared_ptr<DecodedSample> DecodedSample::share(const void* key, std::shared_ptr<Source::Base> source,
                                                    int channels, int length, double rate,
                                                    const juce::AudioBuffer<float>& head)
{
    std::lock_guard<std::mutex> guard(sharingLock());
    auto& samples = sharedSamples();
    for (auto i = samples.begin(); i != samples.end();)
        i = i->second.expired() ? samples.erase(i) : std::next(i);

    if (auto found = samples.find(key); found != samples.end())
        if (auto existing = found->second.lock())
            if (existing->numChannels == channels && existing->lengthFrames == length && existing->sampleRate == rate)
                return existing;

    std::shared_ptr<DecodedSample> made(new DecodedSample(std::move(source), channels, length, rate),
                                        // Large: never freed on a streaming thread that
                                        // happened to hold the last reference.
                                        Filters::deleteOnMessageThread<DecodedSample>);
    if (!made->isUsable())
        return nullptr;
    made->setHead(head);
    samples[key] = made;
    return made;
}

int DecodedSample::getNumShared()
{
    std::lock_guard<std::mutex> guard(sharingLock());
    int alive = 0;
    for (const auto& [key, sample] : sharedSamples())
        alive += sample.expired() ? 0 : 1;
    return alive;
}

void DecodedSample::setHead(const juce::AudioBuffer<float>& head) noexcept
{
    if (!usable)
        return;
    const int count = juce::jlimit(0, lengthFrames, head.getNumSamples());
    for (int c = 0; c < numChannels; ++c)
    {
        if (c < head.getNumChannels())
            juce::FloatVectorOperations::copy(frames.getChannel(c), head.getReadPointer(c), count);
        else
            juce::FloatVectorOperations::clear(frames.getChannel(c), count);
    }
    loaded.store(count, std::memory_order_release);
}

bool DecodedSample::fill(int chunkFrames, juce::AudioBuffer<float>& scratch)
{
    TryFlag flag(working);
    if (!flag.owned || !usable)
        return false;
    const int begin = loaded.load(std::memory_order_relaxed);
    if (begin >= lengthFrames)
    {
        reader.reset();
        return false;
    }
    if (reader == nullptr)
    {
        // A reader that cannot be made now (a file gone for a moment) must
        // not make the frames silent for good: they stay undecoded, so this
        // hit is silent past them, and the next hit tries again.
        const auto hit = hits.load(std::memory_order_relaxed);
        if (readerTried && hit == triedAtHit)
            return false;
        readerTried = true;
        triedAtHit = hit;
        ++readersOpened;
        if (source != nullptr)
            reader = source->createReader();
        if (reader == nullptr)
            return false;
    }

    const int end = (int) juce::jmin<std::int64_t>(lengthFrames, (std::int64_t) begin + juce::jmax(1, chunkFrames));
    reader->read(scratch, {begin, end});

    const int count = end - begin;
    const int delivered = juce::jlimit(0, count, scratch.getNumSamples());
    for (int c = 0; c < numChannels; ++c)
    {
        float* destination = frames.getChannel(c) + begin;
        const int from = c < scratch.getNumChannels() ? delivered : 0;
        if (from > 0)
            juce::FloatVectorOperations::copy(destination, scratch.getReadPointer(c), from);
        juce::FloatVectorOperations::clear(destination + from, count - from);
    }
    loaded.store(end, std::memory_order_release);
    if (end >= lengthFrames)
        reader.reset(); // complete: the decoder's memory goes
    return true;
}

void DecodedSample::addUntuned(double hostRate)
{
    // Instances sharing the sample may prepare it at the same moment.
    static std::mutex adding;
    std::lock_guard<std::mutex> guard(adding);
    if (!usable || !(hostRate > 0.0) || untunedFor(hostRate) != nullptr)
        return;
    for (int i = 0; i < maxUntuned; ++i)
        if (untunedOwners[(size_t) i] == nullptr)
        {
            auto u = std::make_unique<Untuned>(numChannels, lengthFrames, sampleRate, hostRate);
            if (u->capacity <= 0)
                return; // no room for it: voices interpolate
            untunedOwners[(size_t) i] = std::move(u);
            untuned[(size_t) i].store(untunedOwners[(size_t) i].get(), std::memory_order_release);
            return;
        }
}

const DecodedSample::Untuned* DecodedSample::untunedFor(double hostRate) const noexcept
{
    for (const auto& slot : untuned)
    {
        const auto* u = slot.load(std::memory_order_acquire);
        if (u != nullptr && u->hostRate == hostRate)
            return u;
    }
    return nullptr;
}

bool DecodedSample::renderUntuned(double hostRate, int outputs)
{
    TryFlag flag(working);
    if (!flag.owned)
        return false;
    const int decoded = getLoadedFrames();
    auto* u = const_cast<Untuned*>(untunedFor(hostRate));
    if (u == nullptr || u->failed || u->endIndex.load(std::memory_order_relaxed) >= 0)
        return false;

    auto& position = u->position;
    if (!u->started)
    {
        // Exactly the steps of a voice's note start and first block at ratio 1.
        u->started = true;
        position.prepare(hostRate, renderBlock);
        position.start(lengthFrames, sampleRate);
        position.setRatio(1.0);
        u->increment = position.getIncrement();
    }

    // Room is left for the last frame, which follows the last position.
    int n = juce::jmin(juce::jmax(1, juce::jmin(outputs, renderBlock)), u->capacity - 2 - u->rendered);
    if (n <= 0)
    {
        u->failed = true; // the positions ran past the room: voices interpolate
        return false;
    }
    const bool whole = decoded >= lengthFrames;
    if (!whole)
    {
        // The copy follows the decoding, so that untuned voices copy from
        // their first hits on: only outputs whose kernel reads decoded frames
        // (with two frames to spare for the rounding of the positions).
        const double reach = (double) (decoded - 3 - 2) / (double) juce::jmax(1, lengthFrames - 1);
        const double room = u->increment > 0.0 ? (reach - position.getPosition()) / u->increment : 0.0;
        n = juce::jmin(n, (int) juce::jlimit(0.0, (double) n, std::floor(room)));
        if (n <= 0)
            return false;
    }
    position.advance(n);
    const double* p = position.getPositions();
    if (!whole && DrumSampler::Interpolation::framesNeeded(p, n, lengthFrames) > decoded)
    {
        u->failed = true; // (never expected) the positions ran ahead of the frames: voices interpolate
        return false;
    }
    const int first = u->rendered;
    // Every stored position up to the first one of the next block, which a
    // voice that played this far may need.
    // A stored position at this block's first output was stored by the block
    // before, and a voice that ran out of ready outputs may be reading it
    // now: it is never written twice.
    const int last = position.isDone() ? first + n - 1 : juce::jmin(first + n, u->capacity - 1);
    int from = (first + checkpointSpacing - 1) / checkpointSpacing * checkpointSpacing;
    if (first > 0 && from == first)
        from += checkpointSpacing;
    for (int j = from; j <= last; j += checkpointSpacing)
        u->checkpoints[(size_t) (j / checkpointSpacing)] = j < first + n ? p[j - first] : position.getPosition();

    float* out[maxChannels] = {};
    for (int c = 0; c < numChannels; ++c)
        out[c] = u->frames.getChannel(c) + first;
    juce::AudioBuffer<float> view(out, numChannels, n);
    const float* const* in = frames.getChannels();
    DrumSampler::Interpolation::render({in, numChannels, lengthFrames}, p, n, view,
                                       DrumSampler::InterpolationSettings::catmullRom);
    u->rendered = first + n;

    if (!position.isDone())
    {
        u->ready.store(u->rendered, std::memory_order_release);
        return true;
    }
    // The last output before the end; the one after it is the last frame
    // (whichever block it falls in, a voice plays it in the block of the end).
    int end = first - 1;
    for (int j = n; --j >= 0;)
        if (p[j] < 1.0)
        {
            end = first + j;
            break;
        }
    for (int c = 0; c < numChannels; ++c)
        u->frames.getChannel(c)[end + 1] = frames.getChannel(c)[lengthFrames - 1];
    u->ready.store(end + 2, std::memory_order_release);
    u->endIndex.store(end, std::memory_order_release);
    return true;
}

std::size_t DecodedSample::residentBytes() const noexcept
{
    std::size_t bytes = frames.residentBytes();
    for (const auto& u : untunedOwners)
        if (u != nullptr)
            bytes += u->residentBytes();
    return bytes;
}
} // namespace TQ::Audio::Sampler
