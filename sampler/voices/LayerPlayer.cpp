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
    if (note.valid)
    {
        started = true;
        if (stream != nullptr && note.origin != nullptr)
        {
            stream->start(*note.origin);
            // A sample longer than the stream's memory plays as far as it reaches.
            if (stream->isCurrent())
                length = juce::jmin<std::int64_t>(length, stream->getLengthFrames());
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
    position.advance(n);

    if (playing)
    {
        produce(view, n);
        framesPlayed += n;
    }
    else
        view.clear();

    envelope.applyTo(view);
    gain.setTarget(volume);
    gain.applyGain(view, view.getNumSamples());

    if (envelope.isActive() && envelope.getLevel() > 0.0f && started && ! position.isDone())
        return true;
    stop();
    return false;
}

void LayerPlayer::produce(juce::AudioBuffer<float>& view, int n) noexcept
{
    const bool interpolate = interpolationLatched
                             || (settings.interpolateAlwaysA
                                 && (settings.interpolateAlwaysB
                                     || std::abs(position.getRatio() - 1.0) >= 2.220446049250313e-16));
    if (interpolate)
        interpolationLatched = true;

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
