/*
 * Builds one cell per automatable parameter and lays the cells out in a grid that scrolls
 * vertically. A resize passes from the editor to the scroll area, which sets the panel's height
 * from the row count, and the panel then places the cells. A cell replaces its control when the
 * parameter's info differs from the copy it keeps.
 */
#include "plugin/generic/GenericEditor.h"

#include "foundation/threads/Threads.h"
#include "gui/base/layout/Layout.h"
#include "plugin/generic/ParamDisplays.h"
#include "plugin/processor/ProcessorBase.h"

namespace TQ::GUI::GenericEditor
{
int columnsFor(int width)
{
    // A width of 399 gives 3 columns and 50 gives 1; the floor of 1 also keeps the callers from
    // dividing by zero.
    return juce::jmax(1, width / cellSize);
}

ParamInfo ParamInfo::of(const juce::AudioProcessorParameter& p)
{
    return {p.isBoolean(), p.getNumSteps(), p.getAllValueStrings()};
}

ParamDisplayBase::ParamDisplayBase(juce::AudioProcessor& proc, juce::AudioProcessorParameter& p)
    : processor(proc), parameter(p), info(ParamInfo::of(p))
{
    processor.addListener(this);
}

ParamDisplayBase::~ParamDisplayBase()
{
    processor.removeListener(this);
}

void ParamDisplayBase::processorChanged(const ChangeDetails& details)
{
    if (!details.parameterInfoChanged)
        return;

    // The weak pointer is copied into the callback and tested there, as the cell may be deleted
    // before the message thread gets to it.
    Threads::callOnMessageThread(
        [self = self]
        {
            if (self == nullptr)
                return;
            auto now = ParamInfo::of(self->parameter);
            if (now == self->info)
                return;
            self->info = std::move(now);
            self->rebuildDisplay();
        });
}

Parameter::Parameter(juce::AudioProcessor& proc, juce::AudioProcessorParameter& p) : ParamDisplayBase(proc, p)
{
    nameLabel.setJustificationType(juce::Justification::centred);
    // The first build belongs here, since in the base constructor rebuildDisplay is still pure
    // virtual.
    rebuildDisplay();
    addAndMakeVisible(nameLabel);
    addAndMakeVisible(display);
}

void Parameter::rebuildDisplay()
{
    nameLabel.setText(parameter.getName(128), juce::dontSendNotification);
    display.setComp(createDisplay(parameter));
}

void Parameter::resized()
{
    const juce::Point<float> size((float) getWidth(), (float) getHeight());
    Utils::placeWithin(display, {}, size, {0.0f, 0.0f}, {1.0f, 0.8f}, Utils::stretchToFit, 1.0);
    Utils::placeWithin(nameLabel, {}, size, {0.0f, 0.8f}, {1.0f, 0.2f}, Utils::stretchToFit, 1.0);
}

void ParametersPanel::resized()
{
    const int columns = columnsFor(getWidth());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const int index = (int) i;
        // With 4 columns, index 5 lands in column 1 of row 1, at (100, 100).
        rows[i]->setBounds((index % columns) * cellSize, (index / columns) * cellSize, cellSize, cellSize);
    }
}

ScrollableParameters::ScrollableParameters() : panel(new ParametersPanel())
{
    viewport.setViewedComponent(panel, true);
    viewport.setScrollBarsShown(true, false, false, false);
    addAndMakeVisible(viewport);
}

void ScrollableParameters::resized()
{
    const int columns = columnsFor(getWidth());
    // Rounds up: 10 cells in 4 columns give 13 / 4 = 3 rows, 300 pixels high. No cells give a
    // height of 0.
    const int rows = ((int) panel->rows.size() + columns - 1) / columns;
    // Keeping the panel's position preserves the scroll offset across a resize.
    panel->setBounds(panel->getX(), panel->getY(), getWidth(), rows * cellSize);
    viewport.setBounds(getLocalBounds());
}

Editor::Editor(Audio::ProcessorBase& proc) : juce::AudioProcessorEditor(proc)
{
    auto& panel = parameters.getPanel();
    for (auto* p : proc.getParameters())
    {
        if (!p->isAutomatable())
            continue;
        auto row = std::make_unique<Parameter>(proc, *p);
        panel.addAndMakeVisible(*row);
        panel.rows.push_back(std::move(row));
    }

    setResizable(true, true);
    addAndMakeVisible(parameters);
    // Sizing comes last because it triggers the layout, which needs the rows in place; cells are
    // positioned only on a resize.
    setSize(400, 300);
}

Editor::~Editor() = default;

void Editor::paint(juce::Graphics& g)
{
    Utils::fillBackground(g, *this);
}

void Editor::resized()
{
    parameters.setBounds(getLocalBounds());
}
} // namespace TQ::GUI::GenericEditor
