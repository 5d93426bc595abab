#pragma once

#include "sampler/samples/ResampledBuffer.h"

namespace TQ::Audio::Sampler
{
// Publishes the whole sample at the host rate. Preparing first publishes
// silence of the sample's shape, then a job on the shared pool reads the
// source, resamples it when the rates differ and publishes the result.
class ResampledInternalBuffer : public ResampledBuffer
{
public:
    // With threaded false the job runs on the preparing thread (tests).
    explicit ResampledInternalBuffer(std::shared_ptr<Source::Base> sourceToUse, bool runThreaded = true)
        : ResampledBuffer(std::move(sourceToUse)), threaded(runThreaded)
    {
    }
    ~ResampledInternalBuffer() override;

    void prepare() override;
    // Silence of the source's channels and length (no allocation up to the
    // silent block's size); nothing at all without a source.
    void release() override;

    const bool threaded;

private:
    void resampleReader(double hostRate, const std::shared_ptr<Source::Base>& from);

    juce::AudioBuffer<float> whole; // the job's own, at the source rate
};
} // namespace TQ::Audio::Sampler
