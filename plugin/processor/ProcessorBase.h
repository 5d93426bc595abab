#pragma once

// The lowest layer of every processor of the family: a juce::AudioProcessor
// that knows the plug-in's state object and supplies the defaults of the
// audio callback (bypass flags, then beginBlock and renderBlock), the bypass
// parameter, the editor (a generic parameter editor) and the accepted bus
// layouts. The host never sees the state's own parameters: the tree built by
// addForwardingParameter and addParameterGroup holds forwarding parameters
// (ForwardingParameter.h) over them.
//
// Threads: processBlock on the audio thread writes the state's two bypass
// flags (only the audio thread writes them); everything else as JUCE says.

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace TQ::Audio
{
class ParamList;

namespace Plugin
{
class StateBase;
}

class ProcessorBase : public juce::AudioProcessor
{
public:
    ProcessorBase();
    explicit ProcessorBase(const BusesProperties& buses);
    ~ProcessorBase() override;

    // Bypass flags, then beginBlock and renderBlock, without denormals.
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    juce::AudioProcessorParameter* getBypassParameter() const override;

    // A generic parameter editor by default, owned by the caller.
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    // Mono or stereo in and out, but not stereo in to mono out.
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    // The rest of what JUCE leaves to a processor, as a bare one needs it.
    const juce::String getName() const override { return {}; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}

    // The block's processing; nothing in the base.
    virtual void renderBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) {}
    // Runs at the start of every block, before renderBlock.
    virtual void beginBlock() {}
    // The state's parameter list, or null without a state.
    virtual ParamList* getParams();

    // A bare processor with a stereo input "Input", a stereo output "Output"
    // and no state, for parameters that belong to no processor.
    static void createHelperProcessor(std::unique_ptr<ProcessorBase>& out);

    // Null until the family's state layer sets it; null for ever in helpers.
    Plugin::StateBase* state = nullptr;
};
} // namespace TQ::Audio
