#pragma once

// What the host sees of a state's parameters. A ForwardingParameter is a thin
// host parameter that answers every call from a parameter held by the state
// and relays that parameter's changes back to the host, so the state keeps its
// own parameter objects however the host tree is arranged.
//
// Host tree: addParameterGroup turns a parameter list into nested groups.
// Host IDs are the group prefix followed by the held parameter's ID, groups
// join their names with "-" (spaces in group names become "-"), and display
// names are the prefix with hyphens turned into spaces followed by the held
// parameter's name; an empty prefix keeps the held ID and name.
//
// Threads: host automation and the audio thread call the forwarding virtuals
// on any thread; they touch only the target, whose value JUCE keeps atomic.
// Value changes of the target reach the host only when made on the message
// thread (so the audio thread never calls into the host from here); gesture
// begin and end are relayed from any thread.

#include "plugin/processor/ProcessorBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace TQ::Audio
{
class ParamHolderBase;
class ParamList;

// A hosted parameter with an ID; JUCE 7's plug-in clients read host IDs from
// AudioProcessorParameterWithID only, so that is the base. Its ID is the host
// ID; its own const name stays empty, `name` below is the one shown.
class ForwardingParameter : public juce::AudioProcessorParameterWithID, private juce::AudioProcessorParameter::Listener
{
public:
    // Forwards to the holder's parameter. A parameter that belongs to no
    // processor is given to a helper processor of its own (it needs one for
    // gestures), which this object then owns; the holder is told.
    ForwardingParameter(const juce::ParameterID& id, ParamHolderBase& holder);
    ~ForwardingParameter() override;

    // The host's own number, bit for bit, for as long as the target holds
    // what that number made of it: a stepped, skewed or ranged parameter keeps
    // its value in its own units, which read back as a normalised value need
    // not be the host's. Once the target changes another way, its reading.
    float getValue() const override;
    void setValue(float newValue) override;
    // What a saved state keeps: getValue() when setting it gives the target
    // back its own value bit for bit, otherwise the nearest normalised value
    // that does. A float set in its own units (the editor's setters) holds a
    // value whose reading, turned back, can land a unit in the last place
    // away. Any thread: it only computes.
    float getValueToSave() const;
    float getDefaultValue() const override { return target->getDefaultValue(); }
    int getNumSteps() const override { return target->getNumSteps(); }
    bool isDiscrete() const override { return target->isDiscrete(); }
    bool isBoolean() const override { return target->isBoolean(); }
    juce::String getText(float value, int maximumLength) const override
    {
        return target->getText(value, maximumLength);
    }
    float getValueForText(const juce::String& text) const override { return target->getValueForText(text); }
    bool isOrientationInverted() const override { return target->isOrientationInverted(); }
    bool isAutomatable() const override { return target->isAutomatable(); }
    bool isMetaParameter() const override { return target->isMetaParameter(); }
    Category getCategory() const override { return target->getCategory(); }
    juce::String getCurrentValueAsText() const override { return target->getCurrentValueAsText(); }
    juce::StringArray getAllValueStrings() const override { return target->getAllValueStrings(); }

    // The own name whole when set, else the target's name cut to the length.
    juce::String getName(int maximumStringLength) const override;
    juce::String getLabel() const override { return target->getLabel(); }

    juce::AudioProcessorParameter& getTarget() const { return *target; }

    // While a loaded state is applied on the message thread, its document
    // first sets the targets to what its texts say, then the host's exact
    // values set them again: a host reading in between would see the
    // rounded values (a boolean at 1 for the host's 0.6). Held, getValue
    // answers what it answered when the hold began.
    void holdHostValue(bool hold) noexcept;

    // Display name; empty by default, set by whoever creates the parameter.
    juce::String name;

private:
    void parameterValueChanged(int parameterIndex, float newValue) override;
    void parameterGestureChanged(int parameterIndex, bool gestureIsStarting) override;

    juce::AudioProcessorParameter* target;
    std::unique_ptr<ProcessorBase> helper;
    // The host's last value and the target's reading right after it, as one
    // word so that a reader on another thread never sees half of a change.
    std::atomic<std::uint64_t> hostValue;
    std::atomic<bool> holding{false};
    std::atomic<float> heldValue{0.0f};
};

// One host parameter for the holder: ID prefix + held ID (the prefix alone
// when the held parameter has no ID), name prefix (hyphens as spaces) + held
// name (at most 50 characters). Added to the group when one is given, else
// to the processor.
void addForwardingParameter(juce::AudioProcessor& processor, const juce::String& prefix,
                            juce::AudioProcessorParameterGroup* group, ParamHolderBase& holder);

// One host group for the list: ID prefix + name (spaces as "-"), holding the
// list's forwarded entries first, then a group per sub-list, recursively.
// Added to the parent group when one is given, else to the processor.
void addParameterGroup(juce::AudioProcessor& processor, const juce::String& prefix,
                       juce::AudioProcessorParameterGroup* parentGroup, const juce::String& name, ParamList& list);
} // namespace TQ::Audio
