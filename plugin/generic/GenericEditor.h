#pragma once

// The editor of a processor that has none of its own: a scrollable grid with
// one 100 x 100 cell per automatable host parameter, each with the
// parameter's name below a control chosen from its kind (ParamDisplays.h).
// The processor base's default editor factory makes it, and the developer
// flag "Generic.txt" opens it in a window of its own beside the real editor.
//
// Threads: message thread. Processor notifications may arrive on other
// threads; a row moves its work to the message thread before touching
// components.

#include "gui/base/components/OptionalComp.h"
#include "plugin/processor/ProcessorListener.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace TQ::Audio
{
class ProcessorBase;
}

namespace TQ::GUI::GenericEditor
{
constexpr int cellSize = 100;

// Columns of cells for a width: width / 100, at least 1.
int columnsFor(int width);

struct ParamInfo
{
    bool isBoolean = false;
    int numSteps = 0;
    juce::StringArray allValueStrings;

    static ParamInfo of(const juce::AudioProcessorParameter& p);
    friend bool operator==(const ParamInfo&, const ParamInfo&) = default;
};

// A component that shows one parameter and rebuilds its display when the
// processor reports that the parameter's info really changed.
class ParamDisplayBase : public juce::Component, public Audio::Plugin::Listener
{
public:
    ParamDisplayBase(juce::AudioProcessor& processor, juce::AudioProcessorParameter& parameter);
    ~ParamDisplayBase() override;

    void processorChanged(const ChangeDetails& details) override;

    virtual void rebuildDisplay() = 0;

protected:
    juce::AudioProcessor& processor;
    juce::AudioProcessorParameter& parameter;
    ParamInfo info;

private:
    // Made here, on the message thread: a weak reference to a component must
    // not be created first on the thread that notifies (copies are safe).
    juce::Component::SafePointer<ParamDisplayBase> self{this};
};

// One cell: the display in the top 80 %, the name in the bottom 20 %.
class Parameter : public ParamDisplayBase
{
public:
    Parameter(juce::AudioProcessor& processor, juce::AudioProcessorParameter& parameter);

    void rebuildDisplay() override;
    void resized() override;

    juce::Component* getDisplay() const { return display.getComp(); }
    const juce::Label& getNameLabel() const { return nameLabel; }

private:
    juce::Label nameLabel;
    OptionalComp display;
};

class ParametersPanel : public juce::Component
{
public:
    void resized() override;

    std::vector<std::unique_ptr<Parameter>> rows;
};

class ScrollableParameters : public juce::Component
{
public:
    ScrollableParameters();

    void resized() override;

    ParametersPanel& getPanel() const { return *panel; }
    juce::Viewport& getViewport() { return viewport; }

private:
    juce::Viewport viewport;
    ParametersPanel* panel; // owned by the viewport
};

class Editor : public juce::AudioProcessorEditor
{
public:
    explicit Editor(Audio::ProcessorBase& processor);
    ~Editor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    ScrollableParameters parameters;
};
} // namespace TQ::GUI::GenericEditor
