#pragma once

// The sound editor's sample choice for one layer: a parameter over the
// position of the layer's sample in its category list of the factory
// catalogue. The arrows step through the list with wrap-around, the menu
// lists every entry, and each choice that changes the sample rebuilds the
// layer's buffer and records the undo step "Set Sample" (the parameter
// itself is not undoable).
//
// Threads: message thread only. The layer and the owner component are not
// owned and must outlive the parameter.

#include "plugin/parameters/Parameter.h"
#include "sampler/samples/SampleList.h"

#include <functional>

namespace juce
{
class Component;
}

namespace TQ::Audio::DrumSampler
{
class SampleParam : public Parameters::Parameter
{
public:
    // Records one named undo step for the owner component.
    using UndoStep = std::function<void(juce::Component* owner, const juce::String& name)>;

    // Without an UndoStep the step goes to the nearest Undo::Holder among
    // the owner and its parents.
    SampleParam(Layer& layerToChoose, juce::Component* ownerComponent, UndoStep undoStep = {},
                Sample::List* catalogueToUse = nullptr);

    // index / (n - 1) over a list of n entries; 0 for a list of just None.
    float getValue() const override;
    int getInt() const override;
    juce::String getCurrentValueAsText() const override;
    // Wraps: n goes to 0 and -1 to the last entry.
    void setInt(int index) override;
    void setValueNotifyingHost(float normalised) override;
    MenuItems::Item getMenuChoices() override;

    // Makes the entry the layer's sample; nothing when the layer already
    // plays it (the same source, or an equal factory sample or None).
    void setSample(const RefCounted<Sample::Base>& entry);

    // The default UndoStep.
    static void recordOnNearestHolder(juce::Component* owner, const juce::String& name);

private:
    Sample::List::Entries& entries() const;
    int currentIndex() const;

    Layer* layer;
    juce::Component* owner;
    UndoStep undo;
    Sample::List* catalogue;
};
} // namespace TQ::Audio::DrumSampler
