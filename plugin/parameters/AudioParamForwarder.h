#pragma once

// Host parameters (juce::AudioProcessorParameter) seen through the program's
// Parameter interface, so that the same widgets and connectors serve host
// parameters and plain values alike. The notifying operations (the main
// setter, setBool, text entry, setInt on int and choice parameters, every menu
// entry) tell the host; setValue, setFloat and setInt on other parameters set
// the value silently. Gestures are the caller's, except that choice menu
// entries bracket their change in one themselves.
//
// Threads: the operations run on the message thread. The gesture flag is
// atomic because JUCE calls the gesture listener on whichever thread begins or
// ends a gesture of the parameter; begin and end pair up across every adaptor
// of one JUCE parameter.

#include "plugin/parameters/Parameter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace TQ::Parameters
{
// A Parameter that holds the object it forwards to.
template <class T> class ForwarderBase : public Parameter
{
public:
    explicit ForwarderBase(T& forwardedObject) : forwarded(&forwardedObject) {}

    T& getForwarded() const { return *forwarded; }

protected:
    T* forwarded;
};

class AudioParamForwarderBase : public ForwarderBase<juce::AudioProcessorParameter>,
                                private juce::AudioProcessorParameter::Listener
{
public:
    // Listens to the parameter's gestures; p must outlive the adaptor.
    explicit AudioParamForwarderBase(juce::AudioProcessorParameter& p);
    ~AudioParamForwarderBase() override;

    float getValue() const override;
    void setValue(float x) override;
    void setInt(int i) override;
    juce::String getName() const override;
    juce::String getText(float x) const override;
    juce::String getCurrentValueAsText() const override;
    void setValueFromText(const juce::String& text) override;
    void setValueNotifyingHost(float x) override;
    MenuItems::Item getMenuChoices() override;
    int getInt() const override;
    bool isUndoable() const override { return true; }
    int getNumSteps() const override;
    float getDefaultValue() const override;
    bool isGestureActive() const override { return gestureActive.load(); }
    void beginGesture() override;
    void endGesture() override;

private:
    void parameterValueChanged(int, float) override {}
    void parameterGestureChanged(int, bool gestureIsStarting) override { gestureActive.store(gestureIsStarting); }

    std::atomic<bool> gestureActive{false};
};

// The adaptor of a choice parameter, with its choice texts.
class AudioChoiceForwarder : public AudioParamForwarderBase
{
public:
    explicit AudioChoiceForwarder(juce::AudioParameterChoice& p);

    void setInt(int i) override;
    MenuItems::Item getMenuChoices() override;
    int getInt() const override;

    // The i-th choice text; empty past the last choice.
    virtual juce::String getChoiceText(int i) const;

private:
    juce::AudioParameterChoice* choice;
};

// The integers of p as undoable entries, from the top down; choosing one
// that differs from p's value notifies the host (no gesture).
MenuItems::Item getMenuChoicesFor(juce::AudioParameterInt& p);

// The choices of p, last first; each entry brackets its change in a gesture.
MenuItems::Item getChoiceMenuFor(juce::AudioParameterChoice& p);
MenuItems::Item createMenuChoiceFor(juce::AudioParameterChoice& p, int index, const juce::String& text);

// Sets the index, wrapping around past either end (above the last gives 0,
// below 0 gives the last), and notifies the host even when unchanged.
void setChoiceIndex(juce::AudioParameterChoice& p, int index);
} // namespace TQ::Parameters
