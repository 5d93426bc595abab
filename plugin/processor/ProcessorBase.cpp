/*
 * Runs each audio block in a fixed order and answers questions about bypass and parameters through
 * the state pointer. Without a state, as in the helper processors made here, the flags are skipped
 * and both getters return null, so callers must check.
 */
#include "plugin/processor/ProcessorBase.h"

#include "plugin/generic/GenericEditor.h"
#include "plugin/state/StateBase.h"

namespace TQ::Audio
{
ProcessorBase::ProcessorBase() = default;
ProcessorBase::ProcessorBase(const BusesProperties& buses) : juce::AudioProcessor(buses) {}
ProcessorBase::~ProcessorBase() = default;

void ProcessorBase::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    if (state != nullptr)
    {
        const bool bypassedNow = state->bypass->get(); // 0.5 and above
        // Compared before the old flag is overwritten: bypass readings of off, on, on give changed
        // as false, true, false, starting from off, so it marks just the first block after a
        // switch.
        state->bypassChanged = bypassedNow != state->bypassed;
        state->bypassed = bypassedNow;
    }

    beginBlock();
    renderBlock(buffer, midi);
}

juce::AudioProcessorParameter* ProcessorBase::getBypassParameter() const
{
    return state != nullptr ? state->bypass.getParameter() : nullptr;
}

juce::AudioProcessorEditor* ProcessorBase::createEditor()
{
    return new GUI::GenericEditor::Editor(*this);
}

bool ProcessorBase::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();
    const auto monoOrStereo = [](const juce::AudioChannelSet& set)
    { return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo(); };
    // Mono to stereo passes; a disabled main input or output is refused, being neither mono nor
    // stereo.
    return monoOrStereo(in) && monoOrStereo(out) &&
           !(in == juce::AudioChannelSet::stereo() && out == juce::AudioChannelSet::mono());
}

ParamList* ProcessorBase::getParams()
{
    return state != nullptr ? state->getParams() : nullptr;
}

void ProcessorBase::createHelperProcessor(std::unique_ptr<ProcessorBase>& out)
{
    // Assigning destroys a processor that out already held, together with the parameters it owned.
    out = std::make_unique<ProcessorBase>(BusesProperties()
                                              .withInput("Input", juce::AudioChannelSet::stereo(), true)
                                              .withOutput("Output", juce::AudioChannelSet::stereo(), true));
}
} // namespace TQ::Audio
