#include "sampler/voices/LayerPlayer.h"

#include <cmath>

namespace TQ::Audio::DrumSampler
{
ADSREnvelope::Parameters LayerPlayer::envelopeFor(float attack, float decay, float sustain, bool oneShot,
                                                  float length, double longestSeconds) noexcept
{
    ADSREnvelope::Parameters p;
    p.attack = attack;
    p.hold = 0.0f;
    p.decay = decay;
    p.sustain = sustain;
    p.release = releaseSeconds;
    p.oneShot = false;
    if (oneShot)
    {
        const double d = longestSeconds - 0.01;
        p.decay = (float) ((1.0 - (double) length) * d + 0.01);
        p.sustain = 0.0f;
    }
    return p;
}

void LayerPlayer::prepare(int, double sampleRate, int blockSize)
{
    position.prepare(sampleRate, blockSize);
    envelope.sampleRate = sampleRate;
    if (stream != nullptr)
        stream->setHostRate(sampleRate);
    gain.setSampleRate(sampleRate);
}

void LayerPlayer::start(const Note& note) noexcept
{
    std::int64_t length = note.lengthFrames;
    untuned = nullptr;
    untunedSoFar = false;
    positionBehind = false;
    if (note.valid)
    {
        started = true;
        if (stream != nullptr && note.origin != nullptr)
        {
            stream->start(*note.origin);
            // A sample longer than the stream's memory plays as far as it reaches.
            if (stream->isCurrent())
                length = juce::jmin<std::int64_t>(length, stream->getLengthFrames());
            const auto* d = stream->getDecoded();
            if (d != nullptr && d->getLengthFrames() == length && d->getSampleRate() == note.sourceRate)
                untuned = d->untunedFor(position.getOutputRate());
            untunedSoFar = untuned != nullptr;
        }
        framesPlayed = 0;
        interpolationLatched = false;
        playing = true;
    }
    position.start(length, note.sourceRate);

    gain.jumpTo(note.volume);
    envelope.parameters = note.envelope;
    envelope.noteOn();
}

bool LayerPlayer::render(juce::AudioBuffer<float>& view, double ratio, float volume) noexcept
{
    const int n = juce::jmin(view.getNumSamples(), position.getCapacity());
    position.setRatio(ratio);
    untunedSoFar = untunedSoFar && ratio == 1.0;

    if (playing && produceUntuned(view, n))
        framesPlayed += n;
    else
    {
        if (positionBehind)
        {
            position.resumeAt(untuned->positionAt((int) framesPlayed));
            positionBehind = false;
        }
        position.advance(n);
        if (playing)
        {
            produce(view, n);
            framesPlayed += n;
        }
        else
            view.clear();
    }

    envelope.applyTo(view);
    gain.setTarget(volume);
    gain.applyGain(view, view.getNumSamples());

    if (envelope.isActive() && envelope.getLevel() > 0.0f && started && ! position.isDone())
        return true;
    stop();
    return false;
}

bool LayerPlayer::interpolates() noexcept
{
    const bool interpolate = interpolationLatched
                             || (settings.interpolateAlwaysA
                                 && (settings.interpolateAlwaysB
                                     || std::abs(position.getRatio() - 1.0) >= 2.220446049250313e-16));
    if (interpolate)
        interpolationLatched = true;
    return interpolate;
}

bool LayerPlayer::produceUntuned(juce::AudioBuffer<float>& view, int n) noexcept
{
    if (! untunedSoFar || settings.kind != InterpolationSettings::catmullRom || stream == nullptr
        || ! stream->isCurrent())
        return false;
    // Only where the copy is made already; the interpolating path would have
    // had every frame it reads (the whole sample is decoded by then).
    const int first = (int) framesPlayed;
    const int end = untuned->getEndIndex();
    if (end < 0 && untuned->getReadyFrames() < first + n)
        return false;
    if (! interpolates())
        return false;

    const int available = end >= 0 ? juce::jlimit(0, n, end + 2 - first) : n;
    const int channels = untuned->getNumChannels();
    for (int c = 0; c < view.getNumChannels(); ++c)
    {
        float* out = view.getWritePointer(c);
        juce::FloatVectorOperations::copy(out, untuned->getChannel(c % channels) + first, available);
        juce::FloatVectorOperations::clear(out + available, n - available);
    }
    if (end >= 0 && first + n > end)
        position.finish();
    positionBehind = true;
    return true;
}

void LayerPlayer::produce(juce::AudioBuffer<float>& view, int n) noexcept
{
    const bool interpolate = interpolates();

    auto* s = stream;
    const int loaded = s != nullptr ? s->getLoadedFrames() : 0;
    if (s == nullptr || ! s->isCurrent() || loaded <= 0)
    {
        view.clear();
        return;
    }
    const auto& data = s->getView();
    const Interpolation::Source source{data.getArrayOfReadPointers(), data.getNumChannels(), data.getNumSamples()};
    const std::int64_t needed =
        interpolate ? Interpolation::framesNeeded(position.getPositions(), n, source.numFrames)
                    : juce::jlimit<std::int64_t>(0, source.numFrames, framesPlayed + n);
    s->setWantedFrames(needed);
    if (loaded < needed)
    {
        view.clear();
        return;
    }
    if (interpolate)
        Interpolation::render(source, position.getPositions(), n, view, settings.kind);
    else
        Interpolation::copy(source, framesPlayed, n, view);
}

void LayerPlayer::release(bool oneShot) noexcept
{
    if (! oneShot)
        envelope.noteOff();
}

void LayerPlayer::stop() noexcept
{
    playing = false;
    started = false;
    if (stream != nullptr)
        stream->stop();
}
} // namespace TQ::Audio::DrumSampler
