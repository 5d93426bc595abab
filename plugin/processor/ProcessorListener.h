#pragma once

// A juce::AudioProcessorListener that turns JUCE's four callbacks into
// virtuals that receive the parameter itself (null when the index is past the
// processor's parameters). Each does nothing unless overridden.
//
// Threads: called on whatever thread the processor notifies from.

#include <juce_audio_processors/juce_audio_processors.h>

namespace TQ::Audio::Plugin
{
class Listener : public juce::AudioProcessorListener
{
public:
    void audioProcessorParameterChanged(juce::AudioProcessor* processor, int index, float newValue) final
    {
        parameterChanged(parameterAt(processor, index), index, newValue);
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) final { processorChanged(details); }
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor* processor, int index) final
    {
        parameterGestureBegin(parameterAt(processor, index), index);
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor* processor, int index) final
    {
        parameterGestureEnd(parameterAt(processor, index), index);
    }

    virtual void parameterChanged(juce::AudioProcessorParameter* parameter, int index, float value) {}
    virtual void processorChanged(const ChangeDetails& details) {}
    virtual void parameterGestureBegin(juce::AudioProcessorParameter* parameter, int index) {}
    virtual void parameterGestureEnd(juce::AudioProcessorParameter* parameter, int index) {}

private:
    static juce::AudioProcessorParameter* parameterAt(juce::AudioProcessor* processor, int index)
    {
        const auto& parameters = processor->getParameters();
        return index >= 0 && index < parameters.size() ? parameters[index] : nullptr;
    }
};
} // namespace TQ::Audio::Plugin
