#include "sampler/master/MasterStages.h"

namespace TQ::Audio::DrumSampler
{
void MasterStages::prepare(double sampleRate, int blockSize)
{
    gain.setSampleRate(sampleRate);
    crusher.prepare(2);
    compressor.prepare(sampleRate, blockSize, 2);
}

void MasterStages::process(juce::AudioBuffer<float>& main, int numSamples, const Values& values, bool masterOn) noexcept
{
    numSamples = juce::jlimit(0, main.getNumSamples(), numSamples);
    if (masterOn)
    {
        compressor.process(main, numSamples, values.compressor);
        crusher.process(main, 0, numSamples, values.crush);
        if (filterRuns(values))
        {
            filter.setParameters(values.filterCutoff, values.filterResonance);
            filter.process(main, 0, numSamples);
        }
    }
    gain.setTarget(values.gain);
    gain.applyGain(main, numSamples);
}
} // namespace TQ::Audio::DrumSampler
