#pragma once

// The controls of the generic parameter editor, one per host parameter, each
// chosen by the parameter's kind (createDisplay): a pair of on and off buttons
// for a switch, a drop-down list for a parameter with named steps, a rotary
// knob with its value text over it for everything else. They talk to the
// parameter through connectors (so every edit notifies the host) and follow
// it by polling.
//
// Threads: message thread.

#include "plugin/parameters/Connector.h"
#include "plugin/parameters/ParamListener.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace TQ::GUI::GenericEditor
{
// A switch when the parameter has two steps or is boolean; a drop-down when
// it has value strings whose count differs from its steps by less than 2; a
// knob otherwise. Owned by the caller.
std::unique_ptr<juce::Component> createDisplay(juce::AudioProcessorParameter& p);

class SwitchDisplay : public juce::Component
{
public:
    explicit SwitchDisplay(juce::AudioProcessorParameter& p);

    void resized() override;

    juce::TextButton on;
    juce::TextButton off;

private:
    Parameters::Connector connector;
    Parameters::Listener listener;
};

class ChoiceDisplay : public juce::Component
{
public:
    explicit ChoiceDisplay(juce::AudioProcessorParameter& p);

    void resized() override;

    // The item ID that stands for the parameter's value: the nearest step.
    int idForValue(float normalised) const;

    juce::ComboBox box;

private:
    void showValue();
    void picked();

    juce::AudioProcessorParameter& parameter;
    int steps;
    juce::StringArray strings;
    Parameters::Listener listener;
};

// The value text over the knob; a double click opens its editor, and the text
// entered goes through the parameter's own text parser.
class ParamLabel : public juce::Label
{
public:
    explicit ParamLabel(const Parameters::Connector& c);

protected:
    juce::TextEditor* createEditorComponent() override;
    void textWasEdited() override;

private:
    Parameters::Connector connector;
    Parameters::Listener listener;
};

// A knob. The display takes every mouse event itself, so one drag (or one
// Alt-click reset) is exactly one host gesture from mouse down to mouse up,
// and a double click edits the value text instead of resetting.
class SliderDisplay : public juce::Component
{
public:
    explicit SliderDisplay(juce::AudioProcessorParameter& p);

    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;

private:
    Parameters::Connector connector;

public:
    juce::Slider slider;
    ParamLabel label;

private:
    void sliderMoved();

    bool dragging = false;
    Parameters::Listener listener;
};
} // namespace TQ::GUI::GenericEditor
