/*
 * Registers a small parameter tree, takes stereo output with no main input, renders silence and
 * paints a name.
 */
#include "PlaceholderInstrument.h"

namespace TQ::Audio::Plugins::Tambrix
{
PlaceholderState::PlaceholderState()
{
    params.add(swing);
    params.add(swingRef);
    params.addList(master, "Master");
    // Both pads hold the same IDs, "Volume" and "Mute"; only the list name given here differs.
    params.addList(kick, "Kick");
    params.addList(hiHatClosed, "Hi Hat Closed");
}

PlaceholderProcessor::PlaceholderProcessor()
    : Processor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true))
{
}

bool PlaceholderProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    // Without an input bus JUCE reports a disabled set, which passes; mono output is refused.
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo() &&
           layouts.getMainInputChannelSet().isDisabled();
}

void PlaceholderProcessor::renderBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // JUCE does not promise an empty buffer on entry.
    buffer.clear();
}

PlaceholderEditor::PlaceholderEditor(PlaceholderState& state) : keys(this, state)
{
    // JUCE components refuse keyboard focus by default.
    setWantsKeyboardFocus(true);
}

void PlaceholderEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff1b1b1f));
    g.setColour(juce::Colours::white);
    // A height of 500 gives 40.
    g.setFont(juce::Font((float) getHeight() * 0.08f));
    g.drawText("Tambrix", getLocalBounds(), juce::Justification::centred, false);
}
} // namespace TQ::Audio::Plugins::Tambrix
